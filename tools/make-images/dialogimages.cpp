/*
 * Draws the two dialog images, a white tick on a green disc and a grey drop-down chevron, on
 * transparent canvases and returns them with their PNG names.
 */
#include "imagesets.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage verifyOk()
{
    // the settings dialog's "credentials accepted" mark: a white tick on a green disc
    QImage image = canvas(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    // The half-pixel inset keeps the 17-pixel disc's antialiased rim inside the 18-pixel canvas.
    p.drawEllipse(QRectF(0.5, 0.5, 17, 17));
    QPainterPath tick;
    tick.moveTo(4.8, 9.3);
    tick.lineTo(7.8, 12.2);
    tick.lineTo(13.2, 5.8);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return image;
}

QImage comboArrow()
{
    // the arrow of the dialogs' drop-down lists
    QImage image = canvas(10, 6);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 110), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The ends sit 1.2 from the edges, so the 0.8-radius round caps are not clipped.
    p.drawLine(QPointF(1.2, 1.2), QPointF(5, 4.8));
    p.drawLine(QPointF(5, 4.8), QPointF(8.8, 1.2));
    return image;
}

} // namespace

QList<NamedImage> dialogImages()
{
    return {{QStringLiteral("verify_ok.png"), verifyOk()}, {QStringLiteral("combo_arrow.png"), comboArrow()}};
}
