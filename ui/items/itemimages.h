#ifndef ITEMIMAGES_H
#define ITEMIMAGES_H

#include <QPixmap>
#include <QSize>
#include <QString>

// Where the cards find the images the downloader fetched, and how they fit
// them into their boxes.
namespace ItemImages {

// The absolute path of a downloaded image by its stored file name; empty for
// an empty name or one that is not a plain file name.
QString imagePath(const QString &fileName);

// A path as the program's rows give it: "./data/<name>" means the
// downloader's folder, whatever the working directory; other paths stay.
QString resolve(const QString &path);

// Shrinks a pixmap until it fits the box, keeping its proportions; a pixmap
// that fits already is returned unchanged.
QPixmap scaleToFit(const QPixmap &pixmap, const QSize &box);

} // namespace ItemImages

#endif // ITEMIMAGES_H
