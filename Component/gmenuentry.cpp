#include "gmenuentry.h"

#include <QEvent>

GMenuEntry::GMenuEntry(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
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
    case QEvent::Enter:
        if (!selected)
            setHoverLook();
        break;
    case QEvent::Leave:
        if (!selected)
            setPlainLook();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
