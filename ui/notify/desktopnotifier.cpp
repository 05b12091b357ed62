#include "desktopnotifier.h"

#include "alertannouncement.h"
#include "servertext.h"
#include "setting.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDebug>
#include <QTextDocumentFragment>

const char *const DesktopNotifier::service = "org.freedesktop.Notifications";
const char *const DesktopNotifier::path = "/org/freedesktop/Notifications";
const char *const DesktopNotifier::interface = "org.freedesktop.Notifications";
const char *const DesktopNotifier::desktopEntry = "gigbell";
const char *const DesktopNotifier::iconName = "gigbell";

namespace {

const int titleLength = 200;
const int lineLength = 300;

const char openAction[] = "default";
const char browserAction[] = "open-in-browser";
const char markAllAction[] = "mark-all-read";

QString firstLine(const QString &text)
{
    const QString trimmed = text.trimmed();
    const int end = trimmed.indexOf(QLatin1Char('\n'));
    return end < 0 ? trimmed : trimmed.left(end).trimmed();
}

// What a card shows of a stored server text, as plain text: the character
// references the server left in it ("&ndash;") are characters on the card too
QString shownPlain(const QString &stored, int limit)
{
    return QTextDocumentFragment::fromHtml(ServerText::html(stored, limit)).toPlainText();
}

QString senderName(const NewsItem &item)
{
    const QString name = (item.title + QLatin1Char(' ') + item.surname).simplified();
    return name.isEmpty() ? item.login : name;
}

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent)
    : Notifier(parent)
    , m_bus(bus)
{
    // a new server knows nothing of the old one's notifications and may
    // offer other capabilities
    m_watcher = new QDBusServiceWatcher(QLatin1String(service), m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DesktopNotifier::serviceOwnerChanged);
    const QString svc = QLatin1String(service), pth = QLatin1String(path), ifc = QLatin1String(interface);
    m_bus.connect(svc, pth, ifc, QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint,QString)));
    m_bus.connect(svc, pth, ifc, QStringLiteral("NotificationClosed"), this, SLOT(notificationClosed(uint,uint)));
    m_bus.connect(svc, pth, ifc, QStringLiteral("ActivationToken"), this, SLOT(activationToken(uint,QString)));
}

bool DesktopNotifier::serviceAvailable() const
{
    QDBusConnectionInterface *bus = m_bus.interface();
    return m_bus.isConnected() && bus && bus->isServiceRegistered(QLatin1String(service));
}

void DesktopNotifier::serviceOwnerChanged(const QString &, const QString &, const QString &)
{
    m_capabilitiesKnown = false;
    m_capabilities.clear();
    m_ids.clear();
    m_items.clear();
}

void DesktopNotifier::announce(const News &news)
{
    if (news.isEmpty())
        return;
    if (m_capabilitiesKnown) {
        send(news);
        return;
    }
    // what this server offers is asked once; the news wait for the answer
    m_waiting.projects += news.projects;
    m_waiting.messages += news.messages;
    askCapabilities();
}

void DesktopNotifier::askCapabilities()
{
    if (m_asking)
        return;
    m_asking = true;
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(path),
                                                       QLatin1String(interface), QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        m_asking = false;
        const News waiting = m_waiting;
        m_waiting = News();
        QDBusPendingReply<QStringList> reply = *done;
        if (reply.isError()) {
            fail(waiting, reply.error().message());
            return;
        }
        m_capabilities = reply.value();
        m_capabilitiesKnown = true;
        send(waiting);
    });
}

void DesktopNotifier::send(const News &news)
{
    // the newest first, before what the notification announced already
    if (!news.projects.isEmpty()) {
        m_items[GToolMessage::ProjectMessage] = news.projects + m_items.value(GToolMessage::ProjectMessage);
        notify(GToolMessage::ProjectMessage);
    }
    if (!news.messages.isEmpty()) {
        m_items[GToolMessage::PrivateMessage] = news.messages + m_items.value(GToolMessage::PrivateMessage);
        notify(GToolMessage::PrivateMessage);
    }
}

QString DesktopNotifier::summary(Kind kind, const QList<NewsItem> &items)
{
    const int count = items.size();
    if (kind == GToolMessage::ProjectMessage)
        return tr("New projects: %1").arg(count);
    bool oneSender = true;
    for (const NewsItem &item : items)
        oneSender = oneSender && item.id == items.first().id;
    if (oneSender && count > 0)
        return tr("New message from %1").arg(shownPlain(senderName(items.first()), titleLength));
    return tr("New messages: %1").arg(count);
}

