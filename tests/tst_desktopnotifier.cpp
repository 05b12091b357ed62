// The desktop notifications: what Gigbell sends the notification server, how
// it updates its notifications in place, what their actions do, and the
// fall-back to the pop-ups. Runs on a session bus of its own (the test
// command starts one) with a fake server registered by the test.

#include "desktopnotifier.h"
#include "fakenotifications.h"
#include "launchercount.h"
#include "notifierchoice.h"
#include "setting.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a project item whose link is derived from the id, e.g. id 9 gives "/projects/9/", which
// the "project browser" row of actions_data expects back from browserRequested.
NewsItem project(int id, const QString &title, const QString &text = QStringLiteral("Details"))
{
    NewsItem item;
    item.id = id;
    item.title = title;
    item.text = text;
    item.link = QStringLiteral("/projects/%1/").arg(id);
    return item;
}

// Builds a message item keyed by the contact number, with a login made from it, e.g. contact 3
// gives "login3". The title and surname form the sender's name in the summary, as in "New message
// from Ann <i>Lee</i>".
NewsItem message(int contact, const QString &name, const QString &surname, const QString &text)
{
    NewsItem item;
    item.id = contact;
    item.title = name;
    item.surname = surname;
    item.login = QStringLiteral("login%1").arg(contact);
    item.text = text;
    return item;
}

// Wraps items in a News that carries only projects, so an announce touches just the project
// notification; messages() below does the same for messages.
News projects(const QList<NewsItem> &items)
{
    News news;
    news.projects = items;
    return news;
}

News messages(const QList<NewsItem> &items)
{
    News news;
    news.messages = items;
    return news;
}

} // namespace

// init() gives every test a new fake server and notifier, and cleanup() drops both, so
// capabilities, failNotify and recorded calls never carry over between tests. Settings live in the
// temporary home for the whole run, which is why a test that changes one sets it back.
class TestDesktopNotifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callContents_data();
    void callContents();
    void expiryFollowsHistoryAndChoice_data();
    void expiryFollowsHistoryAndChoice();
    void referencesShownAsCharacters_data();
    void referencesShownAsCharacters();
    void updatedInPlace();
    void capabilitiesAskedOncePerServer();
    void actions_data();
    void actions();
    void otherProgramsIgnored();
    void closingStartsAfresh();
    void noActionsWithoutTheCapability();
    void fallBack_data();
    void fallBack();
    void choice_data();
    void choice();
    void launcherCount();

private:
    // announces and waits for the server to have `calls` calls
    bool announced(const News &news, int calls);

    std::unique_ptr<FakeNotifications> m_server;
    std::unique_ptr<DesktopNotifier> m_notifier;
    // Lives for the whole test case: it holds the settings and database file that every test's
    // notifier reads.
    QTemporaryDir m_home;
};

void TestDesktopNotifier::initTestCase()
{
    // The home is switched before Setting::instance() is first called, since that call makes the
    // data folder; the database file is created before loadSettings() runs.
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under a session bus of the test's own");
    // the settings the notifier reads live in a home of the test's own
    QVERIFY(m_home.isValid());
    TestSupport::useHome(m_home.path(), m_home.path());
    Setting *setting = Setting::instance();   // makes the data folder
    QVERIFY(TestSupport::createDatabaseFile(TestSupport::databasePath()));
    setting->loadSettings();
}

// The server is registered before the notifier is built, and the wait for serviceAvailable() keeps
// each test's first announce from racing the notifier's discovery of the service.
void TestDesktopNotifier::init()
{
    m_server = std::make_unique<FakeNotifications>();
    QVERIFY(m_server->start());
    m_notifier = std::make_unique<DesktopNotifier>();
    QTRY_VERIFY(m_notifier->serviceAvailable());
}

void TestDesktopNotifier::cleanup()
{
    // The notifier is destroyed first, while the server it talks to is still on the bus.
    m_notifier.reset();
    m_server.reset();
}

// The wait requires both the call count and the notifier's stored id for the latest call, since
// that id arrives in the server's reply after the call is recorded. Checking too early would read
// a stale id, and the next announce would carry the wrong replacesId.
bool TestDesktopNotifier::announced(const News &news, int calls)
{
    m_notifier->announce(news);
    QDeadlineTimer deadline(5000);
    const auto answered = [this] {
        // the notifier has the server's answer to the last call
        const uint last = m_server->calls.isEmpty() ? 0 : m_server->calls.last().id;
        return m_notifier->notificationId(GToolMessage::ProjectMessage) == last
            || m_notifier->notificationId(GToolMessage::PrivateMessage) == last;
    };
    // After 5 seconds the loop gives up, and the final check returns false so the caller's QVERIFY
    // fails instead of hanging.
    while ((m_server->calls.size() < calls || !answered()) && !deadline.hasExpired())
        QTest::qWait(10);
    return m_server->calls.size() == calls && answered();
}

