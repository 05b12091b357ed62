// The main window with its tray, header, status bar and update timer, driven
// with real clicks under a display with a tray host, against the test
// marketplace.

#include "about.h"
#include "filter.h"
#include "filterbutton.h"
#include "gbuttonrect.h"
#include "gigcore.h"
#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "session.h"
#include "setting.h"
#include "settingwidget.h"
#include "statuswidget.h"
#include "ui_mainwindow.h"
#include "viewtestsupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace ViewTest;

// Qt Test runs these slots in the order they are declared here, against the one fixture and window
// built in initTestCase; the cases share the Setting, Session and GigCore singletons, so several
// of them put back the values they change, and firstCloseAnsweredNoQuits must stay last because it
// runs the application's event loop until the program quits.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void statusWidgetStates();
    void rectButton();
    void aboutBox();
    void headerFromSession_data();
    void headerFromSession();
    void headerPillsFit_data();
    void headerPillsFit();
    void firstCloseAskedOnce();
    void closeAndMinimiseHideToTray();
    void trayIconDoubleClickToggles();
    void noticeSwitchesPopUpsAndSound();
    void updateRefusedWhileBusyOrDisabled();
    void clicksDuringASlowCycleStartNoOther();
    void trayUpdateAndSettingsLeaveTheWindowHidden();
    void storedFilterAppliedAtStart();
    void storedListAppearsAfterStart_data();
    void storedListAppearsAfterStart();
    void intervalOfEveryChoice_data();
    void intervalOfEveryChoice();
    void indicatorAcrossFailingAndGoodCycles();
    void linksOfHeaderAndTray_data();
    void linksOfHeaderAndTray();
    void firstCloseAnsweredNoQuits();

private:
    // Returns true once GigCore emits dataUpdate; the spy is made on entry, so only a cycle that
    // ends after the call counts, and a signal the spy recorded is still accepted when wait()
    // reports a timeout.
    bool waitForCycle(int timeoutMs = 20000);
    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<MainWidget> m_window;
};

bool TestMainWindow::waitForCycle(int timeoutMs)
{
    QSignalSpy spy(GigCore::instance(), &GigCore::dataUpdate);
    return spy.wait(timeoutMs) || spy.count() > 0;
}

void TestMainWindow::initTestCase()
{
    // The small fixture keeps each cycle short, since many cases below wait for whole update
    // cycles.
    const MarketplaceSizes sizes = MarketplaceFixture::smallSizes();
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());
    // The tray cases need a tray host; without one initTestCase fails and Qt Test runs none of the
    // other cases.
    QVERIFY(QSystemTrayIcon::isSystemTrayAvailable());

    // a stored account: the window starts the first cycle by itself
    m_window = windowAfterFirstCycle();
    QVERIFY(m_window);
    // Status 0 is the connected state ("Connect" in statusWidgetStates), so the first cycle
    // against the fixture succeeded.
    QCOMPARE(m_window->connectionStatus()->status(), 0);
    QVERIFY(m_window->busyIndicator()->isHidden());
    QVERIFY(m_window->tray()->isVisible());
}

// Qt Test calls this after every case and every data row, so each one starts with the window
// hidden; the short wait lets the hide be processed first.
void TestMainWindow::cleanup()
{
    m_window->hide();
    QTest::qWait(50);
}

void TestMainWindow::statusWidgetStates()
{
    // A StatusWidget built on its own starts in state 2, with the red indicator whose stylesheet
    // is kept to compare against below.
    StatusWidget status;
    QCOMPARE(status.status(), 2);
    QCOMPARE(status.text(), QStringLiteral("Connecting missing"));
    const QString red = status.findChild<QLabel *>("lbIndicator")->styleSheet();
    QVERIFY(red.contains("#ce5f5f"));

    status.setStatus(5);  // not a state: nothing visible changes
    QCOMPARE(status.text(), QStringLiteral("Connecting missing"));
    QCOMPARE(status.findChild<QLabel *>("lbIndicator")->styleSheet(), red);

    // Maps each of the three known states to its text; the loop also shows that leaving state 2
    // and coming back works after the ignored value 5.
    const QList<QPair<int, QString>> states = {{0, "Connect"}, {1, "Connecting"}, {2, "Connecting missing"}};
    for (const auto &state : states) {
        status.setStatus(state.first);
        QCOMPARE(status.text(), state.second);
    }
}

