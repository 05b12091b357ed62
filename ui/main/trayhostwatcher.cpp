#include "trayhostwatcher.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMetaMethod>

namespace {

// while no tray is there: a minute between looks costs nothing when idle
const int slowCheckInterval = 60 * 1000;

const char statusNotifierWatcher[] = "org.kde.StatusNotifierWatcher";

} // namespace

TrayHostWatcher::TrayHostWatcher(QObject *parent)
    : QObject(parent)
{
    m_slowCheck.setInterval(slowCheckInterval);
    connect(&m_slowCheck, &QTimer::timeout, this, &TrayHostWatcher::changed);

    // X11: the platform's native interface announces a new tray window on
    // every screen (a QObject without a public header: reached by its
    // meta-object, and only where it has the signal)
    if (auto *native = reinterpret_cast<QObject *>(QGuiApplication::platformNativeInterface())) {
        if (native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)") >= 0)
            connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(systemTrayWindowChanged()));
    }

    // the StatusNotifier tray: its watcher's name owner, and its hosts
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        m_busWatcher = new QDBusServiceWatcher(QLatin1String(statusNotifierWatcher), bus,
                                               QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_busWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &TrayHostWatcher::changed);
        for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
            bus.connect(QString(), QStringLiteral("/StatusNotifierWatcher"), QLatin1String(statusNotifierWatcher),
                        QLatin1String(signal), this, SIGNAL(changed()));
    }
}

void TrayHostWatcher::setTrayPresent(bool present)
{
    if (present)
        m_slowCheck.stop();
    else if (!m_slowCheck.isActive())
        m_slowCheck.start();
}

void TrayHostWatcher::systemTrayWindowChanged()
{
    emit changed();
}
