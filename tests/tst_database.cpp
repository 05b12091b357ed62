/*
 * Tests the SQLite database setup from start to finish. It covers a fresh file's schema, default
 * rows and translated rows. It also checks that startup leaves an existing file alone, that a
 * failing statement is logged while the rest is committed, and that an old file is upgraded with
 * its data kept. The last tests cover the check of a good file and the making of a new file
 * through a temporary one. Every file lives under the temporary home that initTestCase sets up, so
 * it must run first. Results are compared as text, with columns joined by '|' and rows by
 * newlines.
 */
#include "createdatabase.h"
#include "databasecheck.h"
#include "databasefile.h"
#include "databaseconnection.h"
#include "startup.h"
#include "upgradedatabase.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

// QtTest runs these slots in the order they are declared, and the two temporary folders last for
// the whole run and hold every file the tests make.
class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newDatabaseHasTheSchema();
    void defaultRows();
    void translatedRows_data();
    void translatedRows();
    void existingFileIsLeftAlone();
    void failingStatementIsLoggedAndTheRestCommitted();
    void oldFileUpgradedKeepingItsData();
    void goodDatabasePassesTheCheckUnchanged();
    void newFileIsMadeWhole();

private:
    // Given to useHome as the home folder; the database files of every test are made inside it.
    QTemporaryDir m_home;
    // Given to useHome beside m_home and removed with the test object.
    QTemporaryDir m_runtime;
};

// The application version set here is what defaultRows expects in the MainSettings 'version' row,
// 3.0.4.
void TestDatabase::initTestCase()
{
    QVERIFY(m_home.isValid() && m_runtime.isValid());
    useHome(m_home.path(), m_runtime.path());
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.4"));
}

void TestDatabase::newDatabaseHasTheSchema()
{
    // Any message logged while log exists fails the check below, and all of them are printed, one
    // per line.
    MessageLog log;
    QVERIFY(createDatabaseFile(m_home.filePath(QStringLiteral("schema.db"))));
    QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join('\n')));

    const QStringList expected = {
        "Attach", "City", "ConOnFolder", "Contacts", "Country", "Currency", "FilterSettings",
        "MainSettings", "MessageFolder", "Messages", "ProfGroup", "Professions", "Projects",
        "ReadProjects", "sqlite_sequence"};
    // and beside them the record of announced messages, the alert rules
    // and the project archive with its full-text index, as an upgraded file
    // has them
    QStringList withPrivate = expected
        + QStringList{"AnnouncedMessages", "AlertRules", "AlertOptions", "ProjectArchive", "ProjectArchiveText",
                      "ProjectArchiveText_config", "ProjectArchiveText_data", "ProjectArchiveText_docsize",
                      "ProjectArchiveText_idx"};
    // The comparison only passes if tableNames() lists the names in sorted order: the 15 stored
    // names plus the 9 added ones make 24, the same count as 16 + 2 + 6 in the later tests.
    withPrivate.sort();
    QCOMPARE(tableNames(), withPrivate);
    // A new file already carries the current user_version, so opening it later starts no upgrade.
    QCOMPARE(selectAll("PRAGMA user_version"), QString::number(currentDatabaseVersion()));

    // the added columns follow those of the CREATE TABLE statements
    QCOMPARE(columnNames("Contacts"),
             QStringList({"id", "login", "uname", "usurname", "photo", "link", "date", "is_pro",
                          "is_pro_test", "role", "is_team"}));
    QCOMPARE(columnNames("Projects"),
             QStringList({"ID", "Title", "Summ", "Text", "Date", "Type", "Tender", "Link", "Currency_id",
                          "Pro", "category", "subcategory", "country", "city", "section_type", "priceby",
                          "logo", "prefer_grt"}));
    QCOMPARE(columnNames("ConOnFolder"),
             QStringList({"id", "id_folder", "id_cont", "i_last_read", "his_last_post", "order_by"}));
    QCOMPARE(columnNames("ReadProjects"), QStringList({"id_prj", "StatusRead", "StatusShow"}));
}

