/*
 * Stands in for the freedesktop notification server on a session-bus connection of its own, named
 * "fake-notifications", so that clients reach it over the bus. start() exports the object's slots
 * and signals at the standard path and then claims the service name, and stop() gives both up
 * again. Notify records each call in calls, or answers with a D-Bus error while failNotify is set.
 * The test drives the server's signals through invoke() and close().
 */
#include "fakenotifications.h"

#include <QDBusConnectionInterface>

FakeNotifications::FakeNotifications(QObject *parent)
    : QObject(parent)
    , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notifications")))
{
}

FakeNotifications::~FakeNotifications()
{
    // Gives up the name so that a later instance in the same test run can claim it.
    stop();
}

bool FakeNotifications::start()
{
    // The && stops at the first failure, so the name is only claimed once the object answers at
    // the path.
    return m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        && m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

void FakeNotifications::stop()
{
    m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

void FakeNotifications::invoke(uint id, const QString &action, const QString &token)
{
    // ActivationToken goes out before ActionInvoked, the order the notification spec uses.
    if (!token.isEmpty())
        emit ActivationToken(id, token);
    emit ActionInvoked(id, action);
}

void FakeNotifications::close(uint id)
{
    // Reason 2 is "dismissed by the user" in the notification spec.
    emit NotificationClosed(id, 2);
}

QStringList FakeNotifications::GetCapabilities()
{
    ++capabilityCalls;
    return capabilities;
}

uint FakeNotifications::Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                               const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
{
    if (failNotify) {
        // The client receives this error and not the returned 0.
        sendErrorReply(QDBusError::Failed, QStringLiteral("the server is busy"));
        return 0;
    }
    Call call{appName, replacesId, icon, summary, body, actions, hints, timeout, 0};
    // A nonzero replacesId keeps that id; otherwise ids count up from 100, so the first new
    // notification gets 100 and the next gets 101.
    call.id = replacesId != 0 ? replacesId : m_nextId++;
    calls << call;
    return call.id;
}

void FakeNotifications::CloseNotification(uint id)
{
    // Reason 3 is "closed by a call to CloseNotification".
    emit NotificationClosed(id, 3);
}

// The reference parameters are sent back as further D-Bus output arguments after the returned
// name.
QString FakeNotifications::GetServerInformation(QString &vendor, QString &version, QString &specVersion)
{
    vendor = QStringLiteral("Gigbell tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake-notifications");
}
