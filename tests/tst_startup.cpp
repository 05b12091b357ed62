#include "databasefile.h"
#include "databaseconnection.h"
#include "language.h"
#include "namedmutex.h"
#include "setting.h"
#include "singleinstance.h"
#include "startup.h"
#include "testmarketplace.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;

// ---------------------------------------------------------------------------
// The child side: this test program started again with "--child <scenario>"
// runs the program's start-up like main() does and plays the user: it reports
// what appears on its standard output and answers it with real clicks.

namespace {

void report(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// the modes of the data directory, data/, the database and its -wal and -shm
// files in octal ("-" for a missing one)
QString fileModes()
{
    const QString dir = QDir::homePath() + "/Gigbell";
    QStringList modes;
    const QList<QPair<QString, QString>> files = {
        {"dir", dir}, {"data", dir + "/data"}, {"setting", dir + "/setting"},
        {"wal", dir + "/setting-wal"}, {"shm", dir + "/setting-shm"}};
    for (const auto &file : files) {
        struct stat info;
        const bool exists = ::stat(QFile::encodeName(file.second).constData(), &info) == 0;
        modes << file.first + "=" + (exists ? QString::number(info.st_mode & 0777, 8) : QString("-"));
    }
    return modes.join('|');
}

class UserDriver : public QObject
{
public:
    explicit UserDriver(const QByteArray &scenario) : m_scenario(scenario)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start(50);
    }

private:
    void step()
    {
        if (++m_ticks > 600 && m_scenario != "stay") {  // 30 s without an end: give up
            report("timeout");
            std::_Exit(99);
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (box->objectName() == QLatin1String("databaseProblemBox")) {
                answerDatabaseBox(box);
                return;
            }
            report("box|" + box->windowTitle() + "|" + box->text());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return;
        }
        if (modal && modal->inherits("SettingWidget") && modal->isVisible()) {
            answerSettings(modal);
            return;
        }
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // "stay" lives on and tells when a later start brought its window up
            if (widget->inherits("MainWidget") && m_mainSeen && m_scenario == "stay" && !m_raised
                && widget->isVisible()) {
                m_raised = true;
                report("main|visible=1");
            }
            if (widget->inherits("MainWidget") && !m_mainSeen) {
                m_mainSeen = true;
                report(QStringLiteral("main|visible=%1").arg(widget->isVisible()));
                if (m_scenario == "modes")
                    report("modes|" + fileModes());
                if (m_scenario == "lang" || m_scenario == "save-en")
                    report("lang|" + widget->findChild<QAction *>("actExit")->text());
                if (m_scenario == "stay")
                    return;
                // a visible window is left through its own Exit, which must end
                // the program although the window refuses to close
                auto *exitButton = widget->findChild<QLabel *>("lbExit");
                if (widget->isVisible() && exitButton)
                    QTest::mouseClick(exitButton, Qt::LeftButton);
                else
                    QCoreApplication::exit(0);
            }
        }
    }

