#include "appconstants.h"

#include <QtGlobal>

const char platformName[] = "Windows";
const char cryptKey[] = "6C2B91E0F47A3D58B1E9207C4FD36A85";

QString siteDomain()
{
    const QString site = qEnvironmentVariable("GIGBELL_SITE").trimmed();
    return site.isEmpty() ? QStringLiteral(GIGBELL_DEFAULT_SITE) : site;
}

QString apiUrl()
{
    // The namespace names the API, it is no address to fetch: it stays
    // "http://" + host[:port] whatever scheme the requests travel by, so a
    // site reached over https gets the same identifier as over http.
    return QLatin1String("http://") + siteHost() + QLatin1String("/external/api/gigbell");
}

QString xmlUrl()
{
    return siteUrl(QStringLiteral("/external/xml/"));
}

QString siteAddress()
{
    const QString site = siteDomain();
    // a configured site may name its scheme ("https://host:port")
    if (site.contains(QLatin1String("://")))
        return site.endsWith(QLatin1Char('/')) ? site.chopped(1) : site;
    return QLatin1String("http://") + site;
}

QString siteHost()
{
    return siteAddress().section(QLatin1String("://"), 1);
}

QString siteUrl(const QString &path)
{
    return siteAddress() + path;
}
