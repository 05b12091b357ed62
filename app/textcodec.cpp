/*
 * Converts between QString and Windows-1251 bytes through one codec looked up once; when Qt has no
 * such codec, Latin-1 is used both ways.
 */
#include "textcodec.h"

#include <QTextCodec>

static QTextCodec *windows1251()
{
    static QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}

QByteArray toWindows1251(const QString &text)
{
    QTextCodec *codec = windows1251();
    if (!codec)
        return text.toLatin1();
    return codec->fromUnicode(text);
}

QString fromWindows1251(const QByteArray &bytes)
{
    QTextCodec *codec = windows1251();
    if (!codec)
        return QString::fromLatin1(bytes);
    return codec->toUnicode(bytes);
}