    void answerSettings(QWidget *dialog)
    {
        if (dialog != m_answered) {
            m_answered = dialog;
            const QString dataDir = QDir::homePath() + "/Gigbell";
            report(QStringLiteral("dialog|dir=%1|file=%2")
                       .arg(QFileInfo(dataDir).isDir())
                       .arg(QFileInfo::exists(dataDir + "/setting")));
            if (m_scenario == "save-en") {
                // the language list: "System", "Русский", "English"
                auto *language = dialog->findChild<QComboBox *>("cmbLanguage");
                language->setCurrentIndex(2);
            }
            if (m_scenario == "save" || m_scenario == "save-en") {
                // the account must pass the server's check before it can be saved
                QTest::keyClicks(dialog->findChild<QLineEdit *>("gloginedit"), "ivanov");
                QTest::keyClicks(dialog->findChild<QLineEdit *>("gpassedit"), "secret-password");
                QTest::mouseClick(dialog->findChild<QPushButton *>("btnVerify"), Qt::LeftButton);
            } else {
                QTest::mouseClick(dialog->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
            }
            return;
        }
        auto *save = dialog->findChild<QPushButton *>("btnSave");
        if ((m_scenario == "save" || m_scenario == "save-en") && save->isEnabled())
            QTest::mouseClick(save, Qt::LeftButton);
    }

    // the box about an unusable database: what it says, which answers it
    // offers, and the answer of the scenario ("move" moves the file aside)
    void answerDatabaseBox(QMessageBox *box)
    {
        QStringList buttons;
        for (QAbstractButton *button : box->buttons())
            buttons << button->objectName();
        buttons.sort();
        report("dbbox|" + box->text() + "|" + buttons.join(','));
        QAbstractButton *answer = box->findChild<QAbstractButton *>(m_scenario == "move" ? "btnMoveAside" : "btnQuit");
        if (!answer)
            answer = box->findChild<QAbstractButton *>("btnQuit");
        if (!answer)
            answer = box->button(QMessageBox::Ok);
        QTest::mouseClick(answer, Qt::LeftButton);
    }

    QByteArray m_scenario;
    QPointer<QWidget> m_answered;
    QTimer m_timer;
    int m_ticks = 0;
    bool m_mainSeen = false;
    bool m_raised = false;
};

int runChild(int argc, char **argv)
{
    Startup::newDatabase = false;
    NamedMutex mutex(QStringLiteral("GigbellMUTEX"));
    QApplication app(argc, argv);
    SingleInstance instance;
    // the marketplace that checks the account typed into the first settings dialog
    TestMarketplace server;
    server.addAccount(QStringLiteral("ivanov"), QStringLiteral("secret-password"));
    server.listenLocal();
    qputenv("GIGBELL_SITE", server.site().toLatin1());
    UserDriver driver(argv[2]);
    const int status = Startup::run(app, instance);
    report(QStringLiteral("exit|%1").arg(status));
    return status;
}

} // namespace

// ---------------------------------------------------------------------------

// how a test starts a child besides its scenario
struct Options
{
    QString lang = QStringLiteral("C.UTF-8");  // the desktop's language
    QString runtimeDir;                        // another runtime directory
    bool asOtherUser = false;                  // run as "nobody" (only as root)
    qint64 fileSizeLimit = 0;                  // bytes a file may grow to: a full disk
};

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void catalogue_data();
    void catalogue();
    void firstRunCancelledAsksAgain();
    void firstRunSavedThenStartsHidden();
    void windowShownWhereTheUserExpectsIt();
    void secondStartRaisesTheRunningWindow();
    void secondCopyOnTheSameDataFolderIsRefused();
    void accountFilesArePrivate();
    void unusableDatabaseIsSaidAndKept_data();
    void unusableDatabaseIsSaidAndKept();
    void interruptedCreationLeavesNoTablelessFile();
    void commandLineWithoutDisplay_data();
    void commandLineWithoutDisplay();
    void languageChoice_data();
    void languageChoice();
    void languageChosenInTheSettingsDialog();
    void languageOfQtAndOurTexts_data();
    void languageOfQtAndOurTexts();

private:
    struct Run
    {
        int status = -1;
        QStringList lines;   // what the child reported
        QString debug;       // its diagnostic output
    };
    Run runChildProcess(const QByteArray &scenario, const Options &options = Options());
    void startChild(QProcess &child, const QByteArray &scenario, const Options &options = Options());
    // a first copy that stays, hidden in the tray; what it said so far
    void startStayingCopy(QProcess &first, QByteArray *said);
    QProcessEnvironment childEnvironment(const Options &options = Options()) const;
    // a configured account: the first start saved, as the settings dialog does
    void configureAccount(const QMap<QString, QString> &settings = {});
    QString dataDir() const { return m_home->path() + "/Gigbell"; }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestStartup::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_runtime->isValid());
}

QProcessEnvironment TestStartup::childEnvironment(const Options &options) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home->path());
    env.insert("XDG_CONFIG_HOME", m_home->path() + "/.config");
    env.insert("XDG_RUNTIME_DIR", options.runtimeDir.isEmpty() ? m_runtime->path() : options.runtimeDir);
    env.insert("GIGBELL_KEYRING", "off");  // test passwords stay out of the desktop's keyring
    // the desktop's language decides the program's: the tests choose it
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(name);
    env.insert("LANG", options.lang);
    return env;
}

void TestStartup::startStayingCopy(QProcess &first, QByteArray *said)
{
    startChild(first, "stay");
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT((*said += first.readAllStandardOutput()).contains("main|visible=0\n"), 20000);
}