void TestMainWindow::rectButton()
{
    QWidget holder;
    auto *layout = new QHBoxLayout(&holder);
    auto *button = new GButtonRect(&holder);
    layout->addWidget(button);
    button->setText("Mark all");
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    // The button is built from two child labels; the icon label stays hidden until a pixmap is
    // set.
    auto *icon = button->findChild<QLabel *>("lbIcon");
    auto *text = button->findChild<QLabel *>("lbText");
    QVERIFY(!icon->isVisible());
    QCOMPARE(text->text(), QStringLiteral("Mark all"));

    button->setPixmap(QPixmap(":/image/image/back.png"));
    // QTRY waits because the layout places the icon only after later events are processed; once
    // placed, the icon sits wholly left of the text.
    QTRY_VERIFY(icon->isVisible());
    QTRY_VERIFY(icon->geometry().right() < text->geometry().left());

    QSignalSpy clicked(button, &GButtonRect::clicked);
    click(button);
    QCOMPARE(clicked.count(), 1);
}

void TestMainWindow::aboutBox()
{
    // UrlCatcher records the URLs the code asks to open, so the click opens nothing and the test
    // can compare the link.
    UrlCatcher catcher;
    About about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.findChild<QLabel *>("lbVersion")->text(), QStringLiteral("Gigbell v. 3.0.4"));
    QCOMPARE(about.width(), 300);

    click(about.findChild<QLabel *>("lbCopirating"));
    QCOMPARE(catcher.urls, QStringList{"http://" + m_fixture->server().site() + "/"});

    click(about.findChild<QPushButton *>("pbOk"));
    QTRY_VERIFY(!about.isVisible());
}

void TestMainWindow::headerFromSession_data()
{
    QTest::addColumn<QString>("sum");
    QTest::addColumn<int>("escrow");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("escrowAction");

    // An empty sum and "0" both show as "0,00 CRD", and with no deals the tray entry reads just
    // "GRT"; with sum "1520.50" and 3 deals it reads "1520.50 CRD" and "3 GRT".
    QTest::newRow("no balance") << QString() << 0 << "0,00 CRD" << "GRT";
    QTest::newRow("zero") << "0" << 0 << "0,00 CRD" << "GRT";
    QTest::newRow("balance and deals") << "1520.50" << 3 << "1520.50 CRD" << "3 GRT";
}

void TestMainWindow::headerFromSession()
{
    QFETCH(QString, sum);
    QFETCH(int, escrow);
    QFETCH(QString, balance);
    QFETCH(QString, escrowAction);

    SessionData data = Session::instance()->data();
    const SessionData before = data;
    data.login = QStringLiteral("petrov");
    data.sum = sum;
    data.grt_count = escrow;
    Session::instance()->setData(data);
    // Calls the window's dataUpdate by name, as a finished cycle would, so header and tray are
    // refreshed from the session set just above.
    QMetaObject::invokeMethod(m_window.get(), "dataUpdate");  // as at the end of a cycle

    Ui::MainWindow *form = m_window->form();
    QCOMPARE(form->lbLogin->text(), QStringLiteral("petrov"));
    QCOMPARE(form->lbBalance->text(), balance);
    QCOMPARE(trayAction(*m_window, "actBill")->text(), balance);
    QCOMPARE(trayAction(*m_window, "actGRT")->text(), escrowAction);
    // The deal count badge is hidden exactly when the count is zero, and otherwise shows the
    // number.
    QCOMPARE(form->lbCountGRT->isHidden(), escrow == 0);
    if (escrow)
        QCOMPARE(form->lbCountGRT->text(), QString::number(escrow));
    // Puts back the session data so later cases see the fixture's own login and balance.
    Session::instance()->setData(before);
}

