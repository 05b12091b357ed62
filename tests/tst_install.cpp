#include "marketplacefixture.h"
#include "setting.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The installed program: `cmake --install` into a temporary prefix, then the
// program from there, with the library, the sound and the menu entry it
// brings along, started the way a user starts it.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void installedFiles_data();
    void installedFiles();
    void libraryComesFromThePrefix();
    void firstStartShowsItsWindow();
    void newsPlayTheInstalledSound();

private:
    QString prefixPath(const QString &relative) const { return m_prefix.filePath(relative); }
    QString libraryDir() const { return prefixPath(QStringLiteral(GIGBELL_INSTALL_LIBDIR)); }
    // the environment of a user's session: no library path from the build
    static QProcessEnvironment userEnvironment(const QString &home, const QString &runtimeDir);
    void startProgram(const QProcessEnvironment &env);
    // whether a top-level window of the process is on screen
    static bool hasVisibleWindow(qint64 pid);
    static QString run(const QString &program, const QStringList &arguments);

    QTemporaryDir m_prefix;
    std::unique_ptr<QProcess> m_program;
    std::unique_ptr<MarketplaceFixture> m_marketplace;  // outlives the program it serves
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(GIGBELL_BINARY_DIR), QStringLiteral("--prefix"),
                   m_prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(install.readAll());
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, qPrintable(output));
}

void TestInstall::cleanup()
{
    if (!m_program)
        return;
    const bool lived = m_program->state() == QProcess::Running;
    m_program->terminate();
    if (!m_program->waitForFinished(10000)) {
        m_program->kill();
        m_program->waitForFinished(10000);
    }
    m_program.reset();
    m_marketplace.reset();
    QVERIFY2(lived, "the program ended by itself");
}

void TestInstall::installedFiles_data()
{
    const QString lib = QStringLiteral(GIGBELL_INSTALL_LIBDIR);
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << "bin/gigbell";
    QTest::newRow("library") << lib + "/libgbwidgets.so.1";
    QTest::newRow("designer plug-in") << QStringLiteral(QT6_PLUGINS_DIR "/designer/libgbwidgets.so");
    QTest::newRow("sound") << "share/gigbell/sound/default.wav";
    QTest::newRow("menu entry") << "share/applications/gigbell.desktop";
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(size)))
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/gigbell.png").arg(size);
}

void TestInstall::installedFiles()
{
    QFETCH(QString, path);
    QFileInfo file(prefixPath(path));
    QVERIFY2(file.isFile() && file.size() > 0, qPrintable(file.filePath()));
    if (path.endsWith(QLatin1String(".png"))) {
        const int size = path.section(QLatin1Char('/'), 3, 3).section(QLatin1Char('x'), 0, 0).toInt();
        QCOMPARE(QImage(file.filePath()).size(), QSize(size, size));
    }
}

void TestInstall::libraryComesFromThePrefix()
{
    QProcess ldd;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    ldd.setProcessEnvironment(env);
    ldd.start(QStringLiteral("ldd"), {prefixPath(QStringLiteral("bin/gigbell"))});
    QVERIFY(ldd.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    const QRegularExpressionMatch found =
        QRegularExpression(QStringLiteral("libgbwidgets\\.so\\.1 => (\\S+)")).match(output);
    QVERIFY2(found.hasMatch(), qPrintable(output));
    QCOMPARE(QFileInfo(found.captured(1)).canonicalFilePath(),
             QFileInfo(libraryDir() + "/libgbwidgets.so.1").canonicalFilePath());
}

QProcessEnvironment TestInstall::userEnvironment(const QString &home, const QString &runtimeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QLatin1String("/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("GIGBELL_KEYRING"), QStringLiteral("off"));  // test passwords stay out of the keyring
    return env;
}

void TestInstall::startProgram(const QProcessEnvironment &env)
{
    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(env);
    m_program->start(prefixPath(QStringLiteral("bin/gigbell")), QStringList());
    QVERIFY2(m_program->waitForStarted(20000), qPrintable(m_program->errorString()));
}

QString TestInstall::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool TestInstall::hasVisibleWindow(qint64 pid)
{
    const QString children = run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    const QRegularExpression windowLine(QStringLiteral("^\\s+(0x[0-9a-f]+) "), QRegularExpression::MultilineOption);
    for (auto it = windowLine.globalMatch(children); it.hasNext();) {
        const QString id = it.next().captured(1);
        const QString owner = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_PID")});
        if (owner.trimmed() != QStringLiteral("_NET_WM_PID(CARDINAL) = %1").arg(pid))
            continue;
        if (run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).contains(QLatin1String("IsViewable")))
            return true;
    }
    return false;
}

void TestInstall::firstStartShowsItsWindow()
{
    QTemporaryDir home, runtimeDir;
    QVERIFY(home.isValid() && runtimeDir.isValid());
    startProgram(userEnvironment(home.path(), runtimeDir.path()));

    // a first start makes the data folder and asks for the account in a window
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home.filePath(QStringLiteral("Gigbell/setting"))), 20000);
    QVERIFY(QFileInfo(home.filePath(QStringLiteral("Gigbell/data"))).isDir());
    QTRY_VERIFY_WITH_TIMEOUT(hasVisibleWindow(m_program->processId()), 20000);
}

void TestInstall::newsPlayTheInstalledSound()
{
    // a user with an account and the standard sound on (the defaults)
    m_marketplace = std::make_unique<MarketplaceFixture>();
    QVERIFY(m_marketplace->isReady());
    Setting::instance()->setValue(QStringLiteral("first_start"), false, false);
    QCOMPARE(Setting::instance()->getValue(QStringLiteral("standart_song"), false).toBool(), true);

    QProcessEnvironment env = userEnvironment(QDir::homePath(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("gigbell.sound.debug=true"));
    startProgram(env);

    // its first update brings news; the chime from the prefix's share folder
    // plays to its end
    const QString installed = QFileInfo(prefixPath(QStringLiteral("share/gigbell/sound/default.wav"))).canonicalFilePath();
    const QRegularExpression played(QStringLiteral("played to its end \"([^\"]+)\""));
    QString output;
    auto playedFile = [&] {
        output += QString::fromLocal8Bit(m_program->readAllStandardError());
        return played.match(output).captured(1);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(!playedFile().isEmpty(), qPrintable(output), 60000);
    QCOMPARE(QFileInfo(playedFile()).canonicalFilePath(), installed);
    QVERIFY2(!output.contains(QLatin1String("Multimedia::errorOccurred")), qPrintable(output));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
