/*
 * Drives the settings dialog through real key and mouse events against an in-process test
 * marketplace. It checks what reaches the server, what the dialog shows and what lands in
 * MainSettings. initTestCase builds the fixture, a second marketplace over TLS with a freshly made
 * self-signed certificate, and a temporary XDG config home. It also starts a timer that clicks OK
 * on any visible message box. init restores the site, the server faults and the stored account
 * before every slot. Most slots first leave GigCore in a known state with verifyCore, then open a
 * fresh dialog. An account check is answered through GigCore's dataUpdate signal, and that answer
 * decides whether Save is enabled.
 */
#include "autostart.h"
#include "cipher.h"
#include "gigcore.h"
#include "gloginedit.h"
#include "gpassedit.h"
#include "gplaypause.h"
#include "marketplacefixture.h"
#include "multimedia.h"
#include "session.h"
#include "setting.h"
#include "settingwidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// The settings dialog with real typing and clicks, checking the account
// against the test marketplace.
class TestSettingDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void alertRulesButtonOpensTheirDialog();
    void init();
    void cleanup();
    void verifyGatesSave_data();
    void verifyGatesSave();
    void checkFailureSentence_data();
    void checkFailureSentence();
    void cycleLeavesEditsUnverified_data();
    void cycleLeavesEditsUnverified();
    void verifyWaitsForRunningCycle_data();
    void verifyWaitsForRunningCycle();
    void emptyFieldWarnsAndSavesNothing_data();
    void emptyFieldWarnsAndSavesNothing();
    void saveWritesEveryKey();
    void accountChange_data();
    void accountChange();
    void enableUpdateShowsStored_data();
    void enableUpdateShowsStored();
    void userSoundWithoutFile_data();
    void userSoundWithoutFile();
    void intervalListOpensOnClick_data();
    void intervalListOpensOnClick();
    void playButtons_data();
    void playButtons();
    void userSongChooser();
    void keyboard();
    void autoloadEntry();
    void autoloadDefaultFolder();
    void execValue_data();
    void execValue();
    void cancel_data();
    void cancel();

private:
    SettingWidget *openDialog();
    void verifyCore(bool good);
    static void retype(QLineEdit *edit, const QString &text);
    // a click on the box or circle of a check box or radio button
    static void tick(QAbstractButton *button);
    static QString stored(const QString &name);
    // Finds a child of the current dialog by object name; it gives null if the name is absent.
    template<class T> T *child(const char *name) const { return m_dialog->findChild<T *>(name); }
    // clicks OK on every message box that opens, noting "title|text"
    void closeBoxes(QStringList *seen);

    // The fixture whose server answers the program's requests for every slot.
    std::unique_ptr<MarketplaceFixture> m_fixture;
    // the marketplace over TLS with a certificate nobody trusts
    std::unique_ptr<TestMarketplace> m_untrusted;
    // Holds the generated certificate and key files for the untrusted server.
    QTemporaryDir m_certificate;
    // QPointer becomes null if the dialog is destroyed elsewhere, and deleting a null pointer does
    // nothing, so cleanup and openDialog can always delete it.
    QPointer<SettingWidget> m_dialog;
    // Set as XDG_CONFIG_HOME, so autostart entries are written under this directory.
    QTemporaryDir m_config;
    // Fires every 50 units and closes visible message boxes, which would otherwise block a slot
    // inside their own event loop.
    QTimer m_boxCloser;
    // When non-null, points at a slot's local list that collects the boxes the timer closes; null
    // means boxes are closed without being noted.
    QStringList *m_seenBoxes = nullptr;
};

void TestSettingDialog::initTestCase()
{
    const MarketplaceSizes sizes = MarketplaceFixture::smallSizes();
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());
    // A second account on the same server, so switching to another verified account is possible.
    m_fixture->server().addAccount("petrov", "other-secret");

    QProcess openssl;
    openssl.setWorkingDirectory(m_certificate.path());
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                              "-days", "2", "-keyout", "site.key", "-out", "site.pem", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1"});
    // On failure, openssl's error output becomes the failure message.
    QVERIFY2(openssl.waitForFinished(30000) && openssl.exitCode() == 0, openssl.readAllStandardError().constData());
    QFile pem(m_certificate.filePath("site.pem"));
    QFile key(m_certificate.filePath("site.key"));
    QVERIFY(pem.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    m_untrusted = std::make_unique<TestMarketplace>();
    m_untrusted->addAccount("ivanov", "secret");
    // The untrusted server knows the stored account with the right password, so any failure
    // against it comes from the certificate and not from the credentials.
    QVERIFY(m_untrusted->setTls(pem.readAll(), key.readAll()));
    QVERIFY(m_untrusted->listenLocal());
    QVERIFY(m_config.isValid());
    // Set before any dialog saves, so autoloadEntry finds the autostart file under the temporary
    // directory.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // showSettings builds its dialog through this factory, so accountChange and cancel get a
    // SettingWidget.
    Setting::setDialogFactory([]() -> QDialog * { return new SettingWidget; });

    // Timers also fire inside nested modal loops, so boxes opened by exec() get closed. When a
    // slot is recording, each box is noted as "title|text" before its OK button is clicked.
    connect(&m_boxCloser, &QTimer::timeout, this, [this] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible()) {
                if (m_seenBoxes)
                    *m_seenBoxes << box->windowTitle() + QLatin1Char('|') + box->text();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        }
    });
    m_boxCloser.start(50);
}

