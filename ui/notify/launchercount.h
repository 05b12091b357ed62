#ifndef LAUNCHERCOUNT_H
#define LAUNCHERCOUNT_H

#include <QDBusConnection>
#include <QObject>

// The unread count for docks and task managers (the launcher-entry signal
// that Dash to Dock, Plasma's task manager, Plank and others read): where no
// tray shows the count, the program's icon in the dock does.
class LauncherCount : public QObject
{
    Q_OBJECT

public:
    // the installed desktop file the count belongs to
    static const char *const appUri;
    static const char *const path;
    static const char *const interface;

    explicit LauncherCount(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // sends the count when it changed; none shows as no badge
    void publish(int count);

private:
    QDBusConnection m_bus;
    int m_last = -1;
};

#endif // LAUNCHERCOUNT_H
