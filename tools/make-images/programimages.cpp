// The program's own images: the header and status-bar icons, the tray icons
// and the application icon. Each is drawn in its logical size and again at
// twice the size ("@2x") for high-density screens.

#include "imagesets.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter &)>;

// Extra colours used only by these drawings, beside the shared palette.
const QColor orange(241, 155, 70);
const QColor red(206, 80, 80);
const QColor darkGrey(102, 102, 102);

// The canvas is sized in device pixels, rounded, and the painter is scaled, so each Drawing works
// in logical coordinates: a 17 by 16 drawing at scale 2 becomes a 34 by 32 image with the same
// shapes.
QImage render(int width, int height, qreal scale, const Drawing &draw)
{
    QImage image = canvas(qRound(width * scale), qRound(height * scale));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    draw(p);
    return image;
}

// name.png and name@2x.png
void addPair(QList<NamedImage> &images, const QString &name, int width, int height, const Drawing &draw)
{
    // Both images come from one Drawing, so the two sizes match in shape.
    images.append({name + QLatin1String(".png"), render(width, height, 1, draw)});
    images.append({name + QLatin1String("@2x.png"), render(width, height, 2, draw)});
}

QPainterPath bellPath(const QRectF &box)
{
    const qreal x = box.x(), y = box.y(), w = box.width(), h = box.height();
    QPainterPath bell;
    // Symmetric about the middle: a dome from 4% of the height that flares to the rim at 80%, then
    // the clapper as a separate ellipse from 80% to 98%.
    bell.moveTo(x + w * 0.50, y + h * 0.04);
    bell.cubicTo(x + w * 0.80, y + h * 0.04, x + w * 0.82, y + h * 0.30, x + w * 0.82, y + h * 0.48);
    bell.cubicTo(x + w * 0.82, y + h * 0.64, x + w * 0.90, y + h * 0.72, x + w * 0.98, y + h * 0.80);
    bell.lineTo(x + w * 0.02, y + h * 0.80);
    bell.cubicTo(x + w * 0.10, y + h * 0.72, x + w * 0.18, y + h * 0.64, x + w * 0.18, y + h * 0.48);
    bell.cubicTo(x + w * 0.18, y + h * 0.30, x + w * 0.20, y + h * 0.04, x + w * 0.50, y + h * 0.04);
    bell.closeSubpath();
    // The clapper starts where the rim ends and does not overlap the body, so the default odd-even
    // fill paints both solid.
    bell.addEllipse(QRectF(x + w * 0.38, y + h * 0.80, w * 0.24, h * 0.18));
    return bell;
}

// a round badge with a white bell: the program's mark
void drawMark(QPainter &p, const QRectF &box, const QColor &top, const QColor &bottom)
{
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(box);
    p.setBrush(Qt::white);
    // The bell is inset by 22% of the width, a little less at the top and more at the bottom,
    // which lifts it; for the 20-pixel tray box the inset is 4.4 and the bell spans y 4.96 to
    // 16.16.
    const qreal inset = box.width() * 0.22;
    p.drawPath(bellPath(box.adjusted(inset, inset * 0.9, -inset, -inset * 1.1)));
}

void drawTray(QPainter &p, int kind)
{
    const QRectF box(1, 1, 20, 20);
    // Kind 2 gets a grey mark, kinds 0 and 1 a green one; only kinds 1 and 2 add anything on top.
    if (kind == 2)
        drawMark(p, box, QColor(175, 175, 175), QColor(130, 130, 130));
    else
        drawMark(p, box, QColor(140, 206, 100), darkGreen);
    if (kind == 1) {
        // news: an orange dot at the top right
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(QColor(255, 114, 0));
        p.drawEllipse(QRectF(13.2, 0.8, 8, 8));
    } else if (kind == 2) {
        // disconnected: a red stroke across
        p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 18), QPointF(18, 4));
        p.setPen(QPen(red, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 18), QPointF(18, 4));
    }
}

void drawLogo(QPainter &p)
{
    drawMark(p, QRectF(1, 4, 28, 28), QColor(140, 206, 100), darkGreen);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(19);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(70, 70, 70));
    p.drawText(QRectF(34, 0, 80, 36), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Gig"));
    // Gig is measured with the font just set, so bell begins exactly where Gig ends; both are in
    // the painter's logical units, so this also holds at scale 2.
    const qreal gigWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Gig"));
    p.setPen(darkGreen);
    p.drawText(QRectF(34 + gigWidth, 0, 80, 36), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("bell"));
}

void drawCoin(QPainter &p)
{
    QLinearGradient fill(0, 1, 0, 15);
    fill.setColorAt(0, QColor(255, 214, 92));
    fill.setColorAt(1, QColor(232, 160, 40));
    p.setPen(QPen(QColor(200, 135, 30), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(255, 245, 210), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3.8, 3.8, 8.4, 8.4));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(170, 105, 20));
    // The C is centred in the same rectangle as the outer disc.
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("C"));
}

void drawShield(QPainter &p)
{
    QPainterPath shield;
    shield.moveTo(8.5, 1);
    shield.lineTo(15, 3.5);
    shield.cubicTo(15, 10, 12.5, 13.5, 8.5, 16);
    shield.cubicTo(4.5, 13.5, 2, 10, 2, 3.5);
    shield.closeSubpath();
    QLinearGradient fill(0, 1, 0, 16);
    fill.setColorAt(0, QColor(140, 206, 100));
    fill.setColorAt(1, darkGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(shield);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(5.5, 8.5), QPointF(7.8, 10.8), QPointF(11.8, 6)}));
}