void TestSettingDialog::init()
{
    // Points the program at the fixture's server. checkFailureSentence changes this variable for
    // some rows, so it is restored before every slot.
    qputenv("GIGBELL_SITE", m_fixture->server().site().toLatin1());
    m_fixture->server().setFault(TestMarketplace::Fault::None);
    // No fault and no delay: verifyWaitsForRunningCycle sets a delay and some slots set faults.
    m_fixture->server().setDelay(0);
    Setting *setting = Setting::instance();
    // The stored account holds the fixture's accepted credentials, encrypted as the program stores
    // them.
    setting->setValue("login", "ivanov", true);
    setting->setValue("password", "secret", true);
    setting->setValue("first_start", false, false);
    setting->setValue("user_song", "", false);
    // Boxes are closed without being recorded unless a slot points this at its own list.
    m_seenBoxes = nullptr;
}

void TestSettingDialog::cleanup()
{
    // Stops any playback a slot started, so the next slot's sound checks begin silent.
    Multimedia::instance()->stop();
    delete m_dialog;
}

SettingWidget *TestSettingDialog::openDialog()
{
    // The dialog reads the settings when it is built, as keyboard() relies on, so a new one is
    // made each time after the slot has set its values.
    delete m_dialog;
    m_dialog = new SettingWidget;
    m_dialog->show();
    // Returns null when the window never appears; every caller checks the result with QVERIFY.
    if (!QTest::qWaitForWindowExposed(m_dialog))
        return nullptr;
    return m_dialog;
}

// leaves the network core with a good or a failed credentials check
void TestSettingDialog::verifyCore(bool good)
{
    // Runs the check through the core and waits for it. Afterwards status() is 0 after the right
    // password and 2 after a wrong one.
    QCOMPARE(m_fixture->runAndWait([good] { GigCore::instance()->checkAuth("ivanov", good ? "secret" : "nope"); }), 1);
    QCOMPARE(GigCore::instance()->status(), good ? 0 : 2);
}

void TestSettingDialog::retype(QLineEdit *edit, const QString &text)
{
    // Select all, then Backspace, empties the field whatever it holds. The new text is then typed
    // key by key, because typing is what takes a verification back.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void TestSettingDialog::tick(QAbstractButton *button)
{
    // The click lands at x 7, vertically centred, so it hits the indicator near the left edge
    // rather than the label text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

QString TestSettingDialog::stored(const QString &name)
{
    // Returns the stored text of one MainSettings row, as the fixture reads it.
    return MarketplaceFixture::value("select val from MainSettings where name = '" + name + "'");
}

void TestSettingDialog::verifyGatesSave_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    // Both accounts the server knows are accepted; a wrong password or an unknown login is
    // refused.
    QTest::newRow("good") << "ivanov" << "secret" << true;
    QTest::newRow("other good account") << "petrov" << "other-secret" << true;
    QTest::newRow("wrong password") << "ivanov" << "secrets" << false;
    QTest::newRow("unknown login") << "sidorov" << "secret" << false;
}

void TestSettingDialog::verifyGatesSave()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(bool, accepted);

    // A good check first, so the dialog opens verified: Save is enabled, the mark is shown and
    // Verify is hidden.
    verifyCore(true);
    QVERIFY(openDialog());
    auto *save = child<QPushButton>("btnSave");
    auto *verify = child<QPushButton>("btnVerify");
    auto *mark = child<QLabel>("lbVerify");
    auto *loginEdit = child<GLoginEdit>("gloginedit");
    auto *passEdit = child<GPassEdit>("gpassedit");
    QVERIFY(save->isEnabled() && mark->isVisible() && !verify->isVisible());

    // typing takes the verification back
    retype(loginEdit, login);
    QVERIFY(!save->isEnabled() && !mark->isVisible() && verify->isVisible());
    retype(passEdit, password);
    QVERIFY(!save->isEnabled());

    // The check's answer arrives as one dataUpdate signal from the core.
    QSignalSpy answered(GigCore::instance(), &GigCore::dataUpdate);
    QTest::mouseClick(verify, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
    QCOMPARE(save->isEnabled(), accepted);
    QCOMPARE(mark->isVisible(), accepted);
    QCOMPARE(verify->isVisible(), !accepted);
    // A refused check marks both fields as failed, not only the wrong one.
    QCOMPARE(loginEdit->isFailed(), !accepted);
    QCOMPARE(passEdit->isFailed(), !accepted);

    // the next key clears the failed look and leaves Save disabled
    QTest::keyClick(passEdit, Qt::Key_X);
    QVERIFY(!loginEdit->isFailed() && !passEdit->isFailed());
    QVERIFY(!save->isEnabled());
}

void TestSettingDialog::checkFailureSentence_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    // "": the marketplace; "closed": nobody listens; "https": TLS to it; "untrusted": a certificate nobody trusts
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("sent");           // a request reaches the server
    QTest::addColumn<QString>("fragment");    // the sentence matches this

    // Rows without a server fault use this value.
    const int none = int(TestMarketplace::Fault::None);
    // An empty field is rejected before any request is made; the sentence names the empty field.
    QTest::newRow("empty login") << "" << "secret" << "" << none << false << "login";
    QTest::newRow("empty password") << "ivanov" << "" << "" << none << false << "password";
    // "." only requires a non-empty sentence, whatever its text.
    QTest::newRow("wrong password") << "ivanov" << "nope" << "" << none << true << ".";
    QTest::newRow("unknown login") << "sidorov" << "secret" << "" << none << true << ".";
    // Here and in the next two rows the connection fails before the server logs anything, so no
    // request is counted.
    QTest::newRow("server stopped") << "ivanov" << "secret" << "closed" << none << false << ".";
    QTest::newRow("TLS to a server without it") << "ivanov" << "secret" << "https" << none << false << ".";
    QTest::newRow("untrusted certificate") << "ivanov" << "secret" << "untrusted" << none << false << ".";
    // The sentence carries either the HTTP code or its reason phrase.
    QTest::newRow("http error") << "ivanov" << "secret" << "" << int(TestMarketplace::Fault::Http500) << true
                                << "500|Internal Server Error";
    // The server's own error text reaches the sentence unchanged.
    QTest::newRow("server's error") << "ivanov" << "secret" << "" << int(TestMarketplace::Fault::ErrBlock) << true
                                    << QString::fromUtf8("Сервис временно недоступен");
}