// Checks the rows a new file starts with; 'order by rowid' pins the MainSettings rows to the order
// they were inserted.
void TestDatabase::defaultRows()
{
    QVERIFY(createDatabaseFile(m_home.filePath(QStringLiteral("rows.db"))));
    QCOMPARE(selectAll("select name, val from MainSettings order by rowid"),
             QStringLiteral("filter_on|false\npop_window|true\nsound_notification|true\nstandart_song|true\n"
                            "user_song|\nfile_user_song|\nautoload|0\nverify_time|1\nminimize_tray|true\n"
                            "first_close|true\nfirst_start|true\nversion|3.0.4"));
    QCOMPARE(selectAll("select name, val from FilterSettings"), QStringLiteral("show_project_no_budget|true"));
    QCOMPARE(selectAll("select count(*) from Currency"), QStringLiteral("4"));
    QCOMPARE(selectAll("select count(*) from MessageFolder"), QStringLiteral("5"));
    // Every other stored table starts empty.
    for (const char *table : {"Projects", "ReadProjects", "Attach", "Contacts", "ConOnFolder", "Messages",
                              "Country", "City", "ProfGroup", "Professions"})
        QCOMPARE(selectAll(QStringLiteral("select count(*) from ") + table), QStringLiteral("0"));
    // a project row takes its PRO flag default
    QSqlQuery().exec("insert into Projects(ID) values (1)");
    // The insert gives no Pro value, so the 0 read back comes from the column's default.
    QCOMPARE(selectAll("select Pro from Projects"), QStringLiteral("0"));
}

// Two cases: the English texts without the catalogue and the Russian ones with it installed; ids
// and sort_id values are the same in both, so only the texts differ.
void TestDatabase::translatedRows_data()
{
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("folders");

    QTest::newRow("english") << false
                             << "0|Dollars|$|$\n1|Euro|Eu|Euro\n2|RUB|r.|RUB\n3|CRD|CRD|CRD"
                             << "-7|Not read|1\n-6|Paid distribution|4\n-2|Ignore|3\n-1|Favorites|2\n0|All|0";
    QTest::newRow("russian") << true
                             << QString::fromUtf8("0|Dollars|$|$\n1|Euro|€|Euro\n2|RUB|р.|Руб\n3|CRD|CRD|CRD")
                             << QString::fromUtf8("-7|Непрочитанные|1\n-6|Платные рассылки|4\n-2|Игнорирую|3\n"
                                                  "-1|Избранные|2\n0|Все|0");
}

void TestDatabase::translatedRows()
{
    QFETCH(bool, catalogue);
    QFETCH(QString, currency);
    QFETCH(QString, folders);

    // The rows are written translated when the file is made, so the catalogue must be in place
    // before createDatabaseFile; it is removed right after, in both cases, so that later tests see
    // the English texts.
    if (catalogue)
        QVERIFY(installCatalogue());
    // The catalogue flag is part of the file name, so each case writes its own file.
    QVERIFY(createDatabaseFile(m_home.filePath(QStringLiteral("translated-%1.db").arg(catalogue))));
    removeCatalogue();

    QCOMPARE(selectAll("select Id, name, abbreviation, filter_name from Currency order by Id"), currency);
    QCOMPARE(selectAll("select id, name, sort_id from MessageFolder order by id"), folders);
}