void TestStartup::startChild(QProcess &child, const QByteArray &scenario, const Options &options)
{
    child.setProcessEnvironment(childEnvironment(options));
    QStringList arguments = {"--child", QString::fromLatin1(scenario)};
    QString program = QCoreApplication::applicationFilePath();
    if (options.asOtherUser) {
        // the test has made the home and the runtime directory "nobody"'s
        arguments.prepend(program);
        arguments = QStringList({"--reuid=65534", "--regid=65534", "--clear-groups"}) + arguments;
        program = "setpriv";
    }
    const qint64 limit = options.fileSizeLimit;
    if (limit > 0) {
        child.setChildProcessModifier([limit] {
            // a write beyond the limit fails as on a full disk, without the signal
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit size = {rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_FSIZE, &size);
        });
    }
    child.start(program, arguments);
}

TestStartup::Run TestStartup::runChildProcess(const QByteArray &scenario, const Options &options)
{
    QProcess child;
    startChild(child, scenario, options);
    Run run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
    }
    run.status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.debug = QString::fromUtf8(child.readAllStandardError());
    return run;
}

void TestStartup::catalogue_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");

    QTest::newRow("tray exit") << "MainWidget" << "Exit" << QString::fromUtf8("Выход");
    QTest::newRow("second instance") << "QApplication" << "Programm whell be running"
                                     << QString::fromUtf8("Приложение уже запущено на вашем компьютере");
    QTest::newRow("interval") << "SettingWidget" << "every 30 minets" << QString::fromUtf8("каждые 30 минут");
    QTest::newRow("plural is singular") << "GToolMessage" << "Messages" << QString::fromUtf8("Сообщение");
    QTest::newRow("quotes and markup") << "SettingWidget"
                                       << "<a href=\"javascript(0)\" style=\"color:#5da23e;\" >User song</a>"
                                       << QString::fromUtf8("<a href=\"javascript(0)\" style=\"color:#5da23e;\" "
                                                            ">Выбрать мелодию</a>");
    QTest::newRow("left menu freelance") << "GLeftMenu" << "Freelance" << QString::fromUtf8("Фриланс");
    QTest::newRow("no translation") << "About" << "Gigbell v. " << "Gigbell v. ";
    QTest::newRow("unknown context") << "Nowhere" << "Exit" << "Exit";
}

void TestStartup::catalogue()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);

    const QByteArray contextBytes = context.toUtf8();
    const QByteArray sourceBytes = source.toUtf8();
    QCOMPARE(QCoreApplication::translate(contextBytes, sourceBytes), source);
    QVERIFY(installCatalogue());
    QCOMPARE(QCoreApplication::translate(contextBytes, sourceBytes), shown);
    removeCatalogue();
}

void TestStartup::firstRunCancelledAsksAgain()
{
    // first start: nothing there yet
    Run first = runChildProcess("cancel");
    QCOMPARE(first.lines, QStringList({"dialog|dir=1|file=1", "exit|0"}));
    QCOMPARE(first.status, 0);
    QVERIFY2(first.debug.contains("return 0"), qPrintable(first.debug));

    // the database stays, still unconfigured: the next start asks again
    QVERIFY(QFileInfo::exists(m_home->path() + "/Gigbell/setting"));
    Run second = runChildProcess("cancel");
    QCOMPARE(second.lines, QStringList({"dialog|dir=1|file=1", "exit|0"}));
    QVERIFY2(second.debug.contains("load setting"), qPrintable(second.debug));
    QVERIFY(!second.debug.contains("exist"));  // the database was not created again
}

void TestStartup::firstRunSavedThenStartsHidden()
{
    Run first = runChildProcess("save");
    // the run that created the database shows its main window
    QCOMPARE(first.lines, QStringList({"dialog|dir=1|file=1", "main|visible=1", "exit|0"}));

    Run later = runChildProcess("idle");
    QCOMPARE(later.lines, QStringList({"main|visible=0", "exit|0"}));
    QVERIFY(later.debug.contains("this true") == false);
    QVERIFY(later.debug.contains("this false"));
}

void TestStartup::windowShownWhereTheUserExpectsIt()
{
    // a first start cancelled, a later one saved: that run shows its window
    QCOMPARE(runChildProcess("cancel").lines, QStringList({"dialog|dir=1|file=1", "exit|0"}));
    Run saved = runChildProcess("save");
    QCOMPARE(saved.lines, QStringList({"dialog|dir=1|file=1", "main|visible=1", "exit|0"}));

    // the user declined the tray: the window comes up at every start
    configureAccount({{"minimize_tray", "false"}});
    for (int start = 0; start < 2; ++start)
        QCOMPARE(runChildProcess("idle").lines, QStringList({"main|visible=1", "exit|0"}));
}