// Every pill of the header is as wide as its text needs, in the order of the
// form and inside the row: a least width from the form never cuts a text (it
// cut "Settings" in Russian with the stand-in font, at 1x and 2x; the test
// also runs at twice the scale).
void TestMainWindow::headerPillsFit_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("statistic");

    QTest::newRow("source texts") << "petrov" << "Settings" << "Exit" << "Statistic";
    QTest::newRow("Russian texts") << "ivanov" << QStringLiteral("Настройки") << QStringLiteral("Выход")
                                   << QStringLiteral("Статистика");
    QTest::newRow("long login, long words") << "konstantin.konstantinopolsky" << QStringLiteral("Настройки программы")
                                            << QStringLiteral("Выйти из программы") << QStringLiteral("Статистика");
}

void TestMainWindow::headerPillsFit()
{
    QFETCH(QString, login);
    QFETCH(QString, settings);
    QFETCH(QString, exit);
    QFETCH(QString, statistic);

    // The window has to be shown for its layout to give the pills real widths.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    Ui::MainWindow *form = m_window->form();
    const QStringList before{form->lbLogin->text(), form->lbSettings->text(), form->lbExit->text(), form->lbStatistic->text()};
    form->lbLogin->setText(login);
    form->lbSettings->setText(settings);
    form->lbExit->setText(exit);
    form->lbStatistic->setText(statistic);

    // The header pills in their left-to-right order; the loops below check each one against the
    // one before it.
    const QList<QWidget *> row{form->lbLogo, form->lbLogin, form->widget_balance, form->widget_GRT,
                               form->widget_statistic, form->frame_settings, form->lbExit};
    // Each pill has to be at least as wide as its size hint; lbSettings is checked on its own
    // because it sits inside frame_settings.
    const auto fits = [&row, form] {
        for (QWidget *pill : row) {
            if (pill->width() < pill->sizeHint().width())
                return false;
        }
        return form->lbSettings->width() >= form->lbSettings->sizeHint().width();
    };
    // QTRY because the layout takes in the new texts only once the posted layout events run.
    QTRY_VERIFY(fits());
    // the form's least widths still hold for short texts
    QVERIFY(form->lbLogin->width() >= 90 && form->frame_settings->width() >= 90 && form->lbExit->width() >= 50);
    // Each pill starts right of where the one before it ends, so none overlap; QVERIFY2 names the
    // pill that fails.
    for (int i = 1; i < row.size(); ++i)
        QVERIFY2(row.at(i)->geometry().left() > row.at(i - 1)->geometry().right(), qPrintable(row.at(i)->objectName()));
    // The last pill ends inside the header row, and the row is no wider than the window.
    QVERIFY(row.last()->geometry().right() < form->widget->width());
    QVERIFY(form->widget->width() <= m_window->width());

    // The original texts go back so later cases see the header as the form built it.
    form->lbLogin->setText(before.at(0));
    form->lbSettings->setText(before.at(1));
    form->lbExit->setText(before.at(2));
    form->lbStatistic->setText(before.at(3));
}

void TestMainWindow::firstCloseAskedOnce()
{
    Setting *setting = Setting::instance();
    setting->setValue("first_close", true, false);
    setting->setValue("minimize_tray", true, false);

    // "Yes": the window goes to the tray and the answer is kept
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    {
        // BoxAnswer answers the question box with Yes and records its texts; the braces end its
        // life before the next step.
        BoxAnswer yes(QMessageBox::Yes);
        // QWidget::close() returns false when the close event is ignored, which is how hiding to
        // the tray shows here.
        QVERIFY(!m_window->close());
        QCOMPARE(yes.texts, QStringList{"When closing the Minimize to tray?"});
    }
    QTRY_VERIFY(!m_window->isVisible());
    // The Yes answer clears the first-close question and keeps minimize_tray on.
    QCOMPARE(setting->getValue("first_close", false).toBool(), false);
    QCOMPARE(setting->getValue("minimize_tray", false).toBool(), true);

    // never asked again
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    {
        BoxAnswer none(QMessageBox::Yes);
        QVERIFY(!m_window->close());
        // The wait gives a question box time to appear; none does, so nothing is recorded.
        QTest::qWait(100);
        QVERIFY(none.texts.isEmpty());
    }

}

