/*
 * Draws the badges and attachment icons of the project and message cards and returns them paired
 * with their file names for saveImages. pill paints a gradient rounded badge with a centred white
 * word. escrowBadge paints a shield and tick over a pill whose word is pushed right. fileIcon puts
 * a coloured mark of one of four kinds on a drawSheet page.
 */
#include "imagesets.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Pixel size rather than point size, so the word scales with the image height the caller passes.
QFont badgeFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// a rounded pill with a vertical gradient and a white word in it
QImage pill(int width, int height, const QColor &top, const QColor &bottom, const QString &word, int textLeft = 0)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(115), 1));
    p.setBrush(fill);
    // Inset half a pixel and one pixel narrower, so the 1-pixel border lies on pixel centres
    // inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 3, 3);
    // The text is 5 pixels shorter than the pill: 8 pixels for the 13-high badges, 11 for the
    // 16-high escrow badge.
    p.setFont(badgeFont(height - 5));
    p.setPen(Qt::white);
    // Centring happens in the box right of textLeft; escrowBadge passes 14, which centres GRT in x
    // 14 to 44 and frees the left part for the shield.
    p.drawText(QRectF(textLeft, 0, width - textLeft, height), Qt::AlignCenter, word);
    return image;
}

QImage escrowBadge()
{
    // a shield with a tick beside "GRT": the deal goes through the escrow service
    QImage image = pill(44, 16, QColor(92, 170, 220), QColor(36, 118, 178), QStringLiteral("GRT"), 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(8, 2.5);
    shield.lineTo(13, 4.5);
    // The outline stays within x 3 to 13, inside the 14 pixels the word leaves free.
    shield.cubicTo(13, 9.5, 11, 12, 8, 13.8);
    shield.cubicTo(5, 12, 3, 9.5, 3, 4.5);
    shield.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(shield);
    p.setPen(QPen(QColor(36, 118, 178), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(5.6, 7.8), QPointF(7.6, 9.8));
    p.drawLine(QPointF(7.6, 9.8), QPointF(10.6, 5.8));
    return image;
}

// a sheet of paper with a turned corner, the kind of file marked on it
QImage fileIcon(const QColor &mark, int kind)
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p, QRectF(QPointF(3.5, 1.5), QPointF(13.5, 14.5)), 3.5, QColor(150, 150, 150), QColor(225, 225, 225));
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    switch (kind) {
    case 0: {   // picture: a sun over a hill
        p.drawEllipse(QPointF(7, 7), 1.4, 1.4);
        QPainterPath hill;
        hill.moveTo(4.5, 13.5);
        hill.lineTo(8, 9);
        hill.lineTo(10, 11);
        hill.lineTo(11, 10);
        hill.lineTo(12.5, 13.5);
        hill.closeSubpath();
        p.drawPath(hill);
        break;
    }
    case 1:   // archive: a zip along the middle
        for (int y = 3; y <= 12; y += 2)
            p.drawRect(QRectF(y % 4 == 1 ? 7 : 8, y, 1.5, 1));
        p.drawRoundedRect(QRectF(6.5, 11, 3.5, 3), 0.8, 0.8);
        break;
    case 2:   // document: lines of text
        for (qreal y : {6.0, 8.0, 10.0, 12.0})
            p.drawRect(QRectF(5, y, y == 12.0 ? 4.5 : 7, 1));
        break;
    default:   // any file: a coloured band
        p.drawRect(QRectF(5, 9, 7, 3));
        break;
    }
    return image;
}

} // namespace

QList<NamedImage> cardImages()
{
    return {
        {QStringLiteral("prj_grt.png"), escrowBadge()},
        {QStringLiteral("pro_contractor.png"), pill(26, 13, QColor(255, 170, 40), QColor(230, 120, 10), QStringLiteral("PRO"))},
        {QStringLiteral("pro_zakaz.png"), pill(26, 13, QColor(140, 205, 80), QColor(95, 160, 40), QStringLiteral("PRO"))},
        {QStringLiteral("pro_test.gif"), pill(26, 13, QColor(255, 205, 130), QColor(235, 160, 70), QStringLiteral("PRO"))},
        {QStringLiteral("team.gif"), pill(36, 13, QColor(90, 160, 225), QColor(40, 110, 180), QStringLiteral("TEAM"))},
        {QStringLiteral("attach_image.png"), fileIcon(QColor(80, 160, 70), 0)},
        {QStringLiteral("attach_archive.png"), fileIcon(QColor(200, 140, 40), 1)},
        {QStringLiteral("attach_document.png"), fileIcon(QColor(60, 110, 190), 2)},
        {QStringLiteral("attach_file.png"), fileIcon(QColor(150, 150, 150), 3)},
    };
}
