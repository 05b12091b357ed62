#ifndef GMENUENTRY_H
#define GMENUENTRY_H

#include "gbwidgets_global.h"

#include <QWidget>

// What the menus' entries share: selected or plain, a hover look over a plain
// entry, clicked() on a mouse release or on Enter or Space, and a ring of its
// own while the keyboard's focus is on the entry.
class GBWIDGETS_EXPORT GMenuEntry : public QWidget
{
    Q_OBJECT

public:
    explicit GMenuEntry(QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected; }
    // the keyboard's focus is on this entry and its mark is drawn
    bool showsFocusMark() const { return m_keyboardFocus && hasFocus(); }

    bool selected = false;

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void setPlainLook() = 0;
    virtual void setSelectedLook() = 0;
    virtual void setHoverLook() { setSelectedLook(); }
    // whether the release that makes a click goes no further
    virtual bool consumesClick() const { return false; }
    // the rounded part of the entry that the focus ring goes round, and the
    // ring on it (by default just inside its edge)
    void setFocusRingBox(QWidget *box);
    virtual void paintFocusRing(QWidget *box);

private:
    QWidget *m_ringBox = nullptr;
    bool m_keyboardFocus = false;
};

#endif // GMENUENTRY_H
