/*
 * Paints a white rounded panel over a grey rounded copy offset by one pixel, leaving a shadow
 * edge.
 */
#include "gframe.h"

#include <QPainter>

GFrame::GFrame(QWidget *parent)
    : QWidget(parent)
{
}

void GFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // the shadow, one pixel down and right
    painter.setPen(QPen(Qt::gray, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::gray);
    // Both rectangles leave 3 pixels at the right and bottom: a 100 by 50 widget gets 97 by 47
    // rectangles.
    painter.drawRoundedRect(1, 1, width() - 3, height() - 3, 5, 5, Qt::AbsoluteSize);
    // the panel
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(0, 0, width() - 3, height() - 3, 4, 4, Qt::AbsoluteSize);
}