QString DesktopNotifier::body(Kind kind, const QList<NewsItem> &items, bool markup)
{
    if (items.isEmpty())
        return QString();
    const NewsItem &newest = items.first();
    QStringList lines;
    if (kind == GToolMessage::ProjectMessage) {
        lines << AlertAnnouncement::namedPlainTitle(shownPlain(newest.title, titleLength),
                                                    ServerText::shown(newest.rule, titleLength));
        lines << ServerText::shown(newest.price, titleLength);
        lines << shownPlain(firstLine(newest.text), lineLength);
    } else {
        bool oneSender = true;
        for (const NewsItem &item : items)
            oneSender = oneSender && item.id == newest.id;
        if (!oneSender)
            lines << shownPlain(senderName(newest), titleLength) + QLatin1Char(':');
        lines << shownPlain(firstLine(newest.text), lineLength);
    }
    lines.removeAll(QString());
    QString text = lines.join(QLatin1Char('\n'));
    // with markup a "<" or "&" of the server's would be taken for a tag
    if (markup)
        text = text.toHtmlEscaped();
    return text;
}

// A server with a history ("persistence") keeps an expired bubble there. One
// without would lose the news with the bubble: it stays until closed, as the
// pop-ups do, unless the user chose announcements that disappear by themselves.
int DesktopNotifier::expireTimeout() const
{
    const bool disappear = Setting::instance()->getValue(QStringLiteral("popup_dasable_notification"), false).toBool();
    return disappear || m_capabilities.contains(QLatin1String("persistence")) ? -1 : 0;
}

void DesktopNotifier::notify(Kind kind)
{
    const QList<NewsItem> items = m_items.value(kind);
    QStringList actions;
    if (m_capabilities.contains(QLatin1String("actions"))) {
        actions << QLatin1String(openAction) << tr("Open");
        if (kind == GToolMessage::ProjectMessage && !items.first().link.isEmpty())
            actions << QLatin1String(browserAction) << tr("Open in browser");
        actions << QLatin1String(markAllAction) << tr("Mark all read");
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QLatin1String(desktopEntry));
    // Gigbell plays its own sound, as the user set it
    hints.insert(QStringLiteral("suppress-sound"), true);
    if (kind == GToolMessage::PrivateMessage)
        hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));

    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(path),
                                                       QLatin1String(interface), QStringLiteral("Notify"));
    call << QStringLiteral("Gigbell") << m_ids.value(kind) << QLatin1String(iconName) << summary(kind, items)
         << body(kind, items, m_capabilities.contains(QLatin1String("body-markup"))) << actions << hints
         << expireTimeout();
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, kind](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        QDBusPendingReply<uint> reply = *done;
        if (reply.isError()) {
            News undone;
            (kind == GToolMessage::ProjectMessage ? undone.projects : undone.messages) = m_items.take(kind);
            m_ids.remove(kind);
            fail(undone, reply.error().message());
            return;
        }
        m_ids[kind] = reply.value();
    });
}

void DesktopNotifier::fail(const News &news, const QString &why)
{
    if (!m_saidFailed) {
        qDebug() << "DesktopNotifier: no desktop notifications, the pop-ups show the news:" << why;
        m_saidFailed = true;
    }
    if (!news.isEmpty())
        emit undelivered(news);
}

void DesktopNotifier::forget(uint id)
{
    for (auto it = m_ids.begin(); it != m_ids.end(); ++it) {
        if (it.value() == id) {
            m_items.remove(it.key());
            m_ids.erase(it);
            return;
        }
    }
}

bool DesktopNotifier::ours(uint id, Kind *kind) const
{
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
        if (id != 0 && it.value() == id) {
            *kind = it.key();
            return true;
        }
    }
    return false;
}

void DesktopNotifier::activationToken(uint id, const QString &token)
{
    // sent just before the action it belongs to
    Kind kind;
    if (ours(id, &kind))
        emit activationTokenArrived(token);
}

void DesktopNotifier::actionInvoked(uint id, const QString &action)
{
    // the signal reaches every program: only our notifications count
    Kind kind;
    if (!ours(id, &kind))
        return;
    const QList<NewsItem> items = m_items.value(kind);
    if (action == QLatin1String(openAction)) {
        if (!items.isEmpty())
            emit openRequested(kind, items.first().id);
    } else if (action == QLatin1String(browserAction)) {
        if (!items.isEmpty())
            emit browserRequested(items.first().link);
    } else if (action == QLatin1String(markAllAction)) {
        emit markAllRequested(kind);
    } else {
        return;
    }
    // the server closes the notification after an action: the next news start a new one
    forget(id);
}

void DesktopNotifier::notificationClosed(uint id, uint)
{
    // closing it changes nothing but that the next news start a new one
    forget(id);
}