void TestMainWindow::closeAndMinimiseHideToTray()
{
    // With the first-close question already answered and minimize_tray on, both closing and
    // minimizing only hide the window.
    Setting::instance()->setValue("first_close", false, false);
    Setting::instance()->setValue("minimize_tray", true, false);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(!m_window->close());
    QTRY_VERIFY(!m_window->isVisible());

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->showMinimized();
    QTRY_VERIFY(!m_window->isVisible());

    // "Show" in the tray menu brings it back in its normal state
    QVERIFY(clickTrayAction(m_window->menu(), trayAction(*m_window, "actShow")));
    QTRY_VERIFY(m_window->isVisible());
    // The tray's Show brings the window back in its normal state, not minimized.
    QVERIFY(!m_window->isMinimized());
}

void TestMainWindow::trayIconDoubleClickToggles()
{
    QSystemTrayIcon *tray = m_window->tray();
    // The signal is emitted directly instead of clicking the icon; the window starts hidden
    // because cleanup hid it, so the first double click shows it.
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    QTRY_VERIFY(m_window->isVisible());
    emit tray->activated(QSystemTrayIcon::Trigger);  // a single click does nothing
    // A single click should change nothing, so the test waits a while and then checks the window
    // is still shown.
    QTest::qWait(100);
    QVERIFY(m_window->isVisible());
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    QTRY_VERIFY(!m_window->isVisible());
    emit tray->activated(QSystemTrayIcon::Trigger);
    QTest::qWait(100);
    QVERIFY(!m_window->isVisible());
}

void TestMainWindow::noticeSwitchesPopUpsAndSound()
{
    Setting *setting = Setting::instance();
    QAction *notice = trayAction(*m_window, "actDisableNotice");
    QCOMPARE(notice->text(), QStringLiteral("Disable notice"));  // "pop_window" is on by default

    // One tray entry switches both pop_window and sound_notification, and its text names the
    // action it will take next.
    QVERIFY(clickTrayAction(m_window->menu(), notice));
    QCOMPARE(setting->getValue("pop_window", false).toBool(), false);
    QCOMPARE(setting->getValue("sound_notification", false).toBool(), false);
    QCOMPARE(notice->text(), QStringLiteral("Enable notice"));

    // Showing and hiding the window leaves the text as the setting now has it.
    m_window->show();
    m_window->hide();
    QCOMPARE(notice->text(), QStringLiteral("Enable notice"));

    QVERIFY(clickTrayAction(m_window->menu(), notice));
    QCOMPARE(setting->getValue("pop_window", false).toBool(), true);
    QCOMPARE(setting->getValue("sound_notification", false).toBool(), true);
    QCOMPARE(notice->text(), QStringLiteral("Disable notice"));
}

void TestMainWindow::updateRefusedWhileBusyOrDisabled()
{
    TestMarketplace &server = m_fixture->server();
    server.clearRequestLog();
    QLabel *busy = m_window->busyIndicator();

    // updates switched off in the settings
    Setting::instance()->setValue("enable_update", "false", false);
    // With enable_update stored as the text "false", the tray's update entry sends no request to
    // the server and shows no busy indicator.
    QVERIFY(clickTrayAction(m_window->menu(), trayAction(*m_window, "actUpdateData")));
    QTest::qWait(300);
    QVERIFY(server.callLog().isEmpty());
    QVERIFY(busy->isHidden());
    Setting::instance()->setValue("enable_update", true, false);

    // "Update data" twice quickly: one cycle
    QSignalSpy cycles(GigCore::instance(), &GigCore::dataUpdate);
    QVERIFY(clickTrayAction(m_window->menu(), trayAction(*m_window, "actUpdateData")));
    // The busy indicator shows at once when the cycle starts; the update icon click that follows,
    // while it is busy, starts no second cycle.
    QVERIFY(!busy->isHidden());
    click(m_window->updateIcon());
    QVERIFY(cycles.wait(20000));
    // The extra wait after the first dataUpdate gives a second cycle time to show up in the count.
    QTest::qWait(300);
    QCOMPARE(cycles.count(), 1);
    QVERIFY(busy->isHidden());
}

