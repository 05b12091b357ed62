/*
 * Activates each layout from a widget up its parent chain, stopping at the window or the top.
 */
#include "layoutsettle.h"

#include <QLayout>
#include <QWidget>

void settleLayouts(QWidget *from, QWidget *window)
{
    for (QWidget *widget = from; widget; widget = widget->parentWidget()) {
        if (widget->layout())
            widget->layout()->activate();
        if (widget == window)
            break;
    }
}