void TestSettingDialog::checkFailureSentence()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, site);
    QFETCH(int, fault);
    QFETCH(bool, sent);
    QFETCH(QString, fragment);

    verifyCore(true);
    TestMarketplace &server = m_fixture->server();
    if (site == "closed") {
        // Listening only claims a free port. The server is destroyed at the end of this block, so
        // nothing listens on that port when Verify is pressed.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        qputenv("GIGBELL_SITE", "127.0.0.1:" + QByteArray::number(gone.serverPort()));
    } else if (site == "https") {
        // An https address pointed at the plain-HTTP fixture server.
        qputenv("GIGBELL_SITE", "https://" + server.site().toLatin1());
    } else if (site == "untrusted") {
        qputenv("GIGBELL_SITE", m_untrusted->site().toLatin1());
    }
    server.setFault(TestMarketplace::Fault(fault), 1);
    QVERIFY(openDialog());
    auto *sentence = child<QLabel>("lbAccountError");
    QVERIFY(!sentence->isVisible());
    retype(child<GLoginEdit>("gloginedit"), login);
    retype(child<GPassEdit>("gpassedit"), password);

    // Cleared just before Verify, so only requests caused by the click are counted.
    server.clearRequestLog();
    QSignalSpy answered(GigCore::instance(), &GigCore::dataUpdate);
    QTest::mouseClick(child<QPushButton>("btnVerify"), Qt::LeftButton);
    // The core is asked only when both fields hold text. Only then does a dataUpdate arrive, and
    // only then are the fields marked as failed.
    const bool asked = !login.isEmpty() && !password.isEmpty();
    if (asked)
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
    QCOMPARE(server.requestLog().size(), sent ? 1 : 0);
    QCOMPARE(answered.count(), asked ? 1 : 0);

    // a sentence under the account row, wrapped inside the dialog's width
    QVERIFY(sentence->isVisible());
    QVERIFY2(sentence->text().contains(QRegularExpression(fragment, QRegularExpression::CaseInsensitiveOption)),
             qPrintable(sentence->text()));
    QVERIFY(sentence->wordWrap());
    // The dialog's width is fixed at 528, so the wrapping checks below measure against a known
    // width.
    QCOMPARE(m_dialog->width(), 528);
    QVERIFY(sentence->geometry().right() < sentence->parentWidget()->width());
    // The label is at least as tall as its wrapped text needs at its current width, so no line is
    // cut off.
    QVERIFY2(sentence->height() >= sentence->heightForWidth(sentence->width()), qPrintable(sentence->text()));
    // nothing below it is squeezed or pushed out of the dialog
    for (const char *name : {"gframe_2", "gframe_3", "bottomWidget"}) {
        auto *part = child<QWidget>(name);
        // The layout settles after the sentence appears, so the minimum-height check is retried
        // until it holds.
        QTRY_VERIFY2(part->height() >= part->minimumSizeHint().height(), name);
        // Each part's bottom edge, mapped into the dialog, stays within the dialog's height.
        QVERIFY2(part->mapTo(m_dialog, QPoint(0, part->height())).y() <= m_dialog->height(), name);
    }
    QVERIFY(!child<QPushButton>("btnSave")->isEnabled());
    // Empty-field rows never ask the core, so their fields keep the normal look.
    QCOMPARE(child<GLoginEdit>("gloginedit")->isFailed(), asked);
    QCOMPARE(child<GPassEdit>("gpassedit")->isFailed(), asked);

    // the next key takes the sentence away
    QTest::keyClick(child<GPassEdit>("gpassedit"), Qt::Key_X);
    QVERIFY(!sentence->isVisible());
}

void TestSettingDialog::cycleLeavesEditsUnverified_data()
{
    // Each row runs an ordinary cycle that either succeeds or fails, with the core status it ends
    // in.
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("status");
    QTest::newRow("cycle succeeds") << int(TestMarketplace::Fault::None) << 0;
    QTest::newRow("cycle fails") << int(TestMarketplace::Fault::Http500) << 2;
}

void TestSettingDialog::cycleLeavesEditsUnverified()
{
    QFETCH(int, fault);
    QFETCH(int, status);

    verifyCore(true);
    QVERIFY(openDialog());
    // A typed password that is never verified, which disables Save.
    retype(child<GPassEdit>("gpassedit"), "typed, never verified");
    QVERIFY(!child<QPushButton>("btnSave")->isEnabled());

    // the main window's timer runs an ordinary cycle while the dialog is open
    m_fixture->server().setFault(TestMarketplace::Fault(fault), 1);
    // A cycle's result is not an answer to the dialog's edits: afterwards Save stays disabled,
    // Verify stays shown, and no failure look or sentence appears.
    QCOMPARE(m_fixture->runAndWait([] { GigCore::instance()->update(); }), 1);
    QCOMPARE(GigCore::instance()->status(), status);
    QVERIFY(!child<QPushButton>("btnSave")->isEnabled());
    QVERIFY(child<QPushButton>("btnVerify")->isVisible());
    QVERIFY(!child<QLabel>("lbVerify")->isVisible());
    QVERIFY(!child<GPassEdit>("gpassedit")->isFailed());
    QVERIFY(!child<QLabel>("lbAccountError")->isVisible());
}

