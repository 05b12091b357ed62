/*
 * Exercises the settings store and the session record without any widgets. Temporary home and
 * runtime directories hold the data directory and the database, and init creates the database file
 * and reloads Setting's cache before every slot. Values are written and read through Setting's
 * cache, and the MainSettings rows are then checked directly with SQL through storedValue. The
 * Setting and Session singletons live for the whole run, so cache contents from earlier slots can
 * matter. The slots cover the data directory, absent names, round trips with and without
 * encryption, a dropped table, writes from a second thread, and clearing the session.
 */
#include "databaseconnection.h"
#include "session.h"
#include "setting.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace TestSupport;

class TestSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void dataDirectory();
    void absentNamesReadInvalid_data();
    void absentNamesReadInvalid();
    void valuesReadBackThroughTheCache();
    void encryptedValues();
    void failedWriteStillChangesTheCache();
    void writesFromAnotherThread();
    void sessionRecord();

private:
    QString storedValue(const QString &name);

    // Used as the home directory, so the data directory and database are created in a throwaway
    // place.
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

void TestSetting::initTestCase()
{
    QVERIFY(m_home.isValid() && m_runtime.isValid());
    useHome(m_home.path(), m_runtime.path());
    // The fresh table's "version" row is expected to equal this value in
    // valuesReadBackThroughTheCache.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.4"));
}

void TestSetting::init()
{
    Setting::instance();  // creates the data directory
    // The database path lies inside the data directory, so Setting::instance() must have made that
    // directory before this call.
    QVERIFY(createDatabaseFile(databasePath()));
    // Fills the cache from the newly created table, so each slot starts from the table's defaults.
    Setting::instance()->loadSettings();
}

QString TestSetting::storedValue(const QString &name)
{
    QSqlQuery query;
    query.prepare("select val from MainSettings where name = ?");
    query.addBindValue(name);
    if (!query.exec() || !query.next())
        return QStringLiteral("<none>");
    return query.value(0).toString();
}

void TestSetting::dataDirectory()
{
    // created by the store's construction (in init) when it was missing
    QCOMPARE(Setting::instance()->dataDirectory(), m_home.path() + "/Gigbell/");
    // dataDirectory() ends with a slash; the directory check is made on the path without it.
    QVERIFY(QFileInfo(m_home.path() + "/Gigbell").isDir());
}

void TestSetting::absentNamesReadInvalid_data()
{
    // None of these names has a row in a fresh table. The login row is read with decryption on, to
    // show that decrypting an absent value still yields an invalid value.
    QTest::addColumn<QString>("name");
    QTest::newRow("enable_update") << "enable_update";
    QTest::newRow("popup_dasable_notification") << "popup_dasable_notification";
    QTest::newRow("never stored") << "no_such_setting";
    QTest::newRow("login (encrypted)") << "login";
}

void TestSetting::absentNamesReadInvalid()
{
    QFETCH(QString, name);
    const bool crypt = name == "login";
    const QVariant value = Setting::instance()->getValue(name, crypt);
    // The value is invalid rather than false, so a caller can tell "never stored" from a stored
    // false. Its conversions still give false, 0 and an empty string.
    QVERIFY(!value.isValid());
    QVERIFY(value != QVariant(false));
    QCOMPARE(value.toBool(), false);
    QCOMPARE(value.toInt(), 0);
    QCOMPARE(value.toString(), QString());
}

void TestSetting::valuesReadBackThroughTheCache()
{
    Setting *setting = Setting::instance();
    // Defaults as the freshly created table holds them.
    QCOMPARE(setting->getValue("verify_time", false).toInt(), 1);
    QCOMPARE(setting->getValue("first_start", false).toBool(), true);
    QCOMPARE(setting->getValue("filter_on", false).toBool(), false);
    QCOMPARE(setting->getValue("user_song", false).toString(), QString());
    QCOMPARE(setting->getValue("version", false).toString(), QStringLiteral("3.0.4"));

    // Each setValue writes through to the table at once. Values are stored as text: a bool as
    // "false", an int as its digits and a date in yyyy-MM-dd form.
    setting->setValue("minimize_tray", false, false);
    setting->setValue("verify_time", 3, false);
    setting->setValue("last_full_update", QDate(2026, 12, 1), false);
    setting->setValue("user_song", QString::fromUtf8("/home/u/Музыка/звонок.wav"), false);
    QCOMPARE(storedValue("minimize_tray"), QStringLiteral("false"));
    QCOMPARE(storedValue("verify_time"), QStringLiteral("3"));
    QCOMPARE(storedValue("last_full_update"), QStringLiteral("2026-12-01"));

    // the table, not the cache, is what the next start sees
    QSqlQuery().exec("update MainSettings set val = 'true' where name = 'pop_window'");
    QCOMPARE(setting->getValue("pop_window", false).toString(), QStringLiteral("true"));
    // After reloading, values come back as text from the table. "false" still converts to bool
    // false, and the date text parses back to the same date.
    setting->loadSettings();
    QCOMPARE(setting->getValue("minimize_tray", false).toBool(), false);
    QCOMPARE(setting->getValue("minimize_tray", false).toString(), QStringLiteral("false"));
    QCOMPARE(setting->getValue("verify_time", false).toInt(), 3);
    QCOMPARE(setting->getValue("last_full_update", false).toDate(), QDate(2026, 12, 1));
    QCOMPARE(setting->getValue("user_song", false).toString(), QString::fromUtf8("/home/u/Музыка/звонок.wav"));
    // getValueDB reads the table directly rather than the cache, and gives an invalid value for an
    // absent name.
    QCOMPARE(setting->getValueDB("verify_time", false).toString(), QStringLiteral("3"));
    QVERIFY(!setting->getValueDB("no_such_setting", false).isValid());
}