// Only the body is escaped when the server has body-markup; the summary never is. Only the first
// line of the item's text is used, e.g. "Logo <b>& site</b>" with "First line\nsecond line"
// becomes "Logo &lt;b&gt;&amp; site&lt;/b&gt;\nFirst line".
void TestDesktopNotifier::callContents_data()
{
    QTest::addColumn<bool>("markup");
    QTest::addColumn<bool>("isProject");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");

    // a server's text is never markup: with body-markup it is escaped
    QTest::newRow("project, markup") << true << true << "New projects: 1"
                                     << "Logo &lt;b&gt;&amp; site&lt;/b&gt;\nFirst line";
    QTest::newRow("project, plain") << false << true << "New projects: 1"
                                    << "Logo <b>& site</b>\nFirst line";
    QTest::newRow("message, markup") << true << false << "New message from Ann <i>Lee</i>"
                                     << "Hi &lt;there&gt; &amp; bye";
    QTest::newRow("message, plain") << false << false << "New message from Ann <i>Lee</i>"
                                    << "Hi <there> & bye";
}

// In the notifications protocol a timeout of 0 means the bubble never expires, and -1 leaves
// expiry to the server. So 0 is asked only when the server keeps no history and announcements are
// not set to disappear.
void TestDesktopNotifier::expiryFollowsHistoryAndChoice_data()
{
    QTest::addColumn<bool>("persistence");
    QTest::addColumn<bool>("disappear");
    QTest::addColumn<int>("timeout");
    // a server without a history would lose an expired bubble's news
    QTest::newRow("no history") << false << false << 0;
    QTest::newRow("history") << true << false << -1;
    QTest::newRow("no history, announcements disappear") << false << true << -1;
}

void TestDesktopNotifier::expiryFollowsHistoryAndChoice()
{
    QFETCH(bool, persistence);
    QFETCH(bool, disappear);
    QFETCH(int, timeout);
    // The setting is turned back off at the end, since the home and its settings outlive this
    // test.
    Setting::instance()->setValue(QStringLiteral("popup_dasable_notification"), disappear, false);
    if (persistence) {
        // a new server: the notifier asks for its capabilities again
        m_notifier.reset();
        m_server.reset();
        m_server = std::make_unique<FakeNotifications>();
        m_server->capabilities << QStringLiteral("persistence");
        QVERIFY(m_server->start());
        m_notifier = std::make_unique<DesktopNotifier>();
        QTRY_VERIFY(m_notifier->serviceAvailable());
    }
    QVERIFY(announced(projects({project(7, "Logo")}), 1));
    QCOMPARE(m_server->calls.first().timeout, timeout);
    Setting::instance()->setValue(QStringLiteral("popup_dasable_notification"), false, false);
}

void TestDesktopNotifier::referencesShownAsCharacters_data()
{
    QTest::addColumn<bool>("markup");
    QTest::newRow("markup") << true;
    QTest::newRow("plain") << false;
}

// a character reference left in a stored text is its character on the card:
// in the bubble too, never "&ndash;"
void TestDesktopNotifier::referencesShownAsCharacters()
{
    QFETCH(bool, markup);
    if (!markup)
        m_server->capabilities.removeAll(QStringLiteral("body-markup"));
    QVERIFY(announced(messages({message(3, "Ann", "Lee", "Hi &ndash; bye &amp; more")}), 1));
    // The character reference becomes its character in both rows, while the ampersand shows as
    // "&amp;" only where the server renders markup.
    const QString expected = markup ? QString::fromUtf8("Hi \u2013 bye &amp; more") : QString::fromUtf8("Hi \u2013 bye & more");
    QCOMPARE(m_server->calls.first().body, expected);
}