void TestStartup::secondStartRaisesTheRunningWindow()
{
    configureAccount();

    // the first copy lives hidden in the tray
    QProcess first;
    QByteArray firstSaid;
    startStayingCopy(first, &firstSaid);
    if (QTest::currentTestFailed())
        return;
    const QString lockPath = m_runtime->path() + "/gigbell.instance.lock";
    qint64 owner = 0;
    QString host, application;
    QVERIFY(QLockFile(lockPath).getLockInfo(&owner, &host, &application) && owner == first.processId());
    QVERIFY(QFileInfo::exists(m_runtime->path() + "/GigbellMUTEX"));

    // a second start brings its window up and ends without a word
    Run second = runChildProcess("idle");
    QCOMPARE(second.lines, QStringList({"exit|0"}));
    QCOMPARE(second.status, 0);
    QTRY_VERIFY_WITH_TIMEOUT((firstSaid += first.readAllStandardOutput()).contains("main|visible=1\n"), 10000);
    QCOMPARE(first.state(), QProcess::Running);

    // a copy that does not answer: the box says it runs
    ::kill(pid_t(first.processId()), SIGSTOP);
    Run unanswered = runChildProcess("idle");
    ::kill(pid_t(first.processId()), SIGCONT);
    QCOMPARE(unanswered.lines,
             QStringList({QString::fromUtf8("box|Gigbell|Приложение уже запущено на вашем компьютере"), "exit|0"}));
    QCOMPARE(unanswered.status, 0);
    QCOMPARE(first.state(), QProcess::Running);

    // a lock left behind by a crashed instance does not block the next start
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(lockPath));
    Run afterCrash = runChildProcess("idle");
    QCOMPARE(afterCrash.lines, QStringList({"main|visible=0", "exit|0"}));
}

void TestStartup::secondCopyOnTheSameDataFolderIsRefused()
{
    configureAccount();
    QProcess first;
    QByteArray firstSaid;
    startStayingCopy(first, &firstSaid);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QFileInfo::exists(dataDir() + "/gigbell.lock"));

    // another login of the same user: another runtime directory, the same home
    QTemporaryDir otherRuntime;
    Options otherLogin;
    otherLogin.runtimeDir = otherRuntime.path();
    Run second = runChildProcess("idle", otherLogin);
    QCOMPARE(second.lines,
             QStringList({QString::fromUtf8("box|Gigbell|Приложение уже запущено на вашем компьютере"), "exit|0"}));
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(!(firstSaid + first.readAllStandardOutput()).contains("main|visible=1"));

    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(runChildProcess("idle", otherLogin).lines, QStringList({"main|visible=0", "exit|0"}));
}

void TestStartup::accountFilesArePrivate()
{
    qputenv("HOME", m_home->path().toLocal8Bit());
    ::umask(022);  // what a desktop session usually has

    // the first run creates everything for its owner alone
    QCOMPARE(runChildProcess("save").status, 0);
    qInfo("after a first run: %s", qPrintable(fileModes()));
    QVERIFY2(fileModes().startsWith("dir=700|data=700|setting=600|"), qPrintable(fileModes()));
    Run running = runChildProcess("modes");
    QCOMPARE(running.lines.value(1), QStringLiteral("modes|dir=700|data=700|setting=600|wal=600|shm=600"));

    // an installation of an earlier version, readable for everyone, with the
    // -wal and -shm files a crash left behind
    const QString dir = m_home->path() + "/Gigbell";
    QVERIFY(QFile(dir + "/setting-wal").open(QIODevice::WriteOnly));
    QVERIFY(QFile(dir + "/setting-shm").open(QIODevice::WriteOnly));
    ::chmod(QFile::encodeName(dir), 0755);
    ::chmod(QFile::encodeName(dir + "/data"), 0755);
    for (const char *file : {"/setting", "/setting-wal", "/setting-shm"})
        ::chmod(QFile::encodeName(dir + file), 0644);
    QCOMPARE(fileModes(), QStringLiteral("dir=755|data=755|setting=644|wal=644|shm=644"));

    Run mended = runChildProcess("modes");
    qInfo("while running on an old 0644 installation: %s", qPrintable(mended.lines.value(1)));
    QCOMPARE(mended.lines, QStringList({"main|visible=0", "modes|dir=700|data=700|setting=600|wal=600|shm=600",
                                        "exit|0"}));
    qInfo("after that run: %s", qPrintable(fileModes()));
    QVERIFY2(fileModes().startsWith("dir=700|data=700|setting=600|"), qPrintable(fileModes()));
}