void TestSettingDialog::verifyWaitsForRunningCycle_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right password") << "secret" << true;
    QTest::newRow("wrong password") << "nope" << false;
}

void TestSettingDialog::verifyWaitsForRunningCycle()
{
    QFETCH(QString, password);
    QFETCH(bool, accepted);

    verifyCore(true);
    QVERIFY(openDialog());
    retype(child<GPassEdit>("gpassedit"), password);

    // Verify pressed while a slow cycle runs: the cycle's end is not the answer
    TestMarketplace &server = m_fixture->server();
    // The delay keeps the started cycle running while Verify is clicked.
    server.setDelay(150);
    server.clearRequestLog();
    QSignalSpy ended(GigCore::instance(), &GigCore::dataUpdate);
    // Started directly, not through runAndWait, so the cycle is still running when Verify is
    // clicked.
    GigCore::instance()->update();
    QVERIFY(GigCore::instance()->isRunning());
    QTest::mouseClick(child<QPushButton>("btnVerify"), Qt::LeftButton);
    // The first dataUpdate is the end of the cycle, and Save stays disabled after it.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
    QVERIFY(!child<QPushButton>("btnSave")->isEnabled());
    // The second dataUpdate answers the check, which ran after the cycle.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 20000);

    // The check was the last call the server saw, and it ran once.
    QCOMPARE(server.callLog().last(), QString("checkAuth"));
    QCOMPARE(server.callLog().count("checkAuth"), 1);
    QCOMPARE(child<QPushButton>("btnSave")->isEnabled(), accepted);
    QCOMPARE(child<GPassEdit>("gpassedit")->isFailed(), !accepted);
    QCOMPARE(child<QLabel>("lbAccountError")->isVisible(), !accepted);
}

void TestSettingDialog::emptyFieldWarnsAndSavesNothing_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::newRow("login") << "login";
    QTest::newRow("password") << "password";
}

void TestSettingDialog::emptyFieldWarnsAndSavesNothing()
{
    QFETCH(QString, emptied);

    // a verified core and a stored account with one part missing: Save is open
    Setting::instance()->setValue(emptied, "", true);
    // A good check, so Save is enabled although the stored account lacks one part.
    verifyCore(true);
    QVERIFY(openDialog());
    // Ticking a box gives Save something to write.
    tick(child<QCheckBox>("chbPopWindows"));
    // A snapshot of the whole table, ordered by name, to show below that nothing was written.
    const QString before = MarketplaceFixture::dump("MainSettings", "name");

    QStringList seen;
    m_seenBoxes = &seen;
    // The box opens modally from Save; the timer closes it and notes its title and text.
    QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(seen, QStringList{"Error|Login or pass can`t be null"});
    QCOMPARE(MarketplaceFixture::dump("MainSettings", "name"), before);
    // The dialog stays open, so the user can fill in the missing part.
    QVERIFY(m_dialog->isVisible());
}

void TestSettingDialog::saveWritesEveryKey()
{
    Setting *setting = Setting::instance();
    // Known starting values, so each tick below has a known before and after.
    setting->setValue("first_start", true, false);
    setting->setValue("verify_time", 1, false);
    setting->setValue("autoload", 0, false);
    setting->setValue("enable_update", true, false);
    QTemporaryDir songs;
    const QString userSong = songs.filePath("bell.wav");
    // A real copy of the standard sound, so choosing the user's sound finds a file and raises no
    // warning.
    QVERIFY(QFile::copy(Multimedia::standardSound(), userSong));
    setting->setValue("user_song", userSong, false);
    verifyCore(true);
    QVERIFY(openDialog());

    tick(child<QCheckBox>("chbPopWindows"));          // true -> false
    tick(child<QRadioButton>("rbtnUser"));
    auto *interval = child<QComboBox>("cbVerifyTime");
    interval->setFocus();
    QTest::keyClick(interval, Qt::Key_Down);
    // Two Down presses move the index from 1 to 3; verify_time is stored as the combo's index.
    QTest::keyClick(interval, Qt::Key_Down);                                       // 1 -> 3
    tick(child<QCheckBox>("chbMinimizeTray"));        // true -> false
    tick(child<QCheckBox>("chbPopUpDisableAutom"));   // (none) -> true
    tick(child<QCheckBox>("chbEnableUpdate"));        // true -> false
    tick(child<QCheckBox>("chbAutoload"));            // 0 -> 1
    auto *style = child<QComboBox>("cbNotificationStyle");
    QCOMPARE(style->currentText(), QStringLiteral("Automatic"));
    style->setFocus();
    QTest::keyClick(style, Qt::Key_Down);
    // Two Down presses move from Automatic to desktop notifications, which is stored as 2.
    QTest::keyClick(style, Qt::Key_Down);                                          // Automatic -> desktop
    QCOMPARE(style->currentText(), QStringLiteral("Desktop notifications"));
    QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton);
    // A successful Save closes the dialog.
    QVERIFY(!m_dialog->isVisible());

    // Every key the dialog writes, with login and password in their encrypted stored form.
    const QList<QPair<QString, QString>> expected = {
        {"notification_style", "2"},
        {"login", encrypt("ivanov")}, {"password", encrypt("secret")}, {"pop_window", "false"},
        {"sound_notification", "true"}, {"standart_song", "false"}, {"user_song", userSong}, {"file_user_song", ""},
        {"autoload", "1"}, {"verify_time", "3"}, {"minimize_tray", "false"}, {"first_start", "false"},
        {"popup_dasable_notification", "true"}, {"enable_update", "false"},
    };
    for (const auto &key : expected)
        QCOMPARE(stored(key.first) + " " + key.first, key.second + " " + key.first);
    QVERIFY(stored("login") != "ivanov");
    // The encrypted rows still decrypt to the account entered.
    QCOMPARE(setting->getValue("login", true).toString(), QString("ivanov"));
    QCOMPARE(setting->getValue("password", true).toString(), QString("secret"));
}

