#ifndef GTOPMENUITEM_H
#define GTOPMENUITEM_H

#include "gbwidgets_global.h"

#include <QWidget>

class QLabel;

// One tab of the top menu: a caption with a notch below it while selected.
class GBWIDGETS_EXPORT GTopMenuItem : public QWidget
{
    Q_OBJECT

public:
    GTopMenuItem(const QString &caption, bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return selected; }
    void setSelected(bool selected);
    QLabel *captionLabel() const { return m_caption; }
    QLabel *arrowLabel() const { return m_arrow; }

    bool selected = false;

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;

private:
    void setPlainLook();
    void setSelectedLook(bool withArrow);

    QLabel *m_caption;
    QLabel *m_arrow;
};

#endif // GTOPMENUITEM_H
