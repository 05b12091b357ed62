#ifndef DRAWING_H
#define DRAWING_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QString>

// the palette the images share
extern const QColor green;
extern const QColor darkGreen;
extern const QColor grey;

using NamedImage = QPair<QString, QImage>;

// a transparent image to draw on
QImage canvas(int width, int height);

// a sheet of paper with its top right corner turned down by fold
void drawSheet(QPainter &p, const QRectF &page, qreal fold, const QColor &edge, const QColor &corner);

// writes every image into the folder; 0 on success
int saveImages(const QString &folder, const QList<NamedImage> &images);

#endif // DRAWING_H
