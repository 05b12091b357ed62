#include "gmenuentry.h"

#include <QEvent>
#include <QKeyEvent>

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

bool GMenuEntry::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        emit clicked();
        if (consumesClick())
            return true;
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            emit clicked();
            return true;
        }
        break;
    }
    case QEvent::Enter:
    case QEvent::FocusIn:
        if (!selected)
            setHoverLook();
        break;
    case QEvent::Leave:
    case QEvent::FocusOut:
        if (!selected && !hasFocus() && !underMouse())
            setPlainLook();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