void TestStartup::configureAccount(const QMap<QString, QString> &settings)
{
    QDir().mkpath(dataDir());
    {
        QVERIFY(createDatabaseFile(dataDir() + "/setting"));
        QSqlQuery query;
        QMap<QString, QString> values = settings;
        values.insert("first_start", "false");
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            query.prepare("insert or replace into MainSettings(name, val) values (?, ?)");
            query.addBindValue(it.key());
            query.addBindValue(it.value());
            QVERIFY(query.exec());
        }
        QSqlDatabase::database().close();
    }
}

namespace {

QByteArray fingerprint(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("unreadable");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
}

// the tables of a database file, read with a connection of its own
QStringList tablesOf(const QString &fileName)
{
    QStringList tables;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tables-of");
        db.setDatabaseName(fileName);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery query("select name from sqlite_master where type = 'table' and name <> 'sqlite_sequence'", db);
            while (query.next())
                tables << query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("tables-of");
    tables.sort();
    return tables;
}

// the tables of a database made anew, ours beside the stored ones
QStringList newDatabaseTables()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("reference"));
    if (!DatabaseFile::create(fileName))
        return {};
    return tablesOf(fileName);
}

enum BadState { Garbage, EmptyFile, NoTables, OtherOwner, Unreadable, ReadOnlyFolder, FullDisk };

} // namespace

void TestStartup::unusableDatabaseIsSaidAndKept_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("says");       // what the box says besides the path
    QTest::addColumn<QString>("answers");    // the buttons it offers
    QTest::addColumn<bool>("asOtherUser");

    const QString both = "btnMoveAside,btnQuit";
    QTest::newRow("garbage") << int(Garbage) << QString::fromUtf8("не является базой данных") << both << false;
    QTest::newRow("empty") << int(EmptyFile) << QString::fromUtf8("пуст") << both << false;
    QTest::newRow("no tables") << int(NoTables) << QString::fromUtf8("нет нужных программе таблиц: MainSettings")
                               << both << false;
    QTest::newRow("another user's") << int(OtherOwner) << QString::fromUtf8("принадлежит другому пользователю")
                                    << both << false;
    QTest::newRow("unreadable") << int(Unreadable) << QString::fromUtf8("нельзя прочитать") << both << true;
    QTest::newRow("read-only folder") << int(ReadOnlyFolder) << QString::fromUtf8("нельзя записывать")
                                      << "btnQuit" << true;
    QTest::newRow("full disk") << int(FullDisk) << QString::fromUtf8("заполнен") << "btnQuit" << false;
}

