#include "itemlook.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>

namespace ItemLook {

QFont font()
{
    // bold on the Qt 6 weight scale (1 to 1000)
    QFont font(QStringLiteral("Trebuchet MS"), 9, QFont::Bold, false);
    return font;
}

void setCaptionColour(QWidget *widget, const QColor &colour)
{
    // polished first, or the style sheet's polish would reset the colour later
    widget->ensurePolished();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void paintFocusRing(QWidget *box, qreal radius, const QColor &colour, qreal inset)
{
    QPainter painter(box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // on the pixel centres, or a 1 px line is smeared over two
    const qreal edge = inset + 0.5;
    painter.drawRoundedRect(QRectF(box->rect()).adjusted(edge, edge, -edge, -edge), radius, radius);
}

} // namespace ItemLook
