// Draws the images into a folder:
//   make-images <folder>            the widget library's images
//   make-images <folder> program    the program's own images (main window, tray)
//   make-images <folder> cards      the images of the project and message cards
//   make-images <folder> dialogs    the images of the settings and filter dialogs
// Kept with the sources so that the pictures can be redrawn and changed.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "drawing.h"
#include "imagesets.h"

namespace {

// The head is an ellipse over 6 to 46% of the box height. The shoulders are one cubic whose two
// control points sit at mid-height; its peak is at 0.25·bottom + 0.75·(y + 0.5h), 62.5% down the
// box, so a gap separates head and body.
void person(QPainter &p, const QRectF &box, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal w = box.width();
    const qreal h = box.height();
    p.drawEllipse(QRectF(box.x() + w * 0.31, box.y() + h * 0.06, w * 0.38, h * 0.40));
    QPainterPath body;
    body.moveTo(box.x() + w * 0.08, box.bottom());
    body.cubicTo(box.x() + w * 0.08, box.y() + h * 0.50, box.right() - w * 0.08, box.y() + h * 0.50,
                 box.right() - w * 0.08, box.bottom());
    body.closeSubpath();
    p.drawPath(body);
}

QImage loginIcon(const QColor &colour)
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The box (2, 1, 12, 14) leaves 2 pixels at each side of the 16-pixel icon and 1 at top and
    // bottom.
    person(p, QRectF(2, 1, 12, 14), colour);
    return image;
}

QImage avatar()
{
    QImage image = canvas(50, 50);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(210, 210, 210), 1));
    p.setBrush(QColor(236, 236, 236));
    p.drawRoundedRect(QRectF(0.5, 0.5, 49, 49), 4, 4);
    // The body reaches the box bottom at y 50; clipping to the inside of the border keeps it from
    // painting over the frame.
    p.setClipRect(QRectF(1, 1, 48, 48));
    person(p, QRectF(7, 8, 36, 42), QColor(190, 190, 190));
    return image;
}

QImage closeCross()
{
    QImage image = canvas(11, 11);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The ends sit 1.5 from the edges, so the 0.9-radius round caps stay inside the 11 pixels.
    p.setPen(QPen(QColor(150, 150, 150), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1.5, 1.5), QPointF(9.5, 9.5));
    p.drawLine(QPointF(9.5, 1.5), QPointF(1.5, 9.5));
    return image;
}

QImage eye(bool crossed)
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Two quadratic curves from (1, 8) to (15, 8), one bulging up and one down, form an almond;
    // the pupil and the optional slash are painted on top.
    outline.moveTo(1, 8);
    outline.quadTo(8, 0.5, 15, 8);
    outline.quadTo(8, 15.5, 1, 8);
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
    if (crossed) {
        p.setPen(QPen(QColor(190, 60, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
        // The slash runs corner to corner over the whole eye.
        p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
    }
    return image;
}

QImage playPause(bool play)
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(Qt::white);
    // Both glyphs share the green disc: play is a triangle pointing right, pause two bars 2.2
    // wide.
    if (play) {
        QPainterPath triangle;
        triangle.moveTo(6, 4.5);
        triangle.lineTo(11.5, 8);
        triangle.lineTo(6, 11.5);
        triangle.closeSubpath();
        p.drawPath(triangle);
    } else {
        p.drawRect(QRectF(5, 4.5, 2.2, 7));
        p.drawRect(QRectF(8.8, 4.5, 2.2, 7));
    }
    return image;
}

QImage filterKnob()
{
    // the knob of the filter switch; the switch's own colour shows beside it
    QImage image = canvas(13, 11);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    QLinearGradient shade(0, 0, 0, 11);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(225, 225, 225));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(0.5, 0.5, 12, 10), 3, 3);
    p.setPen(QPen(QColor(180, 180, 180), 1));
    // The grip lines sit on half-pixel x, so each 1-pixel line covers one pixel column.
    for (qreal x : {4.5, 6.5, 8.5})
        p.drawLine(QPointF(x, 3.5), QPointF(x, 7.5));
    return image;
}

QImage pagingArrow(bool right)
{
    QImage image = canvas(10, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Both directions turn at the middle height, y 6, mirrored about x 5.
    if (right) {
        p.drawLine(QPointF(3, 2), QPointF(7, 6));
        p.drawLine(QPointF(7, 6), QPointF(3, 10));
    } else {
        p.drawLine(QPointF(7, 2), QPointF(3, 6));
        p.drawLine(QPointF(3, 6), QPointF(7, 10));
    }
    return image;
}

QImage tabArrow()
{
    // the small notch under the selected tab
    QImage image = canvas(10, 4);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(darkGreen);
    QPainterPath notch;
    // The triangle spans the full 10-pixel width with its tip at the bottom centre.
    notch.moveTo(0, 0);
    notch.lineTo(10, 0);
    notch.lineTo(5, 4);
    notch.closeSubpath();
    p.drawPath(notch);
    return image;
}

QImage proBadge()
{
    QImage image = canvas(26, 13);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QLinearGradient fill(0, 0, 0, 13);
    fill.setColorAt(0, QColor(255, 170, 40));
    fill.setColorAt(1, QColor(230, 120, 10));
    p.setBrush(fill);
    // No outline: the gradient fills the whole 26 by 13 image with corner radius 3.
    p.drawRoundedRect(QRectF(0, 0, 26, 13), 3, 3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 26, 13), Qt::AlignCenter, QStringLiteral("PRO"));
    return image;
}

QImage popupShape()
{
    // the pop-up's outline: opaque inside a rounded rectangle
    QImage image = canvas(320, 129);
    QPainter p(&image);
    // Antialiasing is off, so the rounded corners come out as fully opaque or fully transparent
    // pixels, with no partial alpha.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 320, 129), 6, 6);
    p.drawPath(shape);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is built, so the tool runs without a display; the application
    // object is still needed for the fonts used in text drawing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-images <folder> [program|cards|dialogs]\n");
        // Usage errors return 2, which keeps them apart from the 1 that saveImages returns.
        return 2;
    }
    // A separator is appended because saveImages joins folder and file name directly.
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString set = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // Any second argument other than these three, or none at all, writes the widget library's set
    // below.
    if (set == QLatin1String("program"))
        return saveImages(folder, programImages());
    if (set == QLatin1String("cards"))
        return saveImages(folder, cardImages());
    if (set == QLatin1String("dialogs"))
        return saveImages(folder, dialogImages());
    const QList<NamedImage> images = {
        {QStringLiteral("login_icon.png"), loginIcon(grey)},
        {QStringLiteral("login_icon_green.png"), loginIcon(darkGreen)},
        {QStringLiteral("close.png"), closeCross()},
        {QStringLiteral("avatar.png"), avatar()},
        {QStringLiteral("look_pass.png"), eye(false)},
        {QStringLiteral("unlook_pass.png"), eye(true)},
        {QStringLiteral("play.png"), playPause(true)},
        {QStringLiteral("pause.png"), playPause(false)},
        {QStringLiteral("filter_button.png"), filterKnob()},
        {QStringLiteral("arow_right.png"), pagingArrow(true)},
        {QStringLiteral("arow_left.png"), pagingArrow(false)},
        {QStringLiteral("arrow.png"), tabArrow()},
        {QStringLiteral("pro.png"), proBadge()},
        {QStringLiteral("background.png"), popupShape()},
    };
    // Returns 0 when every file is written and 1 at the first failure.
    return saveImages(folder, images);
}