// Startup::openDatabase on a file that already exists must not run createDatabase: no table is
// added, the stored statement and row stay as they were, and newDatabase stays false.
void TestDatabase::existingFileIsLeftAlone()
{
    // a file from an older release: Contacts without the added columns
    QDir().mkpath(QDir::homePath() + "/Gigbell");
    const QString fileName = databasePath();
    {
        QVERIFY(openDefaultDatabase(fileName));
        QSqlQuery query;
        QVERIFY(query.exec("CREATE TABLE \"Contacts\" (\"id\" INTEGER PRIMARY KEY, \"login\" VARCHAR)"));
        QVERIFY(query.exec("insert into Contacts values (7, 'ivanov')"));
        // Closed before the startup code opens the same file again.
        QSqlDatabase::database().close();
    }
    // Reset first, so that the check after openDatabase shows the call did not set it.
    Startup::newDatabase = false;
    QVERIFY(Startup::openDatabase());
    QVERIFY(!Startup::newDatabase);
    QCOMPARE(tableNames(), QStringList({"Contacts"}));
    QCOMPARE(columnNames("Contacts"), QStringList({"id", "login"}));
    QCOMPARE(selectAll("select sql from sqlite_master"),
             QStringLiteral("CREATE TABLE \"Contacts\" (\"id\" INTEGER PRIMARY KEY, \"login\" VARCHAR)"));
    QCOMPARE(selectAll("select * from Contacts"), QStringLiteral("7|ivanov"));
    // No MainSettings table means the default schema was never written into this file.
    QCOMPARE(selectAll("select count(*) from sqlite_master where name = 'MainSettings'"), QStringLiteral("0"));
    QSqlDatabase::database().close();
}

// createDatabase runs on a file that already has FilterSettings: the CREATE of that table and the
// INSERT of its default row both fail and are logged, yet every other statement must still be
// committed.
void TestDatabase::failingStatementIsLoggedAndTheRestCommitted()
{
    // a file made by hand that already has one of the tables
    const QString fileName = m_home.filePath(QStringLiteral("by-hand.db"));
    QVERIFY(openDefaultDatabase(fileName));
    QVERIFY(QSqlQuery().exec("CREATE TABLE \"FilterSettings\" (\"name\" VARCHAR PRIMARY KEY , \"val\" TEXT)"));
    QVERIFY(QSqlQuery().exec("INSERT INTO FilterSettings VALUES ('show_project_no_budget', 'false')"));

    {
        MessageLog log;
        createDatabase();
        // Exactly two messages: one for the colliding CREATE and one for the INSERT whose key
        // 'show_project_no_budget' is already stored.
        QCOMPARE(log.lines().size(), 2);
        QVERIFY(log.lines().at(0).startsWith(
            "void Setting::createDatabase() error query  \"CREATE TABLE \"FilterSettings\""));
        QVERIFY(log.lines().at(1).startsWith(
            "void createDatabase() \"INSERT INTO \"FilterSettings\" VALUES (\"show_project_no_budget\""));
    }

    // committed: visible after reopening the file
    QSqlDatabase::database().close();
    // Reopening the file shows only what was committed.
    QVERIFY(openDefaultDatabase(fileName));
    // with the record of announced messages, the alert rules and the
    // project archive (two tables, four of its index)
    QCOMPARE(tableNames().size(), 16 + 2 + 6);
    // Projects got every added column, up to the last one.
    QCOMPARE(columnNames("Projects").last(), QStringLiteral("prefer_grt"));
    // The hand-written 'false' survives: the failed default INSERT did not write 'true' over it.
    QCOMPARE(selectAll("select val from FilterSettings"), QStringLiteral("false"));
}

