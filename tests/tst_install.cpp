/*
 * Installs the build with cmake into a temporary prefix and checks the result as a user would meet
 * it. initTestCase runs the install once for all tests. installedFiles looks for each expected
 * file, and libraryComesFromThePrefix checks that the program and the designer plug-in reach the
 * installed library. The two start tests launch bin/gigbell from the prefix with an environment
 * that has no library path from the build. cleanup stops a started program, then drops the
 * marketplace fixture in that order, and fails the test if the program had already exited on its
 * own.
 */
#include "installsupport.h"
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
    // The library folder comes from a build-time macro relative to the prefix, so it follows
    // wherever the build installs libraries.
    QString libraryDir() const { return prefixPath(QStringLiteral(GIGBELL_INSTALL_LIBDIR)); }
    // the environment of a user's session: no library path from the build
    static QProcessEnvironment userEnvironment(const QString &home, const QString &runtimeDir);
    void startProgram(const QProcessEnvironment &env);

    QTemporaryDir m_prefix;
    std::unique_ptr<QProcess> m_program;
    std::unique_ptr<MarketplaceFixture> m_marketplace;  // outlives the program it serves
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const InstallSupport::Result install =
        InstallSupport::cmakeInstall(QStringLiteral(GIGBELL_BINARY_DIR), m_prefix.path());
    // On failure, the message carries all of the install's output.
    QVERIFY2(install.ok(), qPrintable(install.all()));
}

void TestInstall::cleanup()
{
    if (!m_program)
        return;
    // Read before terminating: a program that was already gone counts as a failure, but only after
    // cleanup has released everything, so the next test starts clean.
    const bool lived = m_program->state() == QProcess::Running;
    m_program->terminate();
    if (!m_program->waitForFinished(10000)) {
        m_program->kill();
        m_program->waitForFinished(10000);
    }
    // The program is released before the fixture, so the marketplace outlives the program it
    // serves.
    m_program.reset();
    m_marketplace.reset();
    QVERIFY2(lived, "the program ended by itself");
}

void TestInstall::installedFiles_data()
{
    // Paths are relative to the prefix; the designer plug-in path uses Qt's plug-in folder macro,
    // and it too is checked inside the prefix.
    const QString lib = QStringLiteral(GIGBELL_INSTALL_LIBDIR);
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << "bin/gigbell";
    QTest::newRow("library") << lib + "/libgbwidgets.so.1";
    QTest::newRow("designer plug-in") << QStringLiteral(QT6_PLUGINS_DIR "/designer/libgbwidgets.so");
    QTest::newRow("public header") << "include/gbwidgets/gtoolmessage.h";
    QTest::newRow("CMake package") << lib + "/cmake/GbWidgets/GbWidgetsConfig.cmake";
    QTest::newRow("pkg-config file") << lib + "/pkgconfig/gbwidgets.pc";
    QTest::newRow("manual page") << "share/man/man1/gigbell.1.gz";
    QTest::newRow("AppStream metadata") << "share/metainfo/example.marketplace.gigbell.metainfo.xml";
    for (const char *package : {"gigbell", "libgbwidgets1", "libgbwidgets-dev", "gbwidgets-designer-plugin"}) {
        QTest::newRow(qPrintable(QStringLiteral("copyright of %1").arg(package)))
            << QStringLiteral("share/doc/%1/copyright").arg(package);
        QTest::newRow(qPrintable(QStringLiteral("changelog of %1").arg(package)))
            << QStringLiteral("share/doc/%1/changelog.Debian.gz").arg(package);
    }
    QTest::newRow("sound") << "share/gigbell/sound/default.wav";
    QTest::newRow("sound player") << lib + "/gigbell/libgigbell-sound.so";
    QTest::newRow("menu entry") << "share/applications/gigbell.desktop";
    // Seven icon sizes, from 16 to 256, each in its own hicolor folder.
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
        // For "share/icons/hicolor/48x48/apps/gigbell.png", section 3 is "48x48" and its part
        // before the x is 48, so the image must be exactly 48 by 48.
        const int size = path.section(QLatin1Char('/'), 3, 3).section(QLatin1Char('x'), 0, 0).toInt();
        QCOMPARE(QImage(file.filePath()).size(), QSize(size, size));
    }
}

