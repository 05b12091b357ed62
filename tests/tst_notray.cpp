// The main window on a desktop without a system tray: it must stay
// reachable. The test runs on an X display of its own, first without a tray
// host, then with one.

#include "mainwidget.h"
#include "marketplacefixture.h"
#include "setting.h"
#include "trayhostwatcher.h"
#include "viewtestsupport.h"

#include <QMessageBox>
#include <QAbstractButton>
#include <QProcess>
#include <QtTest>

namespace {

QProcess *display = nullptr;

// a private Xvfb without a tray host; returns the display name
QString startDisplay()
{
    for (int n = 200; n < 260; ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        display = new QProcess;
        display->start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                                                 QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        for (int i = 0; i < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); ++i)
            QThread::msleep(50);
        return QStringLiteral(":%1").arg(n);
    }
    return QString();
}

} // namespace

class TestNoTray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void minimiseKeepsWindowReachable();
    void closeAsksWhetherToQuit();
    void trayArrivingRestoresTrayLife();

private:
    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<MainWidget> m_window;
    QProcess m_tray;
};

void TestNoTray::initTestCase()
{
    m_fixture = std::make_unique<MarketplaceFixture>();
    QVERIFY(m_fixture->isReady());
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    Setting::instance()->setValue("first_close", false, false);
    Setting::instance()->setValue("minimize_tray", true, false);
    m_window = std::make_unique<MainWidget>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // without a tray a slow look at it runs, as the fallback
    QVERIFY(m_window->trayHostWatcher()->slowCheck()->isActive());
}

void TestNoTray::cleanupTestCase()
{
    m_window.reset();
    m_tray.kill();
    m_tray.waitForFinished();
}

void TestNoTray::minimiseKeepsWindowReachable()
{
    m_window->showMinimized();
    QTest::qWait(300);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->isMinimized());
    m_window->showNormal();
}

void TestNoTray::closeAsksWhetherToQuit()
{
    ViewTest::BoxAnswer no(QMessageBox::No);
    QVERIFY(!m_window->close());
    QCOMPARE(no.texts, QStringList{"Quit Gigbell?"});
    QVERIFY(m_window->isVisible());
}

void TestNoTray::trayArrivingRestoresTrayLife()
{
    // the tray host is followed through the desktop's announcements alone
    TrayHostWatcher *watcher = m_window->trayHostWatcher();
    watcher->slowCheck()->stop();
    QSignalSpy announced(watcher, &TrayHostWatcher::changed);
    m_tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"),
                                            QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                                            QStringLiteral("--width"), QStringLiteral("100")});
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!announced.isEmpty(), 10000);
    QTest::qWait(100);  // the window takes the news from its event queue
    QVERIFY(!watcher->slowCheck()->isActive());
    ViewTest::BoxAnswer none(QMessageBox::Yes);
    QVERIFY(!m_window->close());
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(none.texts.isEmpty());

    // the tray host goes away with the window in it: the window comes back
    m_tray.kill();
    m_tray.waitForFinished();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isVisible(), 10000);
    // no tray again: the slow look is back as the fallback
    QVERIFY(watcher->slowCheck()->isActive());
}

int main(int argc, char **argv)
{
    const QString name = startDisplay();
    if (name.isEmpty())
        return 1;
    qputenv("DISPLAY", name.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        TestNoTray test;
        result = QTest::qExec(&test, argc, argv);
    }
    display->terminate();
    display->waitForFinished();
    delete display;
    return result;
}

#include "tst_notray.moc"
