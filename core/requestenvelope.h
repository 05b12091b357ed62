#ifndef REQUESTENVELOPE_H
#define REQUESTENVELOPE_H

#include <QByteArray>
#include <QString>

// The XML documents posted to the marketplace. Every value inserted into a
// document is XML-escaped, so a login with "&" or "<" still makes a
// well-formed request.
namespace RequestEnvelope {

// "<?xml ...?><client xmlns:f=".." sid=".."><call>"
QString withSession(const QString &sid);
// "<?xml ...?><client xmlns:f=".."v="Gigbell <version> <platform>"><call>"
QString withVersion();
// "<?xml ...?><client xmlns:f=".."><call>"
QString bare();
// "</call></client>"
QString end();

QString escaped(const QString &value);

// The document as the bytes that are posted (windows-1251).
QByteArray encode(const QString &document);

} // namespace RequestEnvelope

// MD5 of the windows-1251 bytes of the password followed by itself, as 32
// lower-case hexadecimal characters.
QString passwordHash(const QString &password);

#endif // REQUESTENVELOPE_H
