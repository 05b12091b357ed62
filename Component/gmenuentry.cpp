#include "gmenuentry.h"

#include "itemlook.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// a focus that leaves or comes back with the window is the same focus
bool windowReason(QEvent *event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

GMenuEntry::GMenuEntry(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // reached with Tab, chosen with Enter or Space as with a click
    setFocusPolicy(Qt::TabFocus);
}

void GMenuEntry::setSelected(bool isSelected)
{
    selected = isSelected;
    if (selected)
        setSelectedLook();
    else
        setPlainLook();
}

void GMenuEntry::setFocusRingBox(QWidget *box)
{
    m_ringBox = box;
    box->installEventFilter(this);
}

void GMenuEntry::paintFocusRing(QWidget *box)
{
    // the rounded parts of the menus' looks have this radius
    ItemLook::paintFocusRing(box, 10);
}

bool GMenuEntry::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        emit clicked();
        if (consumesClick())
            return true;
        break;
    case QEvent::MouseButtonPress:
        // the pointer takes over from the keyboard in this menu: the focus
        // follows the click, and the mark goes until the next Tab
        if (auto *focused = qobject_cast<GMenuEntry *>(QApplication::focusWidget());
            focused && focused->parentWidget() == parentWidget()) {
            if (focused == this) {
                m_keyboardFocus = false;
                if (m_ringBox)
                    m_ringBox->update();
            } else {
                setFocus(Qt::MouseFocusReason);
            }
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            emit clicked();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // the focus has a mark of its own instead of the hover look; only the
        // keyboard (Tab) brings it: a click does not give an entry the focus
        if (!windowReason(event))
            m_keyboardFocus = static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason;
        if (m_ringBox)
            m_ringBox->update();
        break;
    case QEvent::FocusOut:
        if (!windowReason(event))
            m_keyboardFocus = false;
        if (m_ringBox)
            m_ringBox->update();
        break;
    case QEvent::Enter:
        if (!selected)
            setHoverLook();
        break;
    case QEvent::Leave:
        // the hover look goes with the pointer, from a focused entry too
        if (!selected && !underMouse())
            setPlainLook();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool GMenuEntry::eventFilter(QObject *watched, QEvent *event)
{
    // drawn over the box's own background and under its caption
    if (watched == m_ringBox && event->type() == QEvent::Paint && showsFocusMark())
        paintFocusRing(m_ringBox);
    return QWidget::eventFilter(watched, event);
}
