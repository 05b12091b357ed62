/*
 * Holds the palette the image sets share and their common helpers: canvas gives a transparent
 * image to paint on, drawSheet paints a page with a turned corner, and saveImages writes a list of
 * named images into a folder.
 */
#include "drawing.h"

#include "gifwriter.h"

#include <QFile>
#include <QPainterPath>

#include <cstdio>

const QColor green(116, 187, 84);
const QColor darkGreen(83, 150, 56);
const QColor grey(140, 140, 140);

void drawSheet(QPainter &p, const QRectF &page, qreal fold, const QColor &edge, const QColor &corner)
{
    const qreal turn = page.right() - fold;
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(turn, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(corner);
    // The pen is still edge, so the corner triangle gets the same outline as the page.
    p.drawPolygon(QPolygonF({QPointF(turn, page.top()), QPointF(turn, page.top() + fold),
                             QPointF(page.right(), page.top() + fold)}));
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

int saveImages(const QString &folder, const QList<NamedImage> &images)
{
    for (const NamedImage &image : images) {
        bool saved = false;
        // Matched on the suffix, which QImage::save also uses to choose its format; GIF goes
        // through gifData instead.
        if (image.first.endsWith(QLatin1String(".gif"))) {
            // folder is joined to the name as is, so it must already end in a separator, as main
            // makes sure.
            QFile file(folder + image.first);
            saved = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(gifData(image.second)) > 0;
        } else {
            saved = image.second.save(folder + image.first);
        }
        if (!saved) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(image.first));
            // Stops at the first failure: earlier files stay written and later ones are not tried.
            return 1;
        }
    }
    return 0;
}