void TestSettingDialog::accountChange_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::addColumn<bool>("otherAccount");
    // Only another account, chosen after the first start, wipes the account's data.
    QTest::addColumn<bool>("wiped");
    QTest::newRow("later, other account") << false << true << true;
    QTest::newRow("later, same account") << false << false << false;
    QTest::newRow("first start, other account") << true << true << false;
}

void TestSettingDialog::accountChange()
{
    QFETCH(bool, firstStart);
    QFETCH(bool, otherAccount);
    QFETCH(bool, wiped);

    // a cycle of the stored account fills messages, contacts and project marks
    QCOMPARE(m_fixture->runAndWait([] { GigCore::instance()->update(); }), 1);
    // Status 0: the stored account's cycle succeeded and filled the tables.
    QCOMPARE(GigCore::instance()->status(), 0);
    // These three tables must be filled before the dialog opens and emptied only on a wipe.
    const QStringList tables = {"Messages", "ConOnFolder", "ReadProjects"};
    for (const QString &table : tables)
        QVERIFY2(MarketplaceFixture::count(table) > 0, qPrintable(table));
    QVERIFY(!Session::instance()->sid().isEmpty());
    // Decides whether the account change counts as the first start.
    Setting::instance()->setValue("first_start", firstStart, false);

    // the dialog as the program runs it, modally through the settings store
    QSignalSpy relayed(Setting::instance(), &Setting::update_data);
    // Set only when the lambda reaches its end; a failing QVERIFY inside it returns early and
    // leaves it false.
    bool driven = false;
    // showSettings runs the dialog modally and returns only when it closes, so this zero-delay
    // timer fires inside the dialog's own loop.
    QTimer::singleShot(0, this, [&] {
        // a failed check must not leave the modal dialog waiting
        const auto closeAnyway = qScopeGuard([] {
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->hide();
        });
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto *dialog = qobject_cast<SettingWidget *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A different verified account is entered and checked, which fills the tables again.
        if (otherAccount) {
            retype(dialog->findChild<QLineEdit *>("gloginedit"), "petrov");
            retype(dialog->findChild<QLineEdit *>("gpassedit"), "other-secret");
            QSignalSpy answered(GigCore::instance(), &GigCore::dataUpdate);
            QTest::mouseClick(dialog->findChild<QPushButton *>("btnVerify"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
        } else {
            // Same account: only a sound setting changes, so Save has something to write.
            tick(dialog->findChild<QCheckBox *>("chbSoundNotification"));
        }
        // every server answer renews the folder memberships: one the check left
        QSqlQuery("insert or replace into ConOnFolder (id, id_folder, id_cont) values (990001, 0, 990001)");
        for (const QString &table : tables)
            QVERIFY2(MarketplaceFixture::count(table) > 0, qPrintable(table));
        QTest::mouseClick(dialog->findChild<QPushButton *>("btnSave"), Qt::LeftButton);
        driven = true;
    });
    Setting::instance()->showSettings();
    QVERIFY(driven);

    // update_data is relayed once when a wipe happens, and never otherwise.
    QCOMPARE(relayed.count(), wiped ? 1 : 0);
    for (const QString &table : tables)
        QVERIFY2((MarketplaceFixture::count(table) == 0) == wiped, qPrintable(table));
    // A wipe also clears the session id, so the next cycle authenticates again.
    QCOMPARE(Session::instance()->sid().isEmpty(), wiped);
    // The login saved is the one entered, whether or not a wipe happened.
    QCOMPARE(Setting::instance()->getValue("login", true).toString(), otherAccount ? "petrov" : "ivanov");
}

void TestSettingDialog::enableUpdateShowsStored_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("saved");
    QTest::newRow("off") << QVariant(false) << false << "false";
    QTest::newRow("on") << QVariant(true) << true << "true";
    // A text "false", as the table returns it after a reload, must show unchecked just like a
    // bool.
    QTest::newRow("off, read from the table") << QVariant("false") << false << "false";
    // An invalid value (never saved) shows the box checked and saves "true".
    QTest::newRow("never saved") << QVariant() << true << "true";
}

void TestSettingDialog::enableUpdateShowsStored()
{
    QFETCH(QVariant, value);
    QFETCH(bool, shown);
    QFETCH(QString, saved);

    Setting::instance()->setValue("enable_update", value, false);
    verifyCore(true);
    // The second opening sees what the first Save wrote, so the stored value must survive a Save
    // that did not touch it.
    for (int opening = 0; opening < 2; ++opening) {
        // a Save that does not touch it keeps it as it was
        QVERIFY(openDialog());
        QCOMPARE(child<QCheckBox>("chbEnableUpdate")->isChecked(), shown);
        // Another box is ticked so that Save writes.
        tick(child<QCheckBox>("chbPopWindows"));
        QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(stored("enable_update"), saved);
    }
}

void TestSettingDialog::userSoundWithoutFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("none chosen") << "";
    QTest::newRow("file gone") << "/nonexistent/gigbell/bell.wav";
}

