// Every way an update cycle can go wrong, as the user sees it in the real
// main window: the cycle ends red, the update can be asked for again, the
// indicator's tool tip says why and when, the tray says the connection is
// lost, and the stored data stay as they were. A good cycle then mends all.

#include "gigcore.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "session.h"
#include "setting.h"
#include "statuswidget.h"
#include "viewtestsupport.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QtTest>

using namespace ViewTest;

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void failedCycleAsTheUserSeesIt_data();
    void failedCycleAsTheUserSeesIt();

private:
    bool runCycleFromWindow();
    QStringList tables() const;
    static bool addColumnWithoutDefault();
    static bool dropAddedColumn();

    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<MainWidget> m_window;
    QString m_site;
};

void TestFaults::initTestCase()
{
    const MarketplaceSizes sizes = MarketplaceFixture::smallSizes();
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());
    m_site = m_fixture->server().site();
    QVERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    m_window = windowAfterFirstCycle();
    QVERIFY(m_window);
}

void TestFaults::init()
{
    GigCore *core = GigCore::instance();
    core->setTransferTimeout(1500);
    core->setRequestDeadline(60000);
    core->setCycleDeadline(60000);
    m_fixture->server().setFault(TestMarketplace::Fault::None, 0);
    qputenv("GIGBELL_SITE", m_site.toLatin1());
    // every row starts from a good cycle: green, authorised
    QVERIFY(runCycleFromWindow());
    QCOMPARE(core->status(), 0);
    QCOMPARE(m_window->connectionStatus()->status(), 0);
    // the tray follows the unread counts, which arrive from their own thread
    QTRY_VERIFY(!m_window->tray()->toolTip().contains("Connection lost"));
}

// the window's own update, as the update icon and the tray action ask for it
bool TestFaults::runCycleFromWindow()
{
    QSignalSpy spy(GigCore::instance(), &GigCore::dataUpdate);
    QMetaObject::invokeMethod(m_window.get(), "updateMainTimer");
    if (!GigCore::instance()->isRunning())
        return false;
    return spy.wait(30000) || !spy.isEmpty();
}

QStringList TestFaults::tables() const
{
    QStringList dumps;
    for (const char *table : {"Projects", "ReadProjects", "Attach", "Contacts", "ConOnFolder", "Messages",
                              "MessageFolder", "Country", "City"})
        dumps << MarketplaceFixture::dump(table);
    return dumps;
}

// Projects as a later version of the file might have it: one more column,
// which nothing here fills
bool TestFaults::addColumnWithoutDefault()
{
    QString schema = MarketplaceFixture::value("select sql from sqlite_master where name = 'Projects'");
    schema.replace(QRegularExpression("^CREATE TABLE \"Projects\""), "CREATE TABLE \"ProjectsNext\"");
    schema.replace(QRegularExpression("\\)\\s*$"), ", \"extra\" TEXT NOT NULL)");
    return exec(schema) && exec("insert into ProjectsNext select *, 'kept' from Projects") && exec("drop table Projects")
        && exec("alter table ProjectsNext rename to Projects");
}

bool TestFaults::dropAddedColumn()
{
    return exec("alter table Projects drop column extra");
}

void TestFaults::failedCycleAsTheUserSeesIt_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");   // the sentence, or its start

    QTest::newRow("http 500") << "http500" << "The server answered with HTTP error 500.";
    QTest::newRow("dropped connection") << "drop" << "The server could not be reached: ";
    QTest::newRow("no answer") << "hang" << "The server did not answer in time.";
    QTest::newRow("dripping reply") << "drip" << "The server did not answer in time.";
    QTest::newRow("server's error") << "err" << QString::fromUtf8("The server reported an error: Сервис временно недоступен");
    QTest::newRow("not xml") << "nonxml" << "The server's answer is not the marketplace's reply.";
    QTest::newRow("empty body") << "empty" << "The server's answer is not the marketplace's reply.";
    QTest::newRow("html page") << "html" << "The server's answer is not the marketplace's reply.";
    QTest::newRow("broken off") << "truncated" << "The server's answer is not the marketplace's reply.";
    QTest::newRow("unknown entity") << "entity" << "The server's answer is not the marketplace's reply.";
    QTest::newRow("mismatched tags") << "mismatched" << "The server's answer is not the marketplace's reply.";
    QTest::newRow("unexpected key") << "badkey" << "The server's answer is not the marketplace's reply.";
    QTest::newRow("over 32 MiB") << "oversize" << "The server's answer is not the marketplace's reply.";
    QTest::newRow("redirect") << "redirect" << "The server sent the request on to 127.0.0.1; it was not followed.";
    QTest::newRow("connection refused") << "refused" << "The server could not be reached: Connection refused.";
    QTest::newRow("wrong password") << "password"
                                    << QString::fromUtf8("The marketplace did not accept the login and password: "
                                                         "Неверный логин или пароль");
    QTest::newRow("database refuses a row") << "schema"
                                            << "The received data could not be saved; the stored data were kept "
                                               "(NOT NULL constraint failed: Projects.extra).";
}

