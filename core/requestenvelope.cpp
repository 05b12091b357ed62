/*
 * Builds the XML text of a marketplace request: one of three openings, with or without a session
 * id or the client version, then the call body, then end(); encode() turns the whole text into the
 * posted bytes. The password hash is built in this file too.
 */
#include "requestenvelope.h"

#include "appconstants.h"
#include "textcodec.h"

#include <QCoreApplication>
#include <QCryptographicHash>

namespace RequestEnvelope {

// The encoding named here must match the bytes encode() produces.
static const char declaration[] = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";

QString escaped(const QString &value)
{
    return value.toHtmlEscaped();
}

// The sid is escaped, so a quote in it cannot end the attribute early.
QString withSession(const QString &sid)
{
    return QLatin1String(declaration) + QLatin1String("<client xmlns:f=\"") + escaped(apiUrl())
        + QLatin1String("\" sid=\"") + escaped(sid) + QLatin1String("\"><call>");
}

QString withVersion()
{
    return QLatin1String(declaration) + QLatin1String("<client xmlns:f=\"") + escaped(apiUrl())
        + QLatin1String("\"v=\"Gigbell ") + QCoreApplication::applicationVersion() + QLatin1Char(' ')
        + QLatin1String(platformName) + QLatin1String("\"><call>");
}

QString bare()
{
    return QLatin1String(declaration) + QLatin1String("<client xmlns:f=\"") + escaped(apiUrl())
        + QLatin1String("\"><call>");
}

QString end()
{
    return QStringLiteral("</call></client>");
}

QByteArray encode(const QString &document)
{
    return toWindows1251(document);
}

} // namespace RequestEnvelope

QString passwordHash(const QString &password)
{
    // The password is doubled before encoding: "ab" is hashed as the bytes of "abab".
    const QByteArray bytes = toWindows1251(password + password);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
