#ifndef GMAGICKLABEL_H
#define GMAGICKLABEL_H

#include "gbwidgets_global.h"

#include <QLabel>

// A label whose text fades out at the right edge when it does not fit.
class GBWIDGETS_EXPORT GMagickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit GMagickLabel(QWidget *parent = nullptr);

    // The colour the text fades into; 0, 0, 0 means white.
    void setBackground(int red, int green, int blue);
    void updateMagick();

    // whether the text is wider than the label and fades out
    bool isFaded() const;
    // with this on, a faded text is shown whole in the label's tool tip
    void setToolTipWhenFaded(bool on);

    QWidget *overlay() const { return m_overlay; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_overlay;
    QString m_measuredText;
    QString m_shownText;      // the measured text as shown: without markup
    bool m_toolTipWhenFaded = false;
    QFont m_measuredFont;
    int m_textWidth = 0;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
};

#endif // GMAGICKLABEL_H