void TestSettingDialog::userSoundWithoutFile()
{
    QFETCH(QString, path);

    // stored from before: the user's sound, with no file to play
    Setting::instance()->setValue("standart_song", false, false);
    // The user's sound is stored as chosen, but there is no usable file: either no path at all or
    // a path that does not exist.
    Setting::instance()->setValue("user_song", path, false);
    verifyCore(true);
    QVERIFY(openDialog());
    // With no file to play, the dialog shows the standard sound chosen.
    QVERIFY(child<QRadioButton>("rbtnStandart")->isChecked());

    // choosing it warns and keeps the standard sound
    QStringList seen;
    m_seenBoxes = &seen;
    // Choosing the user's sound opens a warning box and switches straight back to the standard
    // sound.
    tick(child<QRadioButton>("rbtnUser"));
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(seen.first(), QString("Warning|Choose a sound file first (click the link): until then the standard "
                                   "sound plays."));
    QVERIFY(child<QRadioButton>("rbtnStandart")->isChecked());
    QVERIFY(!child<QRadioButton>("rbtnUser")->isChecked());

    QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton);
    // Save writes the standard sound and keeps the stored path as it was.
    QCOMPARE(stored("standart_song"), QString("true"));
    QCOMPARE(stored("user_song"), path);
}

void TestSettingDialog::intervalListOpensOnClick_data()
{
    QTest::addColumn<QString>("where");
    // entry is the list index to pick, which is also the stored value.
    QTest::addColumn<int>("entry");
    QTest::newRow("start of the text") << "text start" << 3;
    QTest::newRow("middle of the text") << "text middle" << 0;
    QTest::newRow("arrow") << "arrow" << 2;
}

void TestSettingDialog::intervalListOpensOnClick()
{
    QFETCH(QString, where);
    QFETCH(int, entry);

    Setting::instance()->setValue("verify_time", 1, false);
    verifyCore(true);
    QVERIFY(openDialog());
    auto *interval = child<QComboBox>("cbVerifyTime");
    QLineEdit *text = interval->lineEdit();
    // The arrow is clicked 8 pixels from the right edge. Text clicks go to the editable combo's
    // line edit, at x 3 or in its middle.
    if (where == "arrow")
        QTest::mouseClick(interval, Qt::LeftButton, {}, QPoint(interval->width() - 8, interval->height() / 2));
    else
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(where == "text start" ? 3 : text->width() / 2, text->height() / 2));
    QAbstractItemView *view = interval->view();
    QTRY_VERIFY(view->isVisible());
    // a release right after the press that opened the list counts as part of that press
    QTest::qWait(QApplication::doubleClickInterval() + 100);

    // The chosen entry is clicked at the centre of its row in the open list.
    const QModelIndex index = interval->model()->index(entry, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(interval->currentIndex(), entry);
    QVERIFY(child<QPushButton>("btnSave")->isEnabled());
    QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton);
    // The stored verify_time equals the chosen index: 3, 0 or 2 for the three rows.
    QCOMPARE(stored("verify_time"), QString::number(entry));
}

void TestSettingDialog::playButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("userFile");
    QTest::newRow("standard") << "gplaypause_standart" << false;
    QTest::newRow("user") << "gplaypause_user" << true;
}

void TestSettingDialog::playButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, userFile);

    QTemporaryDir songs;
    // A file name with a blank, to check that the path is shown and played whole.
    const QString userSong = songs.filePath("my song.wav");
    QVERIFY(QFile::copy(Multimedia::standardSound(), userSong));
    if (userFile)
        Setting::instance()->setValue("user_song", userSong, false);
    QVERIFY(openDialog());
    // The label shows the stored path, or the translated "Select song" placeholder when none is
    // stored.
    QCOMPARE(m_dialog->userSongPath(), userFile ? userSong : SettingWidget::tr("Select song"));

    auto *play = m_dialog->findChild<GPlayPause *>(button);
    QSignalSpy finished(Multimedia::instance(), &Multimedia::finished);
    QVERIFY(play->isPaused());
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(!play->isPaused());
    QCOMPARE(Multimedia::instance()->currentFile(),
             userFile ? userSong : QCoreApplication::applicationDirPath() + "/sound/default.wav");
    QTRY_VERIFY_WITH_TIMEOUT(Multimedia::instance()->isPlaying(), 10000);
    // Playback runs to its end. Afterwards both buttons show paused again, not only the one
    // clicked.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
    QVERIFY(child<GPlayPause>("gplaypause_standart")->isPaused());
    QVERIFY(child<GPlayPause>("gplaypause_user")->isPaused());

    // a click while it plays stops it
    QTest::mouseClick(play, Qt::LeftButton);
    // Playback has to be running again before the second click, which then stops it.
    QTRY_VERIFY_WITH_TIMEOUT(Multimedia::instance()->isPlaying(), 10000);
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(play->isPaused());
    QVERIFY(!Multimedia::instance()->isPlaying());
}

