#include "databaseconnection.h"
#include "namedmutex.h"
#include "setting.h"
#include "singleinstance.h"
#include "startup.h"
#include "testmarketplace.h"
#include "testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>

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
        if (++m_ticks > 600) {  // 30 s without an end: give up
            report("timeout");
            std::_Exit(99);
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            report("box|" + box->windowTitle() + "|" + box->text());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return;
        }
        if (modal && modal->inherits("SettingWidget") && modal->isVisible()) {
            answerSettings(modal);
            return;
        }
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("MainWidget") && !m_mainSeen) {
                m_mainSeen = true;
                report(QStringLiteral("main|visible=%1").arg(widget->isVisible()));
                if (m_scenario == "modes")
                    report("modes|" + fileModes());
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
            if (m_scenario == "save") {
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
        if (m_scenario == "save" && save->isEnabled())
            QTest::mouseClick(save, Qt::LeftButton);
    }

    QByteArray m_scenario;
    QPointer<QWidget> m_answered;
    QTimer m_timer;
    int m_ticks = 0;
    bool m_mainSeen = false;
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

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void catalogue_data();
    void catalogue();
    void firstRunCancelledAsksAgain();
    void firstRunSavedThenStartsHidden();
    void secondInstanceIsRefused();
    void accountFilesArePrivate();

private:
    struct Run
    {
        int status = -1;
        QStringList lines;   // what the child reported
        QString debug;       // its diagnostic output
    };
    Run runChildProcess(const QByteArray &scenario);
    QProcessEnvironment childEnvironment() const;
    void configureAccount();

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestStartup::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_runtime->isValid());
}

QProcessEnvironment TestStartup::childEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home->path());
    env.insert("XDG_CONFIG_HOME", m_home->path() + "/.config");
    env.insert("XDG_RUNTIME_DIR", m_runtime->path());
    env.insert("GIGBELL_KEYRING", "off");  // test passwords stay out of the desktop's keyring
    return env;
}

TestStartup::Run TestStartup::runChildProcess(const QByteArray &scenario)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.start(QCoreApplication::applicationFilePath(), {"--child", QString::fromLatin1(scenario)});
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

void TestStartup::secondInstanceIsRefused()
{
    QVERIFY(runChildProcess("save").status == 0);

    // the first instance: the real program, living in the background
    QProcess first;
    first.setProcessEnvironment(childEnvironment());
    first.start(GIGBELL_EXECUTABLE, QStringList());
    QVERIFY(first.waitForStarted());
    const QString lockPath = m_runtime->path() + "/gigbell.instance.lock";
    qint64 owner = 0;
    QString host, application;
    QTRY_VERIFY_WITH_TIMEOUT(QLockFile(lockPath).getLockInfo(&owner, &host, &application)
                                 && owner == first.processId(), 20000);
    QVERIFY(QFileInfo::exists(m_runtime->path() + "/GigbellMUTEX"));

    Run second = runChildProcess("idle");
    QCOMPARE(second.lines,
             QStringList({QString::fromUtf8("box|Gigbell|Приложение уже запущено на вашем компьютере"), "exit|0"}));
    QCOMPARE(second.status, 0);
    QCOMPARE(first.state(), QProcess::Running);

    // a lock left behind by a crashed instance does not block the next start
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(lockPath));
    Run afterCrash = runChildProcess("idle");
    QCOMPARE(afterCrash.lines, QStringList({"main|visible=0", "exit|0"}));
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

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
