#include "cipher.h"
#include "gigcore.h"
#include "marketplacefixture.h"
#include "passwordvault.h"
#include "session.h"
#include "setting.h"
#include "settingwidget.h"
#include "testsupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The password in a real GNOME Keyring: a private session bus and a keyring
// daemon of the test's own (own HOME, unlocked with a test password), so the
// user's keyring is never touched.
class TestKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void oldPasswordMovesAtFirstAuthentication();
    void newPasswordRoundTrip_data();
    void newPasswordRoundTrip();
    void withoutKeyringThePasswordStaysEnciphered();
    void markerWithoutKeyringFailsTheAuthentication();

private:
    bool startBus(QString *why);
    bool startKeyring(QString *why);
    void stopKeyring();
    static QString storedPassword();
    static QByteArray databaseBytes();
    static void reload();

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
    std::unique_ptr<MarketplaceFixture> m_fixture;
};

namespace {

const char *const secretsName = "org.freedesktop.secrets";

// a session bus that starts nothing by itself: no service files, so no
// keyring answers unless the test started one
const char *const busConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

bool secretsOnBus()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(QLatin1String(secretsName));
}

} // namespace

bool TestKeyring::startBus(QString *why)
{
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(busConfig) < 0) {
        *why = QStringLiteral("cannot write ") + config;
        return false;
    }
    file.close();

    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(5000)) {
        *why = QStringLiteral("dbus-daemon did not start: ") + m_bus.errorString();
        return false;
    }
    QDeadlineTimer deadline(5000);
    while (!m_bus.canReadLine() && !deadline.hasExpired())
        m_bus.waitForReadyRead(100);
    const QByteArray address = m_bus.readLine().trimmed();
    if (address.isEmpty()) {
        *why = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    // before anything in this process reaches D-Bus
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // QtKeychain then asks the Secret Service rather than KWallet
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    return true;
}

bool TestKeyring::startKeyring(QString *why)
{
    const QString home = m_dir.filePath(QStringLiteral("keyring-home"));
    QDir().mkpath(home + QLatin1String("/.local/share"));
    QDir().mkpath(home + QLatin1String("/.config"));
    QDir().mkpath(home + QLatin1String("/run"));
    QFile::setPermissions(home + QLatin1String("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QLatin1String("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QLatin1String("/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QLatin1String("/run"));
    m_keyring.setProcessEnvironment(env);
    m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(5000)) {
        *why = QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring.errorString();
        return false;
    }
    // the login keyring is created and unlocked with this password
    m_keyring.write("pw");
    m_keyring.closeWriteChannel();

    QDeadlineTimer deadline(10000);
    while (!secretsOnBus() && !deadline.hasExpired() && m_keyring.state() == QProcess::Running)
        QTest::qWait(50);
    if (!secretsOnBus()) {
        *why = QStringLiteral("gnome-keyring-daemon did not offer the Secret Service");
        return false;
    }
    return true;
}

void TestKeyring::stopKeyring()
{
    if (m_keyring.state() != QProcess::NotRunning) {
        m_keyring.terminate();
        if (!m_keyring.waitForFinished(5000)) {
            m_keyring.kill();
            m_keyring.waitForFinished(5000);
        }
    }
    QDeadlineTimer deadline(5000);
    while (secretsOnBus() && !deadline.hasExpired())
        QTest::qWait(50);
}

void TestKeyring::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString why;
    if (!startBus(&why) || !startKeyring(&why))
        QSKIP(qPrintable(why));

    // a user whose password was stored enciphered, as before the keyring
    m_fixture = std::make_unique<MarketplaceFixture>();
    QVERIFY(m_fixture->isReady());
    qputenv("GIGBELL_KEYRING", "on");
    QCOMPARE(storedPassword(), encrypt(QStringLiteral("secret")));
}

void TestKeyring::cleanupTestCase()
{
    stopKeyring();
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }
}

QString TestKeyring::storedPassword()
{
    QSqlQuery query(QStringLiteral("select val from MainSettings where name = 'password'"));
    return query.next() ? query.value(0).toString() : QStringLiteral("<none>");
}

QByteArray TestKeyring::databaseBytes()
{
    // the file and its write-ahead log, as a reader of the disk finds them
    QByteArray bytes;
    for (const QString &name : {TestSupport::databasePath(), TestSupport::databasePath() + QLatin1String("-wal")}) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}

// what a new start does: the table read anew, the password asked of the keyring
void TestKeyring::reload()
{
    Setting::instance()->loadSettings();
}