void TestStartup::unusableDatabaseIsSaidAndKept()
{
    QFETCH(int, state);
    QFETCH(QString, says);
    QFETCH(QString, answers);
    QFETCH(bool, asOtherUser);

    const bool root = ::geteuid() == 0;
    if ((asOtherUser || state == OtherOwner) && !root)
        QSKIP("needs root to play another user");
    if (asOtherUser && QStandardPaths::findExecutable("setpriv").isEmpty())
        QSKIP("needs setpriv");

    const QString file = dataDir() + "/setting";
    Options options;
    options.asOtherUser = asOtherUser;
    switch (BadState(state)) {
    case Garbage: {
        QDir().mkpath(dataDir());
        QFile garbage(file);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        for (int i = 0; i < 200; ++i)
            garbage.write("not a database, just some text\n");
        break;
    }
    case EmptyFile:
        QDir().mkpath(dataDir());
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        break;
    case NoTables:
        // what an older version left when it was killed during the creation
        QDir().mkpath(dataDir());
        QVERIFY(openDefaultDatabase(file));
        QVERIFY(QSqlQuery().exec("CREATE TABLE \"Contacts\" (\"id\" INTEGER PRIMARY KEY, \"login\" VARCHAR)"));
        QSqlDatabase::database().close();
        break;
    case OtherOwner:
        configureAccount();
        QVERIFY(::chown(QFile::encodeName(file), 65534, 65534) == 0);
        break;
    case Unreadable:
        configureAccount();
        QVERIFY(::chmod(QFile::encodeName(file), 0) == 0);
        break;
    case ReadOnlyFolder:
        configureAccount();
        break;
    case FullDisk:
        configureAccount();
        options.fileSizeLimit = 48 * 1024;
        break;
    }
    if (asOtherUser) {
        // the files become the other user's; a read-only folder stays root's
        QProcess::execute("chown", {"-R", "65534:65534", m_home->path(), m_runtime->path()});
        if (state == ReadOnlyFolder)
            QVERIFY(::chown(QFile::encodeName(dataDir()), 0, 0) == 0 && ::chmod(QFile::encodeName(dataDir()), 0755) == 0);
    }
    const QByteArray before = fingerprint(file);
    const QStringList filesBefore = QDir(dataDir()).entryList(QDir::Files, QDir::Name);

    // the box names the fault and the file; quitting changes nothing
    Run quit = runChildProcess("quit", options);
    QCOMPARE(quit.lines.size(), 2);
    const QStringList box = quit.lines.at(0).split('|');
    QCOMPARE(box.value(0), QStringLiteral("dbbox"));
    QVERIFY2(box.value(1).contains(says), qPrintable(box.value(1)));
    QVERIFY2(box.value(1).contains(state == ReadOnlyFolder ? dataDir() : file), qPrintable(box.value(1)));
    QCOMPARE(box.value(2), answers);
    QCOMPARE(quit.lines.at(1), QStringLiteral("exit|1"));
    QCOMPARE(quit.status, 1);
    QCOMPARE(fingerprint(file), before);
    QCOMPARE(QDir(dataDir()).entryList(QDir::Files, QDir::Name), filesBefore);
    if (!answers.contains("btnMoveAside"))
        return;

    // moved aside: kept beside under a dated name, and the start goes on as a first start
    Run moved = runChildProcess("move", options);
    QCOMPARE(moved.lines.mid(1), QStringList({"dialog|dir=1|file=1", "exit|0"}));
    const QStringList aside = QDir(dataDir()).entryList({"setting.unusable-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY2(aside.first().contains(QDate::currentDate().toString("yyyy-MM-dd")), qPrintable(aside.first()));
    if (state == Unreadable)
        QVERIFY(::chmod(QFile::encodeName(dataDir() + "/" + aside.first()), 0600) == 0);
    QCOMPARE(fingerprint(dataDir() + "/" + aside.first()), before);
    QCOMPARE(tablesOf(file), newDatabaseTables());
}

void TestStartup::interruptedCreationLeavesNoTablelessFile()
{
    // a creation killed half-way leaves only its temporary file
    QDir().mkpath(dataDir());
    for (const char *leftover : {"/setting.new", "/setting.new-journal"}) {
        QFile file(dataDir() + leftover);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half");
    }
    QCOMPARE(runChildProcess("cancel").lines, QStringList({"dialog|dir=1|file=1", "exit|0"}));
    QCOMPARE(tablesOf(dataDir() + "/setting"), newDatabaseTables());
    QCOMPARE(QDir(dataDir()).entryList({"setting.*"}, QDir::Files), QStringList());

    // the disk fills up during the creation: the start says so and leaves nothing
    for (const char *file : {"/setting", "/setting-wal", "/setting-shm"})
        QFile::remove(dataDir() + file);
    Options fullDisk;
    fullDisk.fileSizeLimit = 8 * 1024;
    Run full = runChildProcess("quit", fullDisk);
    QCOMPARE(full.lines.size(), 2);
    QVERIFY2(full.lines.at(0).startsWith(QString::fromUtf8("dbbox|Не могу загрузить пользовательские настройки|")),
             qPrintable(full.lines.at(0)));
    QCOMPARE(full.lines.at(1), QStringLiteral("exit|1"));
    QCOMPARE(QDir(dataDir()).entryList({"setting*"}, QDir::Files), QStringList());
    qInfo("the box: %s", qPrintable(full.lines.at(0)));

    // and the next start is a first start again
    QCOMPARE(runChildProcess("cancel").lines, QStringList({"dialog|dir=1|file=1", "exit|0"}));
}

void TestStartup::commandLineWithoutDisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("answer");

    QTest::newRow("version") << "--version" << "Gigbell 3.0.4\n";
    QTest::newRow("short version") << "-v" << "Gigbell 3.0.4\n";
    QTest::newRow("help") << "--help" << "--version";
    QTest::newRow("short help") << "-h" << "Usage: ";
}

void TestStartup::commandLineWithoutDisplay()
{
    QFETCH(QString, argument);
    QFETCH(QString, answer);

    QProcessEnvironment env = childEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    env.insert("QT_QPA_PLATFORM", "xcb");  // a display would be needed, and there is none
    QProcess gigbell;
    gigbell.setProcessEnvironment(env);
    gigbell.start(GIGBELL_EXECUTABLE, {argument});
    QVERIFY(gigbell.waitForFinished(20000));
    QCOMPARE(gigbell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(gigbell.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(gigbell.readAllStandardOutput());
    if (answer.endsWith('\n'))
        QCOMPARE(out, answer);
    else
        QVERIFY2(out.contains(answer), qPrintable(out));
    QVERIFY(!QFileInfo::exists(dataDir()));  // nothing started
}

void TestStartup::languageChoice_data()
{
    QTest::addColumn<QString>("lang");     // the desktop's
    QTest::addColumn<QString>("stored");   // the setting "language"; "" none
    QTest::addColumn<QString>("exitText"); // the tray menu's "Exit"

    const QString russian = QString::fromUtf8("Выход");
    QTest::newRow("bare session") << "C.UTF-8" << "" << russian;
    QTest::newRow("english desktop") << "en_US.UTF-8" << "" << "Exit";
    QTest::newRow("russian desktop") << "ru_RU.UTF-8" << "" << russian;
    QTest::newRow("german desktop") << "de_DE.UTF-8" << "" << russian;
    QTest::newRow("system on english") << "en_GB.UTF-8" << "system" << "Exit";
    QTest::newRow("russian chosen") << "en_US.UTF-8" << "ru" << russian;
    QTest::newRow("english chosen") << "C.UTF-8" << "en" << "Exit";
}

void TestStartup::languageChoice()
{
    QFETCH(QString, lang);
    QFETCH(QString, stored);
    QFETCH(QString, exitText);

    QMap<QString, QString> settings;
    if (!stored.isEmpty())
        settings.insert("language", stored);
    configureAccount(settings);
    Options options;
    options.lang = lang;
    QCOMPARE(runChildProcess("lang", options).lines, QStringList({"main|visible=0", "lang|" + exitText, "exit|0"}));

    // the boxes of the start speak the same language
    if (stored.isEmpty()) {
        QFile garbage(dataDir() + "/setting");
        QVERIFY(garbage.open(QIODevice::WriteOnly) && garbage.write("not a database") > 0);
        garbage.close();
        const QString says = exitText == "Exit" ? "is not a database" : QString::fromUtf8("не является базой данных");
        const QString box = runChildProcess("quit", options).lines.value(0);
        QVERIFY2(box.contains(says), qPrintable(box));
    }
}

void TestStartup::languageChosenInTheSettingsDialog()
{
    // the first set-up chooses English on a bare (Russian) session: the
    // window of that run and of every later one speaks English
    QCOMPARE(runChildProcess("save-en").lines,
             QStringList({"dialog|dir=1|file=1", "main|visible=1", "lang|Exit", "exit|0"}));
    QCOMPARE(runChildProcess("lang").lines, QStringList({"main|visible=0", "lang|Exit", "exit|0"}));
}

void TestStartup::languageOfQtAndOurTexts_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("exitText");

    QTest::newRow("english") << "en" << "Yes" << "Exit";
    QTest::newRow("russian") << "ru" << QString::fromUtf8("Да") << QString::fromUtf8("Выход");
}

void TestStartup::languageOfQtAndOurTexts()
{
    QFETCH(QString, choice);
    QFETCH(QString, yes);
    QFETCH(QString, exitText);

    QCOMPARE(Language::apply(choice), choice);
    QMessageBox box(QMessageBox::Question, "Gigbell", "?", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), yes);
    QCOMPARE(QCoreApplication::translate("MainWidget", "Exit"), exitText);
    Language::apply("en");

    // the desktop's language when the choice is "system"
    QCOMPARE(Language::resolve("system", QLocale("en_US")), QStringLiteral("en"));
    QCOMPARE(Language::resolve("system", QLocale("ru_RU")), QStringLiteral("ru"));
    QCOMPARE(Language::resolve("system", QLocale("fr_FR")), QStringLiteral("ru"));
    QCOMPARE(Language::resolve("system", QLocale::c()), QStringLiteral("ru"));
    QCOMPARE(Language::resolve("ru", QLocale("en_US")), QStringLiteral("ru"));
}

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
