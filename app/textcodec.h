#ifndef TEXTCODEC_H
#define TEXTCODEC_H

#include <QByteArray>
#include <QString>

// The program's 8-bit text encoding is Windows-1251: the cipher, the request
// envelope and the password hash all work on these bytes. Characters that
// Windows-1251 cannot represent become '?'.
QByteArray toWindows1251(const QString &text);
QString fromWindows1251(const QByteArray &bytes);

#endif // TEXTCODEC_H
