#ifndef GTOPMENUITEM_H
#define GTOPMENUITEM_H

#include "gmenuentry.h"

class QLabel;

// One tab of the top menu: a caption with a notch below it while selected.
class GBWIDGETS_EXPORT GTopMenuItem : public GMenuEntry
{
    Q_OBJECT

public:
    GTopMenuItem(const QString &caption, bool selected, QWidget *parent = nullptr);

    QLabel *captionLabel() const { return m_caption; }
    QLabel *arrowLabel() const { return m_arrow; }

protected:
    void setPlainLook() override;
    void setSelectedLook() override;
    void setHoverLook() override;
    bool consumesClick() const override { return true; }
    void paintFocusRing(QWidget *box) override;

private:
    void setCaptionLook(bool highlighted);

    QLabel *m_caption;
    QLabel *m_arrow;
    bool m_highlighted = false;
};

#endif // GTOPMENUITEM_H
