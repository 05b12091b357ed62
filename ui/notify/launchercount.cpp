/*
 * Sends the unread count as a launcher-entry "Update" signal on the given bus, skipping a count
 * equal to the last one sent.
 */
#include "launchercount.h"

#include <QDBusMessage>
#include <QVariantMap>

const char *const LauncherCount::appUri = "application://gigbell.desktop";
const char *const LauncherCount::path = "/org/gigbell/LauncherEntry";
const char *const LauncherCount::interface = "com.canonical.Unity.LauncherEntry";

LauncherCount::LauncherCount(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

void LauncherCount::publish(int count)
{
    // m_last starts at -1, so the first call sends even a count of 0; on a disconnected bus m_last
    // is kept, so the same count is tried again later.
    if (count == m_last || !m_bus.isConnected())
        return;
    m_last = count;
    QDBusMessage update = QDBusMessage::createSignal(QLatin1String(path), QLatin1String(interface), QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("count"), qint64(count));
    properties.insert(QStringLiteral("count-visible"), count > 0);
    update << QLatin1String(appUri) << properties;
    m_bus.send(update);
}