void TestDesktopNotifier::callContents()
{
    QFETCH(bool, markup);
    QFETCH(bool, isProject);
    QFETCH(QString, summary);
    QFETCH(QString, body);
    if (!markup)
        m_server->capabilities.removeAll(QStringLiteral("body-markup"));

    const News news = isProject ? projects({project(7, "Logo <b>& site</b>", "First line\nsecond line")})
                                : messages({message(3, "Ann", "<i>Lee</i>", "Hi <there> & bye\nmore")});
    QVERIFY(announced(news, 1));
    const FakeNotifications::Call call = m_server->calls.first();
    QCOMPARE(call.appName, QStringLiteral("Gigbell"));
    // No earlier notification of this kind exists, so nothing is replaced.
    QCOMPARE(call.replacesId, 0u);
    QCOMPARE(call.icon, QStringLiteral("gigbell"));
    QCOMPARE(call.summary, summary);
    QCOMPARE(call.body, body);
    QCOMPARE(call.hints.value("desktop-entry").toString(), QStringLiteral("gigbell"));
    QCOMPARE(call.hints.value("suppress-sound").toBool(), true);
    // Only messages carry the im.received category; for projects value() returns an empty
    // QVariant, whose string is empty.
    QCOMPARE(call.hints.value("category").toString(), isProject ? QString() : QStringLiteral("im.received"));
    // Actions alternate a key and its label, as the notifications protocol expects; message
    // notifications get no "open-in-browser" pair.
    const QStringList actions = isProject
        ? QStringList{"default", "Open", "open-in-browser", "Open in browser", "mark-all-read", "Mark all read"}
        : QStringList{"default", "Open", "mark-all-read", "Mark all read"};
    QCOMPARE(call.actions, actions);
    // The id the server returned is kept per kind; this is what announced() waits on and what
    // later calls pass as replacesId.
    QCOMPARE(m_notifier->notificationId(isProject ? GToolMessage::ProjectMessage : GToolMessage::PrivateMessage),
             call.id);
}

void TestDesktopNotifier::updatedInPlace()
{
    // Counts accumulate across announces: one project, then two more, gives "New projects: 3". The
    // body shows the newest item, the first in the list.
    QVERIFY(announced(projects({project(1, "First")}), 1));
    QVERIFY(announced(messages({message(5, "Bob", "Roe", "Hello")}), 2));
    NewsItem third = project(3, "Third");
    // A price, when set, gets its own line between the title and the text, as the body check below
    // shows.
    third.price = QStringLiteral("700 CRD/day");
    QVERIFY(announced(projects({third, project(2, "Second")}), 3));
    QVERIFY(announced(messages({message(6, "Eve", "Poe", "Hey")}), 4));

    const QList<FakeNotifications::Call> &calls = m_server->calls;
    // one notification per kind, replaced as the news accumulate
    QVERIFY(calls[0].id != calls[1].id);
    // Passing the first project call's id makes the server replace that bubble rather than add a
    // second one.
    QCOMPARE(calls[2].replacesId, calls[0].id);
    QCOMPARE(calls[2].summary, QStringLiteral("New projects: 3"));
    QCOMPARE(calls[2].body, QStringLiteral("Third\n700 CRD/day\nDetails"));
    QCOMPARE(calls[3].replacesId, calls[1].id);
    // two senders: the count, and who wrote the newest
    QCOMPARE(calls[3].summary, QStringLiteral("New messages: 2"));
    QCOMPARE(calls[3].body, QStringLiteral("Eve Poe:\nHey"));
}

void TestDesktopNotifier::capabilitiesAskedOncePerServer()
{
    // Two announces to the same server cost a single capability query.
    QVERIFY(announced(projects({project(1, "First")}), 1));
    QVERIFY(announced(projects({project(2, "Second")}), 2));
    QCOMPARE(m_server->capabilityCalls, 1);

    // another server takes over: it is asked again, and knows no old ids
    m_server->stop();
    QTRY_VERIFY(!m_notifier->serviceAvailable());
    m_server->capabilities = QStringList{QStringLiteral("body")};
    QVERIFY(m_server->start());
    QTRY_VERIFY(m_notifier->serviceAvailable());
    // After the service came back, the stored ids are dropped, so the next call replaces nothing;
    // the new server offers only "body", so no actions are sent.
    QTRY_COMPARE(m_notifier->notificationId(GToolMessage::ProjectMessage), 0u);
    QVERIFY(announced(projects({project(3, "Third")}), 3));
    QCOMPARE(m_server->capabilityCalls, 2);
    QCOMPARE(m_server->calls[2].replacesId, 0u);
    QCOMPARE(m_server->calls[2].actions, QStringList());
}

