/*
 * Locates images the downloader stored and fits them into boxes. Stored names become paths only
 * when they are plain file names. Paths starting with "./data/" are mapped to the downloader's
 * folder. scaleToFit shrinks an image proportionally.
 */
#include "itemimages.h"

#include "gigcoredownload.h"

#include <QtMath>

namespace ItemImages {

QString imagePath(const QString &fileName)
{
    // Separators and "."/".." are rejected, so the name cannot point outside the image folder.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return QString();
    return GigCoreDownload::imageDirectory() + fileName;
}

QString resolve(const QString &path)
{
    static const QString relativeFolder = QStringLiteral("./data/");
    if (path.startsWith(relativeFolder))
        return imagePath(path.mid(relativeFolder.size()));
    return path;
}

QPixmap scaleToFit(const QPixmap &pixmap, const QSize &box)
{
    QPixmap scaled = pixmap;
    // Rounding can leave one side over the box, so the loop repeats. A null pixmap is returned as
    // it is.
    while (!scaled.isNull() && (scaled.width() > box.width() || scaled.height() > box.height())) {
        if (scaled.width() > box.width()) {
            const double ratio = double(scaled.width()) / scaled.height();
            // A 400×100 pixmap in a 200×200 box has ratio 4 and becomes 200×50.
            scaled = scaled.scaled(box.width(), qMax(1, qRound(box.width() / ratio)), Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation);
        } else {
            const double ratio = double(scaled.height()) / scaled.width();
            scaled = scaled.scaled(qMax(1, qRound(box.height() / ratio)), box.height(), Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation);
        }
    }
    return scaled;
}

} // namespace ItemImages
