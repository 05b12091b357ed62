#ifndef GLEFTMENUITEM_H
#define GLEFTMENUITEM_H

#include "gbwidgets_global.h"

#include <QWidget>

class QLabel;

// One rounded, selectable entry of the left menu with a counter badge.
class GBWIDGETS_EXPORT GLeftMenuItem : public QWidget
{
    Q_OBJECT

public:
    GLeftMenuItem(const QString &caption, bool selected, int id, QWidget *parent = nullptr);

    void setSelected(bool selected);
    QString caption() const { return m_caption; }
    QLabel *captionLabel() const { return m_captionLabel; }

    // longer captions are cut after this many characters
    static const int maximumCaption = 20;

    int id = 0;
    bool selected = false;
    int textWidth = 0;     // caption width in the item font, plus 40
    QLabel *countLabel;
    int count = 0;

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;

private:
    void setPlainLook();
    void setSelectedLook();

    QString m_caption;
    QLabel *m_captionLabel;
};

#endif // GLEFTMENUITEM_H