// Turns a current file back into an old one by dropping AnnouncedMessages and setting user_version
// to 0, then stores rows in three tables; opening it twice must add the table, raise the version
// and keep everything else.
void TestDatabase::oldFileUpgradedKeepingItsData()
{
    // a file as the earlier versions left it: their tables and rows, no
    // record of announced messages, user_version 0
    const QString fileName = m_home.filePath(QStringLiteral("old.db"));
    QVERIFY(createDatabaseFile(fileName));
    QVERIFY(QSqlQuery().exec("DROP TABLE AnnouncedMessages"));
    QVERIFY(QSqlQuery().exec("PRAGMA user_version = 0"));
    QVERIFY(QSqlQuery().exec("insert into Messages(id, cont_id, msg_text, statusRead) values (41, 7, 'hi', 0)"));
    QVERIFY(QSqlQuery().exec("insert into ReadProjects values (5, 0, 1)"));
    QVERIFY(QSqlQuery().exec("update MainSettings set val = 'true' where name = 'filter_on'"));
    // Every table except AnnouncedMessages with all its rows, then the name and statement of every
    // schema object except that table, so any change the upgrade makes to stored data or schema
    // shows in the comparison.
    const auto everything = [] {
        QString all;
        for (const QString &table : tableNames()) {
            if (table != QLatin1String("AnnouncedMessages"))
                all += table + QLatin1Char('\n') + selectAll("select * from \"" + table + "\"") + QLatin1Char('\n');
        }
        return all + selectAll("select name, sql from sqlite_master where name != 'AnnouncedMessages' order by name");
    };
    const QString before = everything();
    QSqlDatabase::database().close();

    // The first pass opens a file at version 0 and the second one at the current version; both
    // must log nothing and leave the rest as it was.
    for (int start = 0; start < 2; ++start) {
        MessageLog log;
        QVERIFY(openDefaultDatabase(fileName));
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join('\n')));
        QVERIFY(tableNames().contains(QStringLiteral("AnnouncedMessages")));
        QCOMPARE(columnNames("AnnouncedMessages"), QStringList{"id_msg"});
        QCOMPARE(selectAll("PRAGMA user_version"), QString::number(currentDatabaseVersion()));
        // the stored tables, their rows and their statements as they were
        QCOMPARE(everything(), before);
        // 'or ignore' keeps the second pass from failing on the id the first pass stored.
        QVERIFY(QSqlQuery().exec("insert or ignore into AnnouncedMessages values (41)"));
        QSqlDatabase::database().close();
    }
    QVERIFY(openDefaultDatabase(fileName));
    QCOMPARE(selectAll("select * from AnnouncedMessages"), QStringLiteral("41"));  // kept by the second start
    QSqlDatabase::database().close();
}

// DatabaseCheck::check on a good file must pass and leave the schema, the settings and a stored
// project exactly as they were.
void TestDatabase::goodDatabasePassesTheCheckUnchanged()
{
    const QString fileName = m_home.filePath(QStringLiteral("good.db"));
    QVERIFY(createDatabaseFile(fileName));
    QVERIFY(QSqlQuery().exec("insert into Projects(ID, Title) values (7, 'a stored project')"));
    const QString dump = "select type, name, sql from sqlite_master order by name";
    const QString before = selectAll(dump) + selectAll("select * from MainSettings") + selectAll("select ID, Title from Projects");
    QSqlDatabase::database().close();

    // the write it tries is taken back: the file holds what it held
    const DatabaseCheck::Result result = DatabaseCheck::check(fileName);
    // If the check fails, its detail text is printed.
    QVERIFY2(result.ok(), qPrintable(result.detail));
    QVERIFY(openDefaultDatabase(fileName));
    QCOMPARE(selectAll(dump) + selectAll("select * from MainSettings") + selectAll("select ID, Title from Projects"),
             before);
    QSqlDatabase::database().close();
}

// DatabaseFile::create must leave no temporary file behind and make a file that passes the check
// and has the full schema; for a folder that does not exist, it must fail and give a reason.
void TestDatabase::newFileIsMadeWhole()
{
    const QString fileName = m_home.filePath(QStringLiteral("whole.db"));
    QVERIFY(DatabaseFile::create(fileName));
    // Once create returns, the temporary file named after the target must be gone.
    QVERIFY(!QFileInfo::exists(DatabaseFile::temporaryName(fileName)));
    QVERIFY(DatabaseCheck::check(fileName).ok());
    QVERIFY(openDefaultDatabase(fileName));
    QCOMPARE(tableNames().size(), 16 + 2 + 6);  // as createDatabase() makes it: the stored tables and ours
    // The default row that createDatabase writes.
    QCOMPARE(selectAll("select val from MainSettings where name = 'first_start'"), QStringLiteral("true"));
    QSqlDatabase::database().close();

    // only the file's own folder can hold the temporary file: a folder that
    // does not exist leaves nothing and says why
    QString reason;
    QVERIFY(!DatabaseFile::create(m_home.filePath(QStringLiteral("missing/whole.db")), &reason));
    QVERIFY(!reason.isEmpty());
    // create must not make the missing folder itself.
    QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("missing"))));
}

// Runs without a GUI application object, which none of these tests needs.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