// "opened" is the id expected with openRequested, with 0 meaning no open; an empty "browsed" means
// no browser request. The newest item is first in each list: project 9 and contact 12.
void TestDesktopNotifier::actions_data()
{
    QTest::addColumn<bool>("isProject");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("opened");
    QTest::addColumn<QString>("browsed");
    QTest::addColumn<bool>("markedAll");

    // the click on the bubble opens the newest item
    QTest::newRow("project default") << true << "default" << 9 << QString() << false;
    QTest::newRow("project browser") << true << "open-in-browser" << 0 << "/projects/9/" << false;
    QTest::newRow("project mark all") << true << "mark-all-read" << 0 << QString() << true;
    QTest::newRow("message default") << false << "default" << 12 << QString() << false;
    QTest::newRow("message mark all") << false << "mark-all-read" << 0 << QString() << true;
}

void TestDesktopNotifier::actions()
{
    QFETCH(bool, isProject);
    QFETCH(QString, action);
    QFETCH(int, opened);
    QFETCH(QString, browsed);
    QFETCH(bool, markedAll);
    const Notifier::Kind kind = isProject ? GToolMessage::ProjectMessage : GToolMessage::PrivateMessage;

    QSignalSpy open(m_notifier.get(), &Notifier::openRequested);
    QSignalSpy browser(m_notifier.get(), &DesktopNotifier::browserRequested);
    QSignalSpy markAll(m_notifier.get(), &Notifier::markAllRequested);
    QSignalSpy token(m_notifier.get(), &DesktopNotifier::activationTokenArrived);
    QVERIFY(announced(isProject ? projects({project(9, "Newest"), project(8, "Older")})
                                : messages({message(12, "Ann", "Lee", "Newest"), message(11, "Bob", "Roe", "Older")}),
                      1));
    m_server->invoke(m_server->calls.first().id, action, QStringLiteral("token-1"));

    // Exactly one of the three request signals must fire per action, whichever row runs.
    QTRY_COMPARE(open.size() + browser.size() + markAll.size(), 1);
    if (opened) {
        QCOMPARE(open.first().at(0).value<Notifier::Kind>(), kind);
        QCOMPARE(open.first().at(1).toInt(), opened);
    }
    if (!browsed.isEmpty())
        QCOMPARE(browser.first().at(0).toString(), browsed);
    if (markedAll)
        QCOMPARE(markAll.first().at(0).value<Notifier::Kind>(), kind);
    // the token came before the action, for the window to be raised with
    QCOMPARE(token.size(), 1);
    QCOMPARE(token.first().at(0).toString(), QStringLiteral("token-1"));
}

// The id ours + 1 was never returned to the notifier, so its action, mark-all-read and close must
// all pass with no signal and no token.
void TestDesktopNotifier::otherProgramsIgnored()
{
    QSignalSpy open(m_notifier.get(), &Notifier::openRequested);
    QSignalSpy markAll(m_notifier.get(), &Notifier::markAllRequested);
    QSignalSpy token(m_notifier.get(), &DesktopNotifier::activationTokenArrived);
    QVERIFY(announced(projects({project(1, "Ours")}), 1));
    const uint ours = m_server->calls.first().id;
    m_server->invoke(ours + 1, QStringLiteral("default"), QStringLiteral("theirs"));
    m_server->invoke(ours + 1, QStringLiteral("mark-all-read"));
    m_server->close(ours + 1);
    // ours, after theirs: when it has come, theirs have been passed over
    m_server->invoke(ours, QStringLiteral("default"));
    QTRY_COMPARE(open.size(), 1);
    QCOMPARE(markAll.size(), 0);
    QCOMPARE(token.size(), 0);
}

// A close from the server for our id clears the stored id to 0 without opening anything. The next
// news then starts a new notification that counts only the new item: 1, not 2.
void TestDesktopNotifier::closingStartsAfresh()
{
    QSignalSpy open(m_notifier.get(), &Notifier::openRequested);
    QVERIFY(announced(projects({project(1, "First")}), 1));
    const uint first = m_server->calls.first().id;
    m_server->close(first);
    QTRY_COMPARE(m_notifier->notificationId(GToolMessage::ProjectMessage), 0u);
    QCOMPARE(open.size(), 0);
    // a new notification for the next news, with only them in it
    QVERIFY(announced(projects({project(2, "Second")}), 2));
    QCOMPARE(m_server->calls[1].replacesId, 0u);
    QCOMPARE(m_server->calls[1].summary, QStringLiteral("New projects: 1"));
}

void TestDesktopNotifier::noActionsWithoutTheCapability()
{
    // With only "body" advertised, the call carries an empty action list, so the bubble has no
    // buttons.
    m_server->capabilities = QStringList{QStringLiteral("body")};
    QVERIFY(announced(projects({project(1, "First")}), 1));
    QCOMPARE(m_server->calls.first().actions, QStringList());
}