void TestSettingDialog::userSongChooser()
{
    QTemporaryDir songs;
    const QString chosen = songs.filePath("bell <&amp;> tone.wav");  // markup characters stay text
    QVERIFY(QFile::copy(Multimedia::standardSound(), chosen));
    QVERIFY(openDialog());

    // nothing chosen: the user's play button plays nothing and stays paused
    const QString before = Multimedia::instance()->currentFile();
    // With no file chosen, a click leaves the current file unchanged and the button paused.
    QTest::mouseClick(child<GPlayPause>("gplaypause_user"), Qt::LeftButton);
    QCOMPARE(Multimedia::instance()->currentFile(), before);
    QVERIFY(child<GPlayPause>("gplaypause_user")->isPaused());

    bool answered = false;
    // The label click opens a modal file dialog, so this timer fires inside that dialog's loop;
    // the guard hides it on any exit.
    QTimer::singleShot(0, this, [&] {
        const auto closeAnyway = qScopeGuard([] {
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->hide();
        });
        QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QCOMPARE(chooser->windowTitle(), QString("Select file"));
        QCOMPARE(chooser->nameFilters(), QStringList{"*.mp3 *.wav"});
        chooser->selectFile(chosen);
        // accept() is called through the meta-object, as a click on the dialog's button would.
        QMetaObject::invokeMethod(chooser, "accept");
        answered = true;
    });
    // Clicking the label opens the file chooser; the path it returns is shown in the label.
    QTest::mouseClick(child<QLabel>("lbUserSong"), Qt::LeftButton);
    QVERIFY(answered);
    // The chosen path is shown as plain text, markup characters included.
    QCOMPARE(m_dialog->userSongPath(), chosen);

    tick(child<QRadioButton>("rbtnUser"));
    // A good check before Save, as Save needs a verified account.
    verifyCore(true);
    QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(stored("user_song"), chosen);
    // Choosing the user's radio button stores standart_song as false.
    QCOMPARE(stored("standart_song"), QString("false"));
}

void TestSettingDialog::keyboard()
{
    Setting::instance()->setValue("verify_time", 1, false);
    // A failed check, so the dialog opens unverified: Save is disabled and Verify is shown, as the
    // expected Tab order needs.
    verifyCore(false);
    QVERIFY(openDialog());
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    auto *loginEdit = child<GLoginEdit>("gloginedit");

    // Tab follows the form from top to bottom (Save is disabled while unverified,
    // of the two sound choices only the chosen one takes the focus)
    loginEdit->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    // 19 Tabs produce 20 names. The last name equals the first, which shows that the chain wraps
    // round; the loop stops early if nothing has focus.
    for (int i = 0; i < 19 && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"gloginedit", "gpassedit", "btnVerify", "chbPopWindows", "chbSoundNotification",
                                 "rbtnStandart", "gplaypause_standart", "lbUserSong", "gplaypause_user",
                                 "cbNotificationStyle", "btnNoticeDetails", "cbVerifyTime", "chbMinimizeTray", "chbPopUpDisableAutom", "chbEnableUpdate",
                                 "chbAutoload", "cmbLanguage", "btnAlertRules", "btnCancel", "gloginedit"}));

    // the play buttons answer the space bar
    auto *play = child<GPlayPause>("gplaypause_standart");
    play->setFocus();
    QTest::keyClick(play, Qt::Key_Space);
    QVERIFY(!play->isPaused());
    // Space on the standard button plays the standard sound; a second Space pauses it.
    QCOMPARE(Multimedia::instance()->currentFile(), Multimedia::standardSound());
    QTest::keyClick(play, Qt::Key_Space);
    QVERIFY(play->isPaused());

    // unverified: Enter in the account checks it; verified: Enter saves
    retype(child<GPassEdit>("gpassedit"), "secret");
    QSignalSpy answered(GigCore::instance(), &GigCore::dataUpdate);
    // While the account is unverified, Return in the password field runs a check and leaves the
    // dialog open.
    QTest::keyClick(child<GPassEdit>("gpassedit"), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(child<QPushButton>("btnSave")->isEnabled());
    Setting::instance()->setValue("verify_time", 2, false);  // the dialog shows 1
    // Once verified, Return saves and closes, writing the 1 the dialog shows over the stored 2.
    QTest::keyClick(child<GPassEdit>("gpassedit"), Qt::Key_Return);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(stored("verify_time"), QString("1"));  // what the dialog showed

    // Enter on the focused Cancel cancels
    QVERIFY(openDialog());
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    // The table is changed after the dialog has opened, so a write by Cancel would show as a
    // change back to 1.
    Setting::instance()->setValue("verify_time", 2, false);
    child<QPushButton>("btnCancel")->setFocus();
    QTest::keyClick(child<QPushButton>("btnCancel"), Qt::Key_Return);
    QVERIFY(!m_dialog->isVisible());
    // isCancelled tells a cancelled close from a saved one.
    QVERIFY(m_dialog->isCancelled());
    QCOMPARE(stored("verify_time"), QString("2"));
}

