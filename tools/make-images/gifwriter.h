#ifndef GIFWRITER_H
#define GIFWRITER_H

#include <QByteArray>
#include <QImage>

// Qt reads GIF files but does not write them: this writes one still image as
// a GIF89a with up to 255 colours and a transparent index. Pixels less than
// half opaque become transparent; the others keep their colour.
QByteArray gifData(const QImage &image);

#endif // GIFWRITER_H
