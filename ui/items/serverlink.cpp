/*
 * Lets only http and https addresses with a host reach the desktop's URL handler.
 */
#include "serverlink.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

namespace ServerLink {

bool isWebAddress(const QString &address)
{
    const QUrl url(address.trimmed());
    // The scheme check ignores case. Both the check and the opening use the trimmed address.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool open(const QString &address)
{
    if (!isWebAddress(address)) {
        qDebug() << "bool ServerLink::open(const QString&) refused to open" << address;
        return false;
    }
    return QDesktopServices::openUrl(QUrl(address.trimmed()));
}

QString attribute(const QString &address)
{
    return address.toHtmlEscaped();
}

} // namespace ServerLink