void TestMainWindow::intervalOfEveryChoice_data()
{
    QTest::addColumn<QString>("verifyTime");
    QTest::addColumn<int>("interval");

    // Each verify_time choice sets the timer interval in milliseconds, for example "0" gives 3 *
    // 3600 * 1000 = 10800000; the value "4" stops the timer.
    QTest::newRow("every 3 hours") << "0" << 10800000;
    QTest::newRow("every hour") << "1" << 3600000;
    QTest::newRow("every 30 minutes") << "2" << 1800000;
    QTest::newRow("every 5 minutes") << "3" << 300000;
    QTest::newRow("not a choice") << "4" << 0;
}

void TestMainWindow::intervalOfEveryChoice()
{
    QFETCH(QString, verifyTime);
    QFETCH(int, interval);

    Setting::instance()->setValue("verify_time", verifyTime, false);
    // the settings dialog's save reaches the window through update_data()
    emit Setting::instance()->update_data();
    // The cycle that update_data starts is awaited before the timer is read.
    QVERIFY(waitForCycle());
    QCOMPARE(m_window->updateTimer()->isActive(), interval != 0);
    if (interval)
        QCOMPARE(m_window->updateTimer()->interval(), interval);
    // Puts back choice "1", the hourly update, for the cases that follow.
    Setting::instance()->setValue("verify_time", "1", false);
}

void TestMainWindow::indicatorAcrossFailingAndGoodCycles()
{
    StatusWidget *status = m_window->connectionStatus();
    TestMarketplace &server = m_fixture->server();

    // With the server answering 500, the cycle ends in state 2 and the busy indicator is hidden
    // again.
    server.setFault(TestMarketplace::Fault::Http500);
    m_window->updateMainTimer();
    QVERIFY(waitForCycle());
    QCOMPARE(status->status(), 2);
    QCOMPARE(status->text(), QStringLiteral("Connecting missing"));
    QVERIFY(m_window->busyIndicator()->isHidden());

    server.setFault(TestMarketplace::Fault::None);
    m_window->updateMainTimer();
    // updateMainTimer starts the cycle at once, so the yellow state 1 can be read before waiting
    // for it to end.
    QCOMPARE(status->status(), 1);  // yellow while the cycle runs
    QVERIFY(waitForCycle());
    QCOMPARE(status->status(), 0);
    QCOMPARE(status->text(), QStringLiteral("Connect"));
}

void TestMainWindow::linksOfHeaderAndTray_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("path");

    // Names that start with "act" are tray entries and are clicked in the tray menu; the others
    // are header widgets clicked directly.
    QTest::newRow("logo") << "lbLogo" << "/";
    QTest::newRow("login") << "lbLogin" << "/users/ivanov";
    QTest::newRow("balance") << "widget_balance" << "/bill/";
    QTest::newRow("statistic") << "widget_statistic" << "/promotion/";
    QTest::newRow("escrow") << "widget_GRT" << "/norisk2/";
    QTest::newRow("escrow label") << "lbGRT" << "/norisk2/";
    QTest::newRow("tray bill") << "actBill" << "/bill/";
    QTest::newRow("tray escrow") << "actGRT" << "/norisk2/";
}

void TestMainWindow::linksOfHeaderAndTray()
{
    QFETCH(QString, object);
    QFETCH(QString, path);

    UrlCatcher catcher;
    // the session's login differs: the link uses the stored one
    SessionData data = Session::instance()->data();
    data.login = QStringLiteral("someone-else");
    Session::instance()->setData(data);

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    if (object.startsWith("act")) {
        QVERIFY(clickTrayAction(m_window->menu(), trayAction(*m_window, object.toLatin1())));
    } else {
        auto *widget = m_window->findChild<QWidget *>(object);
        QVERIFY(widget);
        click(widget);
    }
    // The link is the fixture server's site followed by the path of the row.
    QCOMPARE(catcher.urls, QStringList{"http://" + m_fixture->server().site() + path});
}