void drawChart(QPainter &p)
{
    p.setPen(Qt::NoPen);
    const QList<QPair<qreal, QColor>> bars = {
        {6, QColor(150, 200, 120)}, {10, green}, {14, darkGreen}};
    qreal x = 2;
    for (const auto &bar : bars) {
        p.setBrush(bar.second);
        // Bars of height 6, 10 and 14 stand on y 15 at x 2, 6.8 and 11.6, each 3.6 wide, above the
        // baseline at 15.5.
        p.drawRoundedRect(QRectF(x, 15 - bar.first, 3.6, bar.first), 0.8, 0.8);
        x += 4.8;
    }
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawLine(QPointF(0.5, 15.5), QPointF(16.5, 15.5));
}

void drawGear(QPainter &p)
{
    // Moves the origin to the centre; the eight 45-degree turns bring the rotation back to zero
    // before the hub is drawn.
    p.translate(8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    for (int i = 0; i < 8; ++i) {
        // Each tooth runs from 7.5 to 3.5 above the centre and is partly hidden under the
        // 5.3-radius hub.
        p.drawRoundedRect(QRectF(-1.6, -7.5, 3.2, 4), 0.6, 0.6);
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), 5.3, 5.3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 2.2, 2.2);
}

void drawRefresh(QPainter &p)
{
    p.setPen(QPen(darkGreen, 1.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(2.5, 2.5, 11, 11);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the arcs cover
    // 30 to 180 and 210 to 360 degrees, leaving two 30-degree gaps for the arrow heads.
    p.drawArc(ring, 30 * 16, 150 * 16);
    p.drawArc(ring, 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(darkGreen);
    // arrow heads at the ends of both arcs
    p.drawPolygon(QPolygonF({QPointF(14.8, 2.2), QPointF(14.6, 7.4), QPointF(9.8, 5.6)}));
    p.drawPolygon(QPolygonF({QPointF(1.2, 13.8), QPointF(1.4, 8.6), QPointF(6.2, 10.4)}));
}

void drawDocument(QPainter &p)
{
    drawSheet(p, QRectF(QPointF(3, 1), QPointF(14, 15)), 4, QColor(120, 120, 120), QColor(210, 210, 210));
    p.setPen(QPen(green, 1.3, Qt::SolidLine, Qt::RoundCap));
    // Three green text lines sit below the folded corner, which ends at y 5.
    for (qreal y : {7.5, 10.0, 12.5})
        p.drawLine(QPointF(5.5, y), QPointF(11.5, y));
}

void drawEnvelope(QPainter &p)
{
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 1.2, 1.2);
    p.setPen(QPen(darkGreen, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The flap is an open polyline whose point is at (8, 9.2).
    p.drawPolyline(QPolygonF({QPointF(2.5, 4.8), QPointF(8, 9.2), QPointF(13.5, 4.8)}));
}

void drawBell(QPainter &p)
{
    p.setPen(Qt::NoPen);
    QLinearGradient fill(0, 1, 0, 15);
    fill.setColorAt(0, QColor(255, 200, 80));
    fill.setColorAt(1, QColor(235, 140, 40));
    p.setBrush(fill);
    // The same bell shape as the mark, filled with an orange gradient instead of white.
    p.drawPath(bellPath(QRectF(1.5, 1, 13, 14)));
}

void drawBack(QPainter &p)
{
    p.setPen(QPen(darkGreen, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The shaft starts at x 3.5, just inside the tip at 3, so the round caps hide the seam.
    p.drawPolyline(QPolygonF({QPointF(7.5, 3.5), QPointF(3, 8), QPointF(7.5, 12.5)}));
    p.drawLine(QPointF(3.5, 8), QPointF(13, 8));
}

} // namespace

QList<NamedImage> programImages()
{
    QList<NamedImage> images;
    addPair(images, QStringLiteral("logo"), 112, 36, drawLogo);
    addPair(images, QStringLiteral("balance_icon"), 16, 16, drawCoin);
    addPair(images, QStringLiteral("grt_icon"), 17, 17, drawShield);
    addPair(images, QStringLiteral("statistic_icon"), 17, 16, drawChart);
    addPair(images, QStringLiteral("setting_icon"), 16, 16, drawGear);
    addPair(images, QStringLiteral("update_icon"), 16, 16, drawRefresh);
    addPair(images, QStringLiteral("project_icon"), 16, 16, drawDocument);
    addPair(images, QStringLiteral("privmes_icon"), 16, 16, drawEnvelope);
    addPair(images, QStringLiteral("notice_icon"), 16, 16, drawBell);
    addPair(images, QStringLiteral("back"), 16, 16, drawBack);
    // Lambdas fix the tray kind, because addPair takes a Drawing that receives only the painter.
    addPair(images, QStringLiteral("tray_icon"), 22, 22, [](QPainter &p) { drawTray(p, 0); });
    addPair(images, QStringLiteral("tray_icon_anim_1"), 22, 22, [](QPainter &p) { drawTray(p, 1); });
    addPair(images, QStringLiteral("tray_icon_dis"), 22, 22, [](QPainter &p) { drawTray(p, 2); });
    // the application icon in the sizes a desktop asks for
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // The application icons are rendered once each at scale 1, unlike the pairs above.
        images.append({QStringLiteral("app_icon_%1.png").arg(size),
                       render(size, size, 1, [size](QPainter &p) {
                           // m is one logical pixel of the 16-pixel design: the mark sits half of
                           // m in from each edge, so 16 gives the box (0.5, 0.5, 15, 15) and 256
                           // gives (8, 8, 240, 240).
                           const qreal m = size / 16.0;
                           drawMark(p, QRectF(m * 0.5, m * 0.5, size - m, size - m),
                                    QColor(140, 206, 100), darkGreen);
                       })});
    }
    return images;
}
