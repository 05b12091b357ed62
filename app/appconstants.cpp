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
    return QLatin1String("http://") + siteDomain() + QLatin1String("/external/api/gigbell");
}

QString xmlUrl()
{
    return QLatin1String("http://") + siteDomain() + QLatin1String("/external/xml/");
}

QString siteAddress()
{
    const QString site = siteDomain();
    // a configured site may name its scheme ("https://host:port")
    if (site.contains(QLatin1String("://")))
        return site.endsWith(QLatin1Char('/')) ? site.chopped(1) : site;
    return QLatin1String("http://") + site;
}

QString siteUrl(const QString &path)
{
    return siteAddress() + path;
}