void TestMainWindow::clicksDuringASlowCycleStartNoOther()
{
    TestMarketplace &server = m_fixture->server();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(waitForList(*m_window));
    server.clearRequestLog();
    // Each answer from the server is delayed, so the cycle is still running while the clicks below
    // arrive.
    server.setDelay(700);
    QSignalSpy cycles(GigCore::instance(), &GigCore::dataUpdate);

    click(m_window->updateIcon());
    QVERIFY(GigCore::instance()->isRunning());
    QVERIFY(!m_window->busyIndicator()->isHidden());
    // the user looks at another section meanwhile: its list is built while
    // the cycle runs, and the busy indicator stays
    click(m_window->form()->gleftmenu->items.at(1));
    QVERIFY(waitForList(*m_window));
    QVERIFY(GigCore::instance()->isRunning());
    QVERIFY(!m_window->busyIndicator()->isHidden());
    // more clicks on the update icon, the timer's tick, the tray's "Update data"
    for (int i = 0; i < 3; ++i) {
        click(m_window->updateIcon());
        QTest::qWait(50);
    }
    // The timer tick and the tray's Update data are refused like the icon clicks while the cycle
    // runs.
    m_window->updateMainTimer();
    QVERIFY(clickTrayAction(m_window->menu(), trayAction(*m_window, "actUpdateData")));

    QVERIFY(cycles.wait(30000));
    QTest::qWait(2000);  // a second cycle would have run by now
    server.setDelay(0);
    QCOMPARE(cycles.count(), 1);
    QCOMPARE(GigCore::instance()->status(), 0);
    QVERIFY(!GigCore::instance()->isRunning());
    QVERIFY(m_window->busyIndicator()->isHidden());
    // The requests of the one cycle are kept; the next cycle has to send exactly the same calls.
    const QStringList calls = server.callLog();
    QVERIFY(!calls.isEmpty());

    // the next click starts the next cycle, which asks what the one before did
    server.clearRequestLog();
    click(m_window->updateIcon());
    QVERIFY(cycles.wait(20000));
    QCOMPARE(cycles.count(), 2);
    QCOMPARE(server.callLog(), calls);

    // a cycle the window did not start (the filter dialog's save starts its
    // own): clicks meanwhile start no other either
    server.clearRequestLog();
    server.setDelay(700);
    // GigCore is started directly, without the window; the spy counts the cycles since it was
    // made, so three have run by the end.
    GigCore::instance()->update();
    for (int i = 0; i < 3; ++i) {
        click(m_window->updateIcon());
        QTest::qWait(50);
    }
    QVERIFY(cycles.wait(30000));
    QTest::qWait(2000);
    server.setDelay(0);
    QCOMPARE(cycles.count(), 3);
    QCOMPARE(server.callLog(), calls);
}

void TestMainWindow::trayUpdateAndSettingsLeaveTheWindowHidden()
{
    m_window->hide();
    QVERIFY(!m_window->isVisible());

    // The tray's update runs a whole cycle with the window hidden and leaves it hidden.
    QSignalSpy cycles(GigCore::instance(), &GigCore::dataUpdate);
    QVERIFY(clickTrayAction(m_window->menu(), trayAction(*m_window, "actUpdateData")));
    QVERIFY(cycles.wait(20000));
    QVERIFY(!m_window->isVisible());

    // the settings dialog comes up by itself; it is closed unsaved (after a
    // first start that was saved: cancelling does not end the program)
    Setting::instance()->setValue("first_start", false, false);
    // The factory lets the tray's Settings entry open a real SettingWidget.
    Setting::setDialogFactory([]() -> QDialog * { return new SettingWidget; });
    bool dialogSeen = false;
    QTimer closer;
    // The modal dialog runs its own event loop, so this timer, polling every 50 ms, is what finds
    // the dialog and rejects it.
    connect(&closer, &QTimer::timeout, this, [&dialogSeen] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogSeen = true;
            dialog->reject();
        }
    });
    closer.start(50);
    QVERIFY(clickTrayAction(m_window->menu(), trayAction(*m_window, "actSetting")));
    QTRY_VERIFY(dialogSeen);
    closer.stop();
    QTest::qWait(100);
    QVERIFY(!m_window->isVisible());
    // Removes the factory and puts first_start back so later cases are unaffected.
    Setting::setDialogFactory(nullptr);
    Setting::instance()->setValue("first_start", true, false);
}

