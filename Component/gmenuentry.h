#ifndef GMENUENTRY_H
#define GMENUENTRY_H

#include "gbwidgets_global.h"

#include <QWidget>

// What the menus' entries share: selected or plain, a hover look over a plain
// entry, and clicked() on a mouse release.
class GBWIDGETS_EXPORT GMenuEntry : public QWidget
{
    Q_OBJECT

public:
    explicit GMenuEntry(QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected; }

    bool selected = false;

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;

    virtual void setPlainLook() = 0;
    virtual void setSelectedLook() = 0;
    virtual void setHoverLook() { setSelectedLook(); }
    // whether the release that makes a click goes no further
    virtual bool consumesClick() const { return false; }
};

#endif // GMENUENTRY_H
