// The main window's news as desktop notifications: a real cycle against the
// test marketplace, a fake notification server on the test's own session bus
// (the test command starts one). What the bubbles' actions do in the window,
// and the pop-ups taking over when the server fails.

#include "fakenotifications.h"
#include "gigcore.h"
#include "gitempreviewproject.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "notifierchoice.h"
#include "setting.h"
#include "testsupport.h"
#include "ui_mainwindow.h"
#include "viewtestsupport.h"

#include <QSystemTrayIcon>
#include <QtTest>

using namespace ViewTest;

namespace {

const char sectionFive[] = "select distinct ID from Projects where section_type = 5 order by ID desc";

// every section-5 project new and every inbox message unread
void setNews()
{
    exec(QStringLiteral("update ReadProjects set StatusShow = 1"));
    exec(QStringLiteral("update ReadProjects set StatusShow = 0, StatusRead = 0 where id_prj in (%1)").arg(sectionFive));
    exec(QStringLiteral("update Messages set statusRead = 0"));
    exec(QStringLiteral("delete from AnnouncedMessages"));
}

} // namespace

class TestDesktopNews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void newsGoToTheDesktop();
    void automaticFollowsThePlatform();
    void defaultOpensTheProject();
    void popUpsWhenTheServerFails();
    // last: it leaves no message news
    void markAllRead();

private:
    // a cycle's news announced; true once the server has `calls` notifications
    bool announced(int calls);

    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<FakeNotifications> m_server;
    std::unique_ptr<MainWidget> m_window;
};

void TestDesktopNews::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under a session bus of the test's own");
    m_server = std::make_unique<FakeNotifications>();
    QVERIFY(m_server->start());
    MarketplaceSizes sizes;
    sizes.projectsPerSection = 5;
    sizes.folders = 1;
    sizes.contactsPerFolder = 4;
    sizes.newMessages = 3;
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());
    Setting::instance()->setValue(QLatin1String(NotifierChoice::styleKey), int(NotifierChoice::Desktop), false);
    m_window = windowAfterFirstCycle();
    QVERIFY(m_window);
}

void TestDesktopNews::init()
{
    Setting::instance()->setValue(QStringLiteral("pop_window"), true, false);
    m_server->failNotify = false;
    m_window->hide();
}

bool TestDesktopNews::announced(int calls)
{
    setNews();
    QMetaObject::invokeMethod(m_window.get(), "dataUpdate");
    QDeadlineTimer deadline(5000);
    while (m_server->calls.size() < calls && !deadline.hasExpired())
        QTest::qWait(10);
    // and the window has the server's answers
    QTest::qWait(100);
    return m_server->calls.size() == calls;
}

void TestDesktopNews::newsGoToTheDesktop()
{
    // the first cycle's news went to the server: projects and messages
    QTRY_COMPARE(m_server->calls.size(), 2);
    QStringList summaries{m_server->calls[0].summary, m_server->calls[1].summary};
    summaries.sort();
    QVERIFY2(summaries.last().startsWith("New projects: 5"), qPrintable(summaries.join('|')));
    QVERIFY(!m_window->projectPopUp()->isVisible());
    QVERIFY(!m_window->messagePopUp()->isVisible());
    // what was announced is not announced again
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select count(*) from ReadProjects where StatusShow = 0 and id_prj in (%1)")
                                           .arg(sectionFive)),
             QStringLiteral("0"));
}

void TestDesktopNews::automaticFollowsThePlatform()
{
    // under Wayland (the test is run there too) or without a tray: the desktop's
    // notifications; on X11 with a tray: the pop-ups
    const bool desktop = QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        || !QSystemTrayIcon::isSystemTrayAvailable();
    qInfo() << "platform" << QGuiApplication::platformName() << "desktop notifications" << desktop;
    Setting::instance()->setValue(QLatin1String(NotifierChoice::styleKey), int(NotifierChoice::Automatic), false);
    const int calls = m_server->calls.size();
    setNews();
    QMetaObject::invokeMethod(m_window.get(), "dataUpdate");
    if (desktop) {
        QTRY_COMPARE(m_server->calls.size(), calls + 2);
        QVERIFY(!m_window->projectPopUp()->isVisible());
    } else {
        QTRY_VERIFY(m_window->projectPopUp()->isVisible());
        QCOMPARE(m_server->calls.size(), calls);
    }
    Setting::instance()->setValue(QLatin1String(NotifierChoice::styleKey), int(NotifierChoice::Desktop), false);
}

void TestDesktopNews::defaultOpensTheProject()
{
    const int calls = m_server->calls.size();
    QVERIFY(announced(calls + 2));
    FakeNotifications::Call projects;
    for (const FakeNotifications::Call &call : m_server->calls.mid(calls)) {
        if (call.summary.startsWith("New projects"))
            projects = call;
    }
    QVERIFY(projects.id);
    m_server->invoke(projects.id, QStringLiteral("default"));
    // the newest project, in the window
    QTRY_VERIFY(m_window->isVisible());
    QCOMPARE(m_window->view(), GTopMenu::Projects);
    QTRY_VERIFY(shownPreview(*m_window));
    QCOMPARE(shownPreview(*m_window)->id(), numbers(sectionFive).first());
    // what the window drew, where the compositor gives no screenshot
    const QString shots = qEnvironmentVariable("GIGBELL_TEST_SHOTS");
    if (!shots.isEmpty()) {
        QTest::qWait(300);
        QVERIFY(m_window->grab().save(shots + QStringLiteral("/desktopnews-%1.png").arg(QGuiApplication::platformName())));
    }
}

void TestDesktopNews::markAllRead()
{
    const int calls = m_server->calls.size();
    QVERIFY(announced(calls + 2));
    FakeNotifications::Call messages;
    for (const FakeNotifications::Call &call : m_server->calls.mid(calls)) {
        if (call.hints.value("category").toString() == QLatin1String("im.received"))
            messages = call;
    }
    QVERIFY(messages.id);
    QVERIFY(numbers("select id from Messages where statusRead = 0").size() > 0);
    m_server->invoke(messages.id, QStringLiteral("mark-all-read"));
    QTRY_COMPARE(numbers("select id from Messages m, ConOnFolder c where c.id_cont = m.cont_id and c.id_folder = -7 "
                         "and m.statusRead = 0 and c.i_last_read < c.his_last_post").size(), 0);
    // the projects are not touched
    QVERIFY(MarketplaceFixture::value("select count(*) from ReadProjects where StatusRead = 0") != QLatin1String("0"));
}

void TestDesktopNews::popUpsWhenTheServerFails()
{
    m_server->failNotify = true;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no desktop notifications"));
    setNews();
    QMetaObject::invokeMethod(m_window.get(), "dataUpdate");
    QTRY_VERIFY(m_window->projectPopUp()->isVisible());
    QTRY_VERIFY(m_window->messagePopUp()->isVisible());
    QCOMPARE(m_window->projectPopUp()->items().value(0).id, numbers(sectionFive).first());
}

QTEST_MAIN(TestDesktopNews)
#include "tst_desktopnews.moc"