void TestFaults::failedCycleAsTheUserSeesIt()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    GigCore *core = GigCore::instance();
    TestMarketplace &server = m_fixture->server();
    const QDateTime lastSuccess = core->lastSuccessTime();
    QVERIFY(lastSuccess.isValid());

    std::unique_ptr<QTcpServer> closed;
    if (fault == "refused") {
        // a port that was just free: nothing listens there
        closed = std::make_unique<QTcpServer>();
        QVERIFY(closed->listen(QHostAddress::LocalHost));
        const quint16 port = closed->serverPort();
        closed->close();
        qputenv("GIGBELL_SITE", QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());
    } else if (fault == "password") {
        Setting::instance()->setValue("password", "wrong", true);
        Session::instance()->clear();   // the next cycle authenticates
    } else if (fault == "schema") {
        QVERIFY(addColumnWithoutDefault());
        server.addProject(1);
    } else if (fault == "drip") {
        // a byte every 200 ms keeps every request alive: only the cycle's deadline ends it
        server.setDripInterval(200);
        core->setCycleDeadline(3000);
        server.setFault(TestMarketplace::Fault::Drip, -1);
    } else {
        bool known = false;
        server.setFault(TestMarketplace::faultFromName(fault, &known), -1);
        QVERIFY(known);
        if (fault == "redirect")
            server.setRedirectTarget("http://127.0.0.1:9/external/xml/");
    }
    const QStringList before = tables();

    QVERIFY(runCycleFromWindow());
    QCOMPARE(core->status(), 2);
    QVERIFY(!core->isRunning());
    QVERIFY2(core->lastErrorText().startsWith(reason), qPrintable(core->lastErrorText()));
    QCOMPARE(tables(), before);
    QCOMPARE(core->lastSuccessTime(), lastSuccess);

    StatusWidget *indicator = m_window->connectionStatus();
    QCOMPARE(indicator->status(), 2);
    QCOMPARE(indicator->text(), QStringLiteral("Connecting missing"));
    const QString tip = indicator->toolTip();
    QVERIFY2(tip.contains("Last successful update: " + lastSuccess.toString("hh:mm")), qPrintable(tip));
    QVERIFY2(tip.contains(QRegularExpression("Next update: \\d\\d:\\d\\d")), qPrintable(tip));
    QVERIFY2(tip.contains("The last update failed: " + reason), qPrintable(tip));
    QTRY_VERIFY2(m_window->tray()->toolTip().contains("Connection lost"), qPrintable(m_window->tray()->toolTip()));
    QVERIFY(m_window->busyIndicator()->isHidden());

    // mended: the update works again and the next good cycle turns all back
    server.setFault(TestMarketplace::Fault::None, 0);
    qputenv("GIGBELL_SITE", m_site.toLatin1());
    if (fault == "password")
        Setting::instance()->setValue("password", "secret", true);
    if (fault == "schema")
        QVERIFY(dropAddedColumn());
    QVERIFY(runCycleFromWindow());
    QCOMPARE(core->status(), 0);
    QCOMPARE(indicator->status(), 0);
    QVERIFY(!indicator->toolTip().contains("failed"));
    // the tray follows the unread counts, which arrive from their own thread
    QTRY_VERIFY(!m_window->tray()->toolTip().contains("Connection lost"));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