void TestSetting::encryptedValues()
{
    Setting *setting = Setting::instance();
    // The last argument true makes setValue encrypt before storing; getValue with true decrypts on
    // reading.
    setting->setValue("login", "name", true);
    setting->setValue("password", QString::fromUtf8("пароль-2026"), true);

    QCOMPARE(setting->getValue("login", true).toString(), QStringLiteral("name"));
    QCOMPARE(setting->getValue("password", true).toString(), QString::fromUtf8("пароль-2026"));
    // shorter than one block: the Base64 of the plain bytes
    QCOMPARE(storedValue("login"), QStringLiteral("bmFtZQ=="));
    // Read with decryption off, the value is the stored text exactly as in the table.
    QCOMPARE(setting->getValue("login", false).toString(), QStringLiteral("bmFtZQ=="));
    QVERIFY(storedValue("password") != QString::fromUtf8("пароль-2026"));

    setting->loadSettings();
    // The reload reads the encrypted text back from the table, and decryption still returns the
    // original password.
    QCOMPARE(setting->getValue("password", true).toString(), QString::fromUtf8("пароль-2026"));
}

void TestSetting::failedWriteStillChangesTheCache()
{
    // With the table gone, the write cannot reach the database, yet the cache takes the new value.
    QSqlQuery().exec("drop table MainSettings");
    Setting::instance()->setValue("pop_window", false, false);
    QCOMPARE(Setting::instance()->getValue("pop_window", false).toBool(), false);
    // a failed load keeps the cache as it was
    Setting::instance()->loadSettings();
    QCOMPARE(Setting::instance()->getValue("pop_window", false).toBool(), false);
    // A value set in an earlier slot's cache, and not touched by the failed load.
    QCOMPARE(Setting::instance()->getValue("first_start", false).toBool(), true);
}

// the parser thread writes counts and versions while the GUI thread works
void TestSetting::writesFromAnotherThread()
{
    // Each thread writes 200 names under its own prefix, so the two never write the same name.
    const int count = 200;
    QThread *writer = QThread::create([count] {
        for (int i = 0; i < count; ++i)
            Setting::instance()->setValue(QStringLiteral("thread_%1").arg(i), i, false);
    });
    writer->start();
    for (int i = 0; i < count; ++i) {
        Setting::instance()->setValue(QStringLiteral("gui_%1").arg(i), i, false);
        // The GUI thread reads names the writer may not have written yet. Only the concurrent
        // access matters here; the result is ignored.
        Setting::instance()->getValue(QStringLiteral("thread_%1").arg(i), false);
    }
    QVERIFY(writer->wait(30000));
    delete writer;

    for (int i = 0; i < count; ++i) {
        // Every value from both threads must end up in the cache and in the table.
        QCOMPARE(Setting::instance()->getValue(QStringLiteral("thread_%1").arg(i), false).toInt(), i);
        QCOMPARE(storedValue(QStringLiteral("thread_%1").arg(i)), QString::number(i));
        QCOMPARE(storedValue(QStringLiteral("gui_%1").arg(i)), QString::number(i));
    }
}

void TestSetting::sessionRecord()
{
    Session *session = Session::instance();
    QVERIFY(session->sid().isEmpty());  // so the first cycle authenticates

    SessionData data;
    data.sid = "abc";
    data.login = "ivanov";
    data.role = 2;
    data.is_pro = true;
    data.grt_count = 5;
    // setData replaces the whole record; sid() and isPro() then read from it.
    session->setData(data);
    QCOMPARE(session->sid(), QStringLiteral("abc"));
    QVERIFY(session->isPro());
    QCOMPARE(session->data().grt_count, 5);

    // clear() must reset the values set just before, including role 2 and grt_count 5.
    session->clear();
    const SessionData cleared = session->data();
    QVERIFY(cleared.sid.isEmpty() && cleared.login.isEmpty() && cleared.uname.isEmpty()
            && cleared.usurname.isEmpty() && cleared.sum.isEmpty());
    QCOMPARE(cleared.role + cleared.new_msgs + cleared.grt_count + cleared.msgs_cnt, 0);
    QVERIFY(!cleared.is_pro);
}

// Setting and Session need no widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TestSetting)
#include "tst_setting.moc"