void TestSettingDialog::autoloadEntry()
{
    // The entry lies under the temporary XDG config home set in initTestCase.
    const QString entry = m_config.filePath("autostart/gigbell.desktop");
    QCOMPARE(Autostart::desktopEntryPath(), entry);
    verifyCore(true);
    // The Exec line the entry must contain, built from this test executable's path.
    const QString exec = "Exec=" + Autostart::execValue(QCoreApplication::applicationFilePath());

    // off from the start: no entry is made
    QFile::remove(entry);
    Setting::instance()->setValue("autoload", 0, false);
    QVERIFY(openDialog());
    QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton);
    QVERIFY(!QFile::exists(entry));

    for (bool on : {true, false, true, false}) {
        // The stored value is set opposite to the wanted one and then ticked. Turning it on stores
        // 1 with Hidden=false; turning it off stores 0 and keeps the file with Hidden=true.
        Setting::instance()->setValue("autoload", on ? 0 : 1, false);
        QVERIFY(openDialog());
        QCOMPARE(child<QCheckBox>("chbAutoload")->isChecked(), !on);
        tick(child<QCheckBox>("chbAutoload"));
        QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton);
        QCOMPARE(stored("autoload"), QString(on ? "1" : "0"));

        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        QVERIFY(lines.contains("[Desktop Entry]"));
        QVERIFY(lines.contains("Type=Application"));
        QVERIFY2(lines.contains(exec), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(on ? "Hidden=false" : "Hidden=true"));
    }
}

void TestSettingDialog::autoloadDefaultFolder()
{
    // Saved here and restored after the loop, so later slots keep the temporary config home.
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    for (const QByteArray &value : {QByteArray(), QByteArray("relative/folder")}) {
        // With the variable unset, and with a relative value, the entry goes under .config in the
        // home directory.
        if (value.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", value);
        const QString entry = QDir::homePath() + "/.config/autostart/gigbell.desktop";
        QFile::remove(entry);
        QVERIFY(Autostart::setEnabled(true));
        QVERIFY(QFile::exists(entry));
    }
    qputenv("XDG_CONFIG_HOME", configHome);
}

void TestSettingDialog::execValue_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("value");
    // The program path is always wrapped in double quotes. $, " and ` each get two backslashes
    // before them, a backslash becomes four, and % is doubled: for example, /tmp/100%/gigbell
    // becomes "/tmp/100%%/gigbell".
    QTest::newRow("plain") << "/usr/bin/gigbell" << "\"/usr/bin/gigbell\"";
    QTest::newRow("blank") << "/opt/my apps/gigbell" << "\"/opt/my apps/gigbell\"";
    QTest::newRow("dollar and quote") << "/tmp/a$b\"c/gigbell" << "\"/tmp/a\\\\$b\\\\\"c/gigbell\"";
    QTest::newRow("backquote") << "/tmp/a`b/gigbell" << "\"/tmp/a\\\\`b/gigbell\"";
    QTest::newRow("backslash") << "/tmp/a\\b/gigbell" << "\"/tmp/a\\\\\\\\b/gigbell\"";
    QTest::newRow("percent") << "/tmp/100%/gigbell" << "\"/tmp/100%%/gigbell\"";
}

void TestSettingDialog::execValue()
{
    QFETCH(QString, program);
    QFETCH(QString, value);
    QCOMPARE(Autostart::execValue(program), value);
}

void TestSettingDialog::cancel_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::addColumn<bool>("escape");
    // On the first start, cancelling ends the program; later, the program goes on.
    QTest::addColumn<bool>("ends");
    QTest::newRow("later") << false << false << false;
    QTest::newRow("later, Esc") << false << true << false;
    QTest::newRow("first start") << true << false << true;
    QTest::newRow("first start, Esc") << true << true << true;
}

void TestSettingDialog::cancel()
{
    QFETCH(bool, firstStart);
    QFETCH(bool, escape);
    QFETCH(bool, ends);

    Setting::instance()->setValue("first_start", firstStart, false);
    verifyCore(!firstStart);  // the first start has never reached the server
    // A snapshot of the table, to show that neither Esc nor Cancel writes anything.
    const QString before = MarketplaceFixture::dump("MainSettings", "name");

    // the program's event loop, with the dialog run modally inside it
    QEventLoop program;
    // Queued first, so the dialog's modal loop is already running when the next timer fires inside
    // it.
    QTimer::singleShot(0, this, [] { Setting::instance()->showSettings(); });
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<SettingWidget *>(QApplication::activeModalWidget()));
        auto *dialog = QApplication::activeModalWidget();
        tick(dialog->findChild<QCheckBox *>("chbPopWindows"));
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
        // the dialog is gone either way; the program goes on only when it may
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // If nothing ends the loop within 300, it exits with 7. A status of 0 shows that the
        // cancel ended it first.
        QTimer::singleShot(300, &program, [&program] { program.exit(7); });
    });
    const int status = program.exec();
    QCOMPARE(status, ends ? 0 : 7);
    QCOMPARE(MarketplaceFixture::dump("MainSettings", "name"), before);

    if (ends) {
        // the test goes on: let the application forget that it was asked to end
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        // The quit is queued before exec(), so exec() runs only until that quit is handled.
        QCoreApplication::exec();
    }
}

void TestSettingDialog::alertRulesButtonOpensTheirDialog()
{
    QVERIFY(openDialog());
    // the rules dialog is modal over the settings: closed from a timer
    bool opened = false;
    // The rules dialog runs modally over the settings, so this timer fires inside its loop and
    // rejects it.
    QTimer::singleShot(0, this, [&opened] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("AlertRulesDialog") && w->isVisible()) {
                opened = true;
                static_cast<QDialog *>(w)->reject();
            }
        }
    });
    QTest::mouseClick(child<QPushButton>("btnAlertRules"), Qt::LeftButton);
    // The flag shows that a visible dialog named AlertRulesDialog appeared before the click
    // returned.
    QVERIFY(opened);
    QVERIFY(m_dialog->isVisible());   // the settings stay open
}

// The dialog needs a full GUI application.
QTEST_MAIN(TestSettingDialog)
#include "tst_settingdialog.moc"