void TestMainWindow::storedFilterAppliedAtStart()
{
    TestMarketplace &server = m_fixture->server();
    Setting::instance()->setValue("filter_on", true, false);
    // The stored filter says on while the filter store is off, the state a newly started program
    // is in.
    Filter::instance()->setOn(false);  // as a program just started has it
    server.clearRequestLog();
    {
        QSignalSpy cycles(GigCore::instance(), &GigCore::dataUpdate);
        // Building the window reads the stored filter state at once; the checks that follow run
        // before any event is processed.
        MainWidget restarted;
        // the switch and the filter store agree at once, and taking the
        // stored state started no cycle
        QVERIFY(Filter::instance()->isOn());
        QCOMPARE(restarted.form()->gleftmenu->filterButton()->type(), GFilterButton::FilterOn);
        QVERIFY(!GigCore::instance()->isRunning());
        QVERIFY(server.callLog().isEmpty());

        // the start's own first cycle asks for filtered projects
        QVERIFY(cycles.wait(20000));
        QCOMPARE(cycles.count(), 1);
        bool filtered = false;
        // The first cycle is filtered if any getProjects request carries the cost_from parameter.
        for (const QByteArray &request : server.requestLog())
            filtered = filtered || (request.contains("getProjects") && request.contains("cost_from"));
        QVERIFY(filtered);
    }
    // Both the setting and the filter store go back to off after the restarted window is destroyed
    // at the end of the braces.
    Setting::instance()->setValue("filter_on", false, false);
    Filter::instance()->setOn(false);
}

void TestMainWindow::storedListAppearsAfterStart_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("window shown") << true;
    QTest::newRow("in the tray") << false;
}

// the list comes a frame after the window's first paint, without a click
void TestMainWindow::storedListAppearsAfterStart()
{
    QFETCH(bool, shown);
    // The spy is made before the window, so a cycle that ends during the waits below is still
    // counted.
    QSignalSpy cycles(GigCore::instance(), &GigCore::dataUpdate);
    {
        MainWidget restarted;
        if (shown) {
            restarted.show();
            QVERIFY(QTest::qWaitForWindowExposed(&restarted));
        }
        // The stored list is built with no click, whether the window is shown or stays in the
        // tray; the second wait sees the build finish.
        QTRY_VERIFY_WITH_TIMEOUT(!ViewTest::projectCards(restarted).isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!restarted.isBuildingList(), 10000);
        // the start's own cycle ends before the window goes
        QVERIFY(cycles.wait(20000) || cycles.count() > 0);
    }
}

// Last: the program's event loop ends here, and with it the core's threads.
void TestMainWindow::firstCloseAnsweredNoQuits()
{
    Setting *setting = Setting::instance();
    // The first-close question is asked again, as in firstCloseAskedOnce, but answered No this
    // time.
    setting->setValue("first_close", true, false);
    setting->setValue("minimize_tray", true, false);
    // "No" quits at once and is stored for the next start
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    BoxAnswer no(QMessageBox::No);
    // The close is queued so that it runs inside the event loop that exec() starts just below.
    QTimer::singleShot(0, m_window.get(), [this] { m_window->close(); });
    // the program's event loop ends with status 0
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(no.texts, QStringList{"When closing the Minimize to tray?"});
    // The No answer clears the question and turns minimize_tray off, so the next start quits on
    // close.
    QCOMPARE(setting->getValue("first_close", false).toBool(), false);
    QCOMPARE(setting->getValue("minimize_tray", false).toBool(), false);
    QVERIFY(!m_window->isVisible());
}

// QTEST_MAIN creates the application object and runs the slots of TestMainWindow.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
