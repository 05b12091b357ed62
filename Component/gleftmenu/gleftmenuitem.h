#ifndef GLEFTMENUITEM_H
#define GLEFTMENUITEM_H

#include "gmenuentry.h"

class QLabel;

// One rounded, selectable entry of the left menu with a counter badge.
class GBWIDGETS_EXPORT GLeftMenuItem : public GMenuEntry
{
    Q_OBJECT

public:
    GLeftMenuItem(const QString &caption, bool selected, int id, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    QLabel *captionLabel() const { return m_captionLabel; }

    // longer captions are cut after this many characters
    static const int maximumCaption = 20;

    int id = 0;
    int textWidth = 0;     // caption width in the item font, plus 40
    QLabel *countLabel;
    int count = 0;

protected:
    void setPlainLook() override;
    void setSelectedLook() override;

private:
    void setLook(bool highlighted);
    static int captionWidth(const QString &caption);

    QString m_caption;
    QLabel *m_captionLabel;
};

#endif // GLEFTMENUITEM_H
