#include "trayicons.h"

#include <QHash>
#include <QSystemTrayIcon>

QIcon TrayIcons::icon(const QString &resource)
{
    static QHash<QString, QIcon> icons;
    auto found = icons.constFind(resource);
    if (found == icons.constEnd())
        found = icons.insert(resource, QIcon(resource));
    return *found;
}

void TrayIcons::show(QSystemTrayIcon *tray, const QString &resource)
{
    const QIcon wanted = icon(resource);
    if (tray->icon().cacheKey() != wanted.cacheKey())
        tray->setIcon(wanted);
}