void TestKeyring::oldPasswordMovesAtFirstAuthentication()
{
    const QByteArray enciphered = encrypt(QStringLiteral("secret")).toLatin1();
    QVERIFY(databaseBytes().contains(enciphered));

    QCOMPARE(m_fixture->runAndWait([] { GigCore::instance()->update(); }), 1);
    QCOMPARE(GigCore::instance()->status(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(storedPassword(), PasswordVault::marker(), 10000);
    QVERIFY(!databaseBytes().contains(enciphered));
    QVERIFY(!databaseBytes().contains("secret"));

    reload();
    QVERIFY(!Setting::instance()->passwordUnavailable());
    QCOMPARE(Setting::instance()->getValue("password", true).toString(), QStringLiteral("secret"));

    // the next cycle authenticates anew, with the password the keyring gave
    Session::instance()->clear();
    const int requests = m_fixture->server().callLog().size();
    QCOMPARE(m_fixture->runAndWait([] { GigCore::instance()->update(); }), 1);
    QCOMPARE(GigCore::instance()->status(), 0);
    const QStringList calls = m_fixture->server().callLog().mid(requests);
    QVERIFY(!calls.isEmpty() && calls.first().startsWith("auth"));
}

void TestKeyring::newPasswordRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    // a short one the cipher would keep as plain Base64, a long one, and one
    // the cipher's 8-bit codec cannot even hold
    QTest::newRow("short") << QStringLiteral("pw1");
    QTest::newRow("long Cyrillic") << QString::fromUtf8("пароль-достаточно-длинный-2026");
    QTest::newRow("outside windows-1251") << QString::fromUtf8("密码-🔑-key");
}

void TestKeyring::newPasswordRoundTrip()
{
    QFETCH(QString, password);
    Setting *setting = Setting::instance();
    setting->setValue("password", password, true);
    // nothing is lost while the keyring takes it: the enciphered row is there
    QCOMPARE(setting->getValue("password", true).toString().isEmpty(), false);
    QTRY_COMPARE_WITH_TIMEOUT(storedPassword(), PasswordVault::marker(), 10000);

    const QByteArray bytes = databaseBytes();
    QVERIFY(!bytes.contains(password.toUtf8()));
    QVERIFY(!bytes.contains(encrypt(password).toLatin1()));

    reload();
    QVERIFY(!setting->passwordUnavailable());
    QCOMPARE(setting->getValue("password", true).toString(), password);
    QCOMPARE(storedPassword(), PasswordVault::marker());
}

void TestKeyring::withoutKeyringThePasswordStaysEnciphered()
{
    stopKeyring();
    QVERIFY(!secretsOnBus());

    Setting *setting = Setting::instance();
    QSignalSpy written(setting->passwordVault(), &PasswordVault::written);
    setting->setValue("password", "no-keyring-pw", true);
    QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, 10000);
    QCOMPARE(written.at(0).at(2).toBool(), false);

    // the cipher as before: the row holds it and the password reads back
    QCOMPARE(storedPassword(), encrypt("no-keyring-pw"));
    reload();
    QVERIFY(!setting->passwordUnavailable());
    QCOMPARE(setting->getValue("password", true).toString(), QStringLiteral("no-keyring-pw"));
}

void TestKeyring::markerWithoutKeyringFailsTheAuthentication()
{
    // a password stored in the keyring by an earlier run, the keyring now gone
    Setting *setting = Setting::instance();
    setting->setValue("password", PasswordVault::marker(), false);
    reload();
    QVERIFY(setting->passwordUnavailable());
    QCOMPARE(setting->getValue("password", true).toString(), QString());

    // the next cycle must authenticate
    Session::instance()->clear();
    const int requests = m_fixture->server().callLog().size();
    QCOMPARE(m_fixture->runAndWait([] { GigCore::instance()->update(); }), 1);
    QCOMPARE(GigCore::instance()->status(), 2);
    QCOMPARE(GigCore::instance()->lastErrorText(), QStringLiteral("The desktop's keyring did not give the password"));
    // no empty password went out, nor anything else
    QCOMPARE(m_fixture->server().callLog().size(), requests);

    // the settings dialog says why its password field is empty
    SettingWidget dialog;
    const QLabel *why = dialog.findChild<QLabel *>("lbAccountError");
    QVERIFY(why);
    QCOMPARE(why->text(), QStringLiteral("The desktop's keyring did not give the password"));
    QVERIFY(!why->isHidden());
}

QTEST_MAIN(TestKeyring)
#include "tst_keyring.moc"