void TestInstall::libraryComesFromThePrefix()
{
    // the form designer loads the very library the program links
    QCOMPARE(QFileInfo(prefixPath(QStringLiteral(QT6_PLUGINS_DIR "/designer/libgbwidgets.so"))).canonicalFilePath(),
             QFileInfo(libraryDir() + "/libgbwidgets.so.1").canonicalFilePath());
    // The library the installed program resolves for libgbwidgets.so.1 must be the prefix's copy.
    // Both sides are canonical paths, so version symlinks do not hide a difference.
    QCOMPARE(InstallSupport::linkedLibrary(prefixPath(QStringLiteral("bin/gigbell")), QStringLiteral("libgbwidgets.so.1")),
             QFileInfo(libraryDir() + "/libgbwidgets.so.1").canonicalFilePath());
}

QProcessEnvironment TestInstall::userEnvironment(const QString &home, const QString &runtimeDir)
{
    // Starts from an environment without the library path, so the program can only find its
    // library through what the install put in place.
    QProcessEnvironment env = InstallSupport::withoutLibraryPath();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QLatin1String("/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("GIGBELL_KEYRING"), QStringLiteral("off"));  // test passwords stay out of the keyring
    return env;
}

void TestInstall::startProgram(const QProcessEnvironment &env)
{
    // A fresh QProcess for each start; cleanup terminates it and releases it.
    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(env);
    m_program->start(prefixPath(QStringLiteral("bin/gigbell")), QStringList());
    QVERIFY2(m_program->waitForStarted(20000), qPrintable(m_program->errorString()));
}

void TestInstall::firstStartShowsItsWindow()
{
    // A fresh home and runtime folder make this a first start, with no settings yet.
    QTemporaryDir home, runtimeDir;
    QVERIFY(home.isValid() && runtimeDir.isValid());
    startProgram(userEnvironment(home.path(), runtimeDir.path()));

    // a first start makes the data folder and asks for the account in a window
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home.filePath(QStringLiteral("Gigbell/setting"))), 20000);
    QVERIFY(QFileInfo(home.filePath(QStringLiteral("Gigbell/data"))).isDir());
    // Polls for up to 20 s until the program's own process shows a visible window.
    QTRY_VERIFY_WITH_TIMEOUT(InstallSupport::hasVisibleWindow(m_program->processId()), 20000);
}

void TestInstall::newsPlayTheInstalledSound()
{
    // a user with an account and the standard sound on (the defaults)
    m_marketplace = std::make_unique<MarketplaceFixture>();
    QVERIFY(m_marketplace->isReady());
    // With first_start cleared, the program does not take the first-start path that asks for the
    // account.
    Setting::instance()->setValue(QStringLiteral("first_start"), false, false);
    // The standard sound has to be on by default, because the test listens for the default chime.
    QCOMPARE(Setting::instance()->getValue(QStringLiteral("standart_song"), false).toBool(), true);

    // Unlike the first-start test, this uses the test's own home, where the fixture and the
    // setting above live.
    QProcessEnvironment env = userEnvironment(QDir::homePath(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    // Enables the sound debug category, so the program prints which file played and which back end
    // it loaded.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("gigbell.sound.debug=true"));
    startProgram(env);

    // its first update brings news; the chime from the prefix's share folder
    // plays to its end
    const QString installed = QFileInfo(prefixPath(QStringLiteral("share/gigbell/sound/default.wav"))).canonicalFilePath();
    const QRegularExpression played(QStringLiteral("played to its end \"([^\"]+)\""));
    QString output;
    // Each poll appends newly read standard error to everything read so far, because a read drains
    // what it returns; the match then runs over the whole output.
    auto playedFile = [&] {
        output += QString::fromLocal8Bit(m_program->readAllStandardError());
        return played.match(output).captured(1);
    };
    // Waits up to 60 s and prints the output gathered so far if no played line appears.
    QTRY_VERIFY2_WITH_TIMEOUT(!playedFile().isEmpty(), qPrintable(output), 60000);
    QCOMPARE(QFileInfo(playedFile()).canonicalFilePath(), installed);
    // through the installed sound player, not the build tree's
    const QRegularExpression backend(QStringLiteral("sound back end \"([^\"]+)\""));
    QCOMPARE(backend.match(output).captured(1),
             QFileInfo(libraryDir() + QStringLiteral("/gigbell/libgigbell-sound.so")).canonicalFilePath());
    QVERIFY2(!output.contains(QLatin1String("Multimedia::errorOccurred")), qPrintable(output));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