void TestDesktopNotifier::fallBack_data()
{
    QTest::addColumn<bool>("serverThere");
    QTest::newRow("no server") << false;
    QTest::newRow("call fails") << true;
}

// Both rows make the news fall back: either the service is gone, or it is there but Notify fails.
void TestDesktopNotifier::fallBack()
{
    QFETCH(bool, serverThere);
    if (!serverThere) {
        m_server->stop();
        QTRY_VERIFY(!m_notifier->serviceAvailable());
    }
    m_server->failNotify = true;
    QSignalSpy undelivered(m_notifier.get(), &DesktopNotifier::undelivered);
    News news = projects({project(4, "Four")});
    news.messages << message(2, "Ann", "Lee", "Hi");
    // said once in the debug output
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no desktop notifications"));
    m_notifier->announce(news);
    // each kind the server did not take comes back, for the pop-ups
    int projectsBack = 0, messagesBack = 0;
    // The kinds may come back in one undelivered emission or in several, so all are summed. The
    // extra 100 ms lets a later emission arrive before the totals are checked.
    QTRY_VERIFY(!undelivered.isEmpty());
    QTest::qWait(100);
    for (const QList<QVariant> &args : undelivered) {
        const News back = args.at(0).value<News>();
        projectsBack += back.projects.size();
        messagesBack += back.messages.size();
    }
    QCOMPARE(projectsBack, 1);
    QCOMPARE(messagesBack, 1);
}

// The style is given as an int: by the row names, 0 is automatic, 1 pop-ups and 2 desktop. Any
// platform name starting with "wayland" counts as Wayland, and an explicit choice ignores both
// platform and tray.
void TestDesktopNotifier::choice_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("desktop");

    // Automatic: the pop-ups only where they can stand in the corner beside a tray
    QTest::newRow("automatic, X11 with tray") << 0 << "xcb" << true << false;
    QTest::newRow("automatic, X11 without tray") << 0 << "xcb" << false << true;
    QTest::newRow("automatic, Wayland with tray") << 0 << "wayland" << true << true;
    QTest::newRow("automatic, Wayland EGL") << 0 << "wayland-egl" << true << true;
    QTest::newRow("pop-ups, Wayland") << 1 << "wayland" << false << false;
    QTest::newRow("desktop, X11 with tray") << 2 << "xcb" << true << true;
}

void TestDesktopNotifier::choice()
{
    QFETCH(int, style);
    QFETCH(QString, platform);
    QFETCH(bool, tray);
    QFETCH(bool, desktop);
    // Platform and tray are passed in, so the rows cover platforms other than the one the test
    // runs on.
    QCOMPARE(NotifierChoice::desktopNotifications(NotifierChoice::Style(style), platform, tray), desktop);
}

// what a dock hears of the launcher entry
class LauncherListener : public QObject
{
    Q_OBJECT

public:
    // Each Update signal's application URI and property map, in arrival order.
    QList<QPair<QString, QVariantMap>> updates;

public slots:
    void update(const QString &app, const QVariantMap &properties) { updates.append({app, properties}); }
};

void TestDesktopNotifier::launcherCount()
{
    LauncherListener dock;
    // A second connection to the same session bus, named "dock", receives the broadcast signal as
    // a dock would; the empty service and path match any sender.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dock"));
    QVERIFY(bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"),
                        &dock, SLOT(update(QString,QVariantMap))));
    LauncherCount count;
    count.publish(3);
    count.publish(3);   // unchanged: not sent again
    count.publish(0);
    // Three publishes with one repeat must give two signals. The wait and second check make sure
    // the repeat was not just late.
    QTRY_COMPARE(dock.updates.size(), 2);
    QTest::qWait(100);
    QCOMPARE(dock.updates.size(), 2);
    QCOMPARE(dock.updates[0].first, QStringLiteral("application://gigbell.desktop"));
    QCOMPARE(dock.updates[0].second.value("count").toLongLong(), 3);
    QCOMPARE(dock.updates[0].second.value("count-visible").toBool(), true);
    // A count of 0 is still sent, with count-visible false so the dock hides the badge.
    QCOMPARE(dock.updates[1].second.value("count").toLongLong(), 0);
    QCOMPARE(dock.updates[1].second.value("count-visible").toBool(), false);
    QDBusConnection::disconnectFromBus(QStringLiteral("dock"));
}

// QTEST_GUILESS_MAIN runs without a GUI application; the notifier only needs D-Bus, and choice()
// gets its platform as an argument.
QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
