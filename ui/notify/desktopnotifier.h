#ifndef DESKTOPNOTIFIER_H
#define DESKTOPNOTIFIER_H

#include "notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QStringList>

class QDBusServiceWatcher;

// The desktop's own notifications (org.freedesktop.Notifications on the
// session bus): the desktop's notification centre, do-not-disturb and
// history see Gigbell's news. One notification per kind, updated in place as
// news accumulates; its actions open the item or mark the kind read. What the
// service cannot take (it is missing, a call fails) is handed back through
// undelivered(), for the built-in pop-ups to show.
class DesktopNotifier : public Notifier
{
    Q_OBJECT

public:
    static const char *const service;
    static const char *const path;
    static const char *const interface;
    // the installed desktop file and icon
    static const char *const desktopEntry;
    static const char *const iconName;

    explicit DesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // whether a notification service is on the bus now
    bool serviceAvailable() const;

    // the notifications stay in the desktop's care; the next news replace them
    void withdraw() override {}
    void announce(const News &news) override;

    // the id of the kind's notification shown now, 0 when none
    uint notificationId(Kind kind) const { return m_ids.value(kind); }

    // a notification's summary and body, as the server is sent them
    static QString summary(Kind kind, const QList<NewsItem> &items);
    static QString body(Kind kind, const QList<NewsItem> &items, bool markup);

signals:
    // the service did not take these news
    void undelivered(const News &news);
    // "Open in browser" on a project's notification
    void browserRequested(const QString &link);
    // the token the server sent with an action, to raise the window with
    void activationTokenArrived(const QString &token);

private slots:
    void serviceOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);
    void activationToken(uint id, const QString &token);

private:
    void askCapabilities();
    void send(const News &news);
    void notify(Kind kind);
    int expireTimeout() const;
    void fail(const News &news, const QString &why);
    void forget(uint id);
    // whether the id is of one of our notifications, and of which kind
    bool ours(uint id, Kind *kind) const;

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_capabilitiesKnown = false;
    bool m_asking = false;
    QStringList m_capabilities;
    News m_waiting;
    // per kind: the notification's id and the items it announces, newest first
    QHash<Kind, uint> m_ids;
    QHash<Kind, QList<NewsItem>> m_items;
    bool m_saidFailed = false;
};

#endif // DESKTOPNOTIFIER_H
