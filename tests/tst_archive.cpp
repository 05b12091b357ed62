/*
 * Tests the project archive by feeding hand-built server replies through GigCoreXmlParce, then
 * reading ProjectArchive, its full-text table ProjectArchiveText and the search, find and count
 * calls of ProjectArchive. item() and projects() build the reply pieces and parse() wraps them in
 * the server envelope, while addArchived() writes rows straight into the file to set up ages and
 * sizes. Every test starts from emptied tables, and most end by running the full-text table's
 * integrity-check command, whose exec fails if the index and its data disagree. Other tests cover
 * a refused reply, an upgrade from user_version 3 and an archive whose pages were overwritten on
 * disk.
 */
#include "archivecheck.h"
#include "databasecheck.h"
#include "databaseconnection.h"
#include "gigcorexmlparce.h"
#include "projectarchive.h"
#include "responsewriter.h"
#include "setting.h"
#include "upgradedatabase.h"
#include "sqlitestatement.h"
#include "testsupport.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

// The project archive: filled and pruned inside each projects reply's
// transaction, and searched through its full-text index.
class TestArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void everyProjectSeenIsKept();
    void changedProjectIsReindexed();
    void prunedToTheNewest();
    void failedReplyLeavesTheArchive();
    void archiveOfTheLastVersionUpgraded();
    void damagedArchiveMadeAnew_data();
    void damagedArchiveMadeAnew();
    void search_data();
    void search();
    void searchKeepsToTheLimit();

private:
    static bool parse(const QString &callResults);
    static QString projects(int section, const QStringList &items);
    static QString item(int id, const QString &title, const QString &description = QString());
    static void addArchived(qint64 firstId, int count, qint64 firstSeen, const QString &title);

    // Both directories live as long as the test object, so the database file created under them in
    // initTestCase() serves every test and is removed at the end.
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

void TestArchive::initTestCase()
{
    TestSupport::useHome(m_home.path(), m_runtime.path());
    // The settings singleton is created before the database file exists, and loads its values only
    // after createDatabaseFile() has succeeded.
    Setting::instance();
    QVERIFY(TestSupport::createDatabaseFile(TestSupport::databasePath()));
    Setting::instance()->loadSettings();
}

void TestArchive::init()
{
    // Emptying these five tables before each test means every reply meets no stored projects,
    // messages or archive rows; a failed delete stops the test at once.
    for (const char *table : {"Projects", "ReadProjects", "Attach", "Messages", "ProjectArchive"})
        QVERIFY(QSqlQuery().exec(QStringLiteral("delete from ") + table));
}

bool TestArchive::parse(const QString &callResults)
{
    // The call results get the same server envelope a real reply has and are parsed on the default
    // connection, so the rows land in the database the tests read back.
    GigCoreXmlParce parser(("<?xml version=\"1.0\" encoding=\"UTF-8\"?><server client-v=\"3.0.4\"><call-r>" + callResults
                            + "</call-r></server>").toUtf8(),
                           QSqlDatabase::database());
    parser.parse();
    // True means the parser reported no error; failedReplyLeavesTheArchive relies on false when
    // any part of the reply is refused.
    return !parser.error();
}

QString TestArchive::projects(int section, const QStringList &items)
{
    // The section number becomes the u attribute, which the archive stores as section_type:
    // projects(5, ...) yields rows with section_type 5.
    return QStringLiteral("<getProjects u=\"%1\"><v-r>%2</v-r></getProjects>").arg(section).arg(items.join(QString()));
}

QString TestArchive::item(int id, const QString &title, const QString &description)
{
    // Title and description go in unescaped, so callers write markup characters as entities, as in
    // "&lt;сайта&gt;". The two-argument arg() fills %2 and %3 in one pass, so a title containing
    // %3 is not replaced again. Cost and currency are always 500 and 2.
    return QStringLiteral("<v><v k=\"id\">%1</v><v k=\"name\">%2</v><v k=\"descr\">%3</v><v k=\"cost\">500</v>"
                          "<v k=\"currency\">2</v></v>")
        .arg(id).arg(title, description);
}

// rows written straight into the archive, as earlier replies would have left them
void TestArchive::addArchived(qint64 firstId, int count, qint64 firstSeen, const QString &title)
{
    // The rows go in through the raw SQLite handle in one transaction, with ids firstId to firstId
    // + count - 1, section 5, and the same title and first_seen on each: addArchived(1, 3, t, ...)
    // writes ids 1, 2 and 3.
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database());
    QVERIFY(sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK);
    SqliteStatement insert;
    QVERIFY(insert.prepare(handle, "insert into ProjectArchive(id, section_type, title, description, first_seen) "
                                   "values (?, 5, ?, '', ?)"));
    for (int i = 0; i < count; ++i) {
        insert.bindInteger(1, firstId + i);
        insert.bindText(2, title);
        insert.bindInteger(3, firstSeen);
        QVERIFY(insert.run());
    }
    QVERIFY(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK);
    // indexArchived() puts the same id range into ProjectArchiveText, which search() and the
    // integrity checks read.
    QVERIFY(TestSupport::indexArchived(firstId, firstId + count - 1));
}

void TestArchive::everyProjectSeenIsKept()
{
    // Taken before the reply, so every first_seen this reply writes must be no earlier than it.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    // 9 comes in two sections: the later one is kept, indexed once
    QVERIFY(parse(projects(5, {item(7, "Дизайн &lt;сайта&gt;", "Нужен макет"), item(8, "Логотип"), item(9, "Вёрстка")})
                  + projects(1, {item(9, "Вёрстка")})));
    // The project's link ends in its id, so cutting the last character of project 7's link gives
    // the prefix every archived link shares; project 7's archived link is that prefix + "7".
    const QString link = TestSupport::selectAll("select substr(Link, 1, length(Link) - 1) from Projects where ID = 7");
    // The entities in 7's title come back decoded, empty descriptions stay empty, cost and
    // currency come from item(), and 9 carries section 1 from the later getProjects.
    QCOMPARE(TestSupport::selectAll("select id, section_type, title, description, price, currency_id, link "
                                    "from ProjectArchive order by id"),
             "7|5|Дизайн <сайта>|Нужен макет|500|2|" + link + "7\n8|5|Логотип||500|2|" + link + "8\n9|1|Вёрстка||500|2|"
                 + link + "9");
    QVERIFY(TestSupport::selectAll("select min(first_seen) from ProjectArchive").toLongLong() >= before);

    // the next reply no longer lists 7 and 8: the archive still holds them,
    // with their first sighting
    QVERIFY(QSqlQuery().exec("update ProjectArchive set first_seen = first_seen - 1000"));
    const QString seen = TestSupport::selectAll("select group_concat(first_seen) from ProjectArchive where id < 9");
    // This reply lists only 10: Projects is left holding just that row, while the archive adds 10
    // to 7, 8 and 9.
    QVERIFY(parse(projects(5, {item(10, "Новый")})));
    QCOMPARE(TestSupport::selectAll("select group_concat(ID) from Projects"), QStringLiteral("10"));
    QCOMPARE(TestSupport::selectAll("select group_concat(id) from ProjectArchive order by id"), QStringLiteral("7,8,9,10"));
    QCOMPARE(TestSupport::selectAll("select group_concat(first_seen) from ProjectArchive where id < 9"), seen);
    ArchivedProject p;
    QVERIFY(ProjectArchive::find(7, &p));
    QCOMPARE(p.title, QStringLiteral("Дизайн <сайта>"));
    QCOMPARE(p.price.toInt(), 500);
    // find() returns false for an id that never reached the archive.
    QVERIFY(!ProjectArchive::find(70, &p));
    // "верстка" finds the stored "Вёрстка", so ё and е match, and lower-case terms find
    // capitalised titles.
    QCOMPARE(ProjectArchive::search("верстка").size(), 1);
    QCOMPARE(ProjectArchive::search("новый").size(), 1);
    // integrity-check runs as an insert into the full-text table, so exec fails if the index does
    // not match; the same check closes most tests here.
    QVERIFY(QSqlQuery().exec("insert into ProjectArchiveText(ProjectArchiveText, rank) values ('integrity-check', 0)"));
}

void TestArchive::changedProjectIsReindexed()
{
    QVERIFY(parse(projects(5, {item(7, "Старое название")})));
    QCOMPARE(ProjectArchive::search("старое").size(), 1);
    // The same id under a new title: the archive keeps one row, and the old title's words must
    // leave the index with it.
    QVERIFY(parse(projects(5, {item(7, "Новое название")})));
    QCOMPARE(ProjectArchive::search("старое").size(), 0);
    QCOMPARE(ProjectArchive::search("новое").size(), 1);
    QCOMPARE(ProjectArchive::count(), 1);
    // the index holds exactly what the table holds
    QVERIFY(QSqlQuery().exec("insert into ProjectArchiveText(ProjectArchiveText, rank) values ('integrity-check', 0)"));
}

void TestArchive::prunedToTheNewest()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // too old by a day, and just within the time kept
    addArchived(1, 3, now - ResponseWriter::archiveSeconds - 24 * 3600, "старый");
    // Rows 1 to 3 are a day past archiveSeconds; rows 100 to 100 + archiveLimit - 2 are an hour
    // inside it, so archiveLimit + 2 rows are stored before the reply.
    addArchived(100, ResponseWriter::archiveLimit - 1, now - ResponseWriter::archiveSeconds + 3600, "недавний");
    QCOMPARE(ProjectArchive::count(), ResponseWriter::archiveLimit + 2);

    // a reply with two new projects: the old ones go, and the two oldest of
    // the rest, so that the newest archiveLimit stay
    QVERIFY(parse(projects(5, {item(900000, "новый"), item(900001, "новый")})));
    // Trace: archiveLimit + 2 stored plus 2 new makes archiveLimit + 4. The three aged rows go,
    // leaving archiveLimit + 1, and one more must go to reach archiveLimit. The expected minimum
    // of 101 means id 100 is the one removed among rows that share one first_seen.
    QCOMPARE(ProjectArchive::count(), ResponseWriter::archiveLimit);
    QCOMPARE(TestSupport::selectAll("select min(id) from ProjectArchive"), QStringLiteral("101"));
    QCOMPARE(ProjectArchive::search("старый").size(), 0);
    // Both of the reply's own projects are kept and found.
    QCOMPARE(ProjectArchive::search("новый").size(), 2);
    QVERIFY(QSqlQuery().exec("insert into ProjectArchiveText(ProjectArchiveText, rank) values ('integrity-check', 0)"));
}

void TestArchive::failedReplyLeavesTheArchive()
{
    // A first successful reply sets the state the refused one must leave untouched.
    QVERIFY(parse(projects(5, {item(7, "Дизайн")})));
    const QString before = TestSupport::selectAll("select * from ProjectArchive");
    // the messages of the same reply are refused: nothing of it is kept
    QVERIFY(QSqlQuery().exec("create temp trigger refuse before insert on Messages begin "
                             "select raise(abort, 'refused'); end"));
    // The temp trigger makes any insert into Messages abort, so the getNewMessages part fails,
    // though it follows the projects part of the same reply; parse() must then report failure for
    // the whole reply.
    QVERIFY(!parse(projects(5, {item(7, "Дизайн сайта"), item(8, "Логотип")})
                   + "<getNewMessages><v-r><v><v k=\"id\">11</v><v k=\"uid\">3</v><v k=\"msg_text\">hi</v></v>"
                     "</v-r></getNewMessages>"));
    // A temp trigger lives on this connection only; it is dropped here so that later inserts into
    // Messages succeed.
    QVERIFY(QSqlQuery().exec("drop trigger temp.refuse"));
    // Project 7 keeps its old title and 8 never appears: the archive rows and their index entries
    // went back with the reply.
    QCOMPARE(TestSupport::selectAll("select * from ProjectArchive"), before);
    QCOMPARE(ProjectArchive::search("логотип").size(), 0);
    QCOMPARE(ProjectArchive::search("сайт").size(), 0);
}

void TestArchive::archiveOfTheLastVersionUpgraded()
{
    // the archive as the last version kept it: indexed by a trigger at each
    // insert, no fingerprints
    const char *lastVersion[] = {
        "DROP TRIGGER ProjectArchiveChanged",
        "ALTER TABLE ProjectArchive DROP COLUMN digest",
        "CREATE TRIGGER ProjectArchiveAdded AFTER INSERT ON ProjectArchive BEGIN "
        "INSERT INTO ProjectArchiveText(rowid, title, description) VALUES (new.id, "
        "replace(replace(new.title, 'ё', 'е'), 'Ё', 'Е'), replace(replace(new.description, 'ё', 'е'), 'Ё', 'Е')); END",
        "CREATE TRIGGER ProjectArchiveChanged AFTER UPDATE OF title, description ON ProjectArchive BEGIN "
        "INSERT INTO ProjectArchiveText(ProjectArchiveText, rowid, title, description) VALUES ('delete', old.id, "
        "replace(replace(old.title, 'ё', 'е'), 'Ё', 'Е'), replace(replace(old.description, 'ё', 'е'), 'Ё', 'Е')); "
        "INSERT INTO ProjectArchiveText(rowid, title, description) VALUES (new.id, "
        "replace(replace(new.title, 'ё', 'е'), 'Ё', 'Е'), replace(replace(new.description, 'ё', 'е'), 'Ё', 'Е')); END",
        "insert into ProjectArchive(id, section_type, title, description, price, currency_id, link, first_seen) "
        "values (7, 5, 'Старое название', '', 500, 2, 'x', unixepoch()), (8, 5, 'Логотип', '', 500, 2, 'x', unixepoch())",
        "PRAGMA user_version = 3"};
    // The statements turn the current schema back into user_version 3. The update trigger and the
    // digest column go, and triggers that index rows on insert and on update come back. Then 7 and
    // 8 are inserted, which the insert trigger indexes. QVERIFY2 names any statement that fails.
    for (const char *statement : lastVersion)
        QVERIFY2(QSqlQuery().exec(QString::fromUtf8(statement)), statement);
    // Closing and reopening runs the start-up upgrade on the file, which must raise user_version
    // above 3.
    QSqlDatabase::database().close();
    QVERIFY(openDefaultDatabase(TestSupport::databasePath()));
    QVERIFY(TestSupport::selectAll("PRAGMA user_version").toInt() > 3);

    // 7 again, unchanged but for its link; 9 new
    QVERIFY(parse(projects(5, {item(7, "Старое название"), item(9, "Вёрстка")})));
    QCOMPARE(ProjectArchive::search("старое").size(), 1);
    QCOMPARE(ProjectArchive::search("логотип").size(), 1);
    QCOMPARE(ProjectArchive::search("верстка").size(), 1);
    // Only 8, absent from the reply, keeps a null digest; each search returns one hit, so 7 and 8
    // have no duplicate index entries after the upgrade.
    QCOMPARE(TestSupport::selectAll("select count(*) from ProjectArchive where digest is null"), QStringLiteral("1"));
    QVERIFY(QSqlQuery().exec("insert into ProjectArchiveText(ProjectArchiveText, rank) values ('integrity-check', 0)"));
    // and a second reply leaves them as they are
    const QString before = TestSupport::selectAll("select * from ProjectArchive");
    QVERIFY(parse(projects(5, {item(7, "Старое название"), item(9, "Вёрстка")})));
    QCOMPARE(TestSupport::selectAll("select * from ProjectArchive"), before);
}

void TestArchive::damagedArchiveMadeAnew_data()
{
    // Each row names a schema object whose root page gets overwritten: the archive table, its
    // ProjectArchiveSeen index and the full-text table's data table.
    QTest::addColumn<QString>("damaged");
    QTest::newRow("table") << "ProjectArchive";
    QTest::newRow("its index") << "ProjectArchiveSeen";
    QTest::newRow("full-text index") << "ProjectArchiveText_data";
}

// the start's check leaves the archive out; the archive's own check finds
// the damage, and the archive is made anew while the rest stays as it was
void TestArchive::damagedArchiveMadeAnew()
{
    QFETCH(QString, damaged);
    QVERIFY(parse(projects(5, {item(7, "Дизайн"), item(8, "Логотип")})));
    const QString stored = TestSupport::selectAll("select * from Projects order by ID");
    // The damaged object's root page number is looked up. Pages count from 1, so page 3 with
    // 4096-byte pages starts at byte 8192.
    const qint64 page = TestSupport::selectAll("select rootpage from sqlite_master where name = '" + damaged + "'").toLongLong();
    const qint64 pageSize = TestSupport::selectAll("PRAGMA page_size").toLongLong();
    // Page 1 holds the file header and schema, so the object must start later for the damage to
    // stay inside it.
    QVERIFY(page > 1);
    // The checkpoint copies every page from the write-ahead log into the main file and empties the
    // log; otherwise a logged copy of the page would be read instead of the damaged one.
    QVERIFY(QSqlQuery().exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    QSqlDatabase::database().close();
    {
        QFile file(TestSupport::databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek((page - 1) * pageSize));
        // Sixty-four 0xff bytes overwrite the start of the page; the QFile closes at the end of
        // the block, before the database is opened again.
        QVERIFY(file.write(QByteArray(64, '\xff')) == 64);
    }
    QVERIFY(openDefaultDatabase(TestSupport::databasePath()));

    // The general start-up check still passes while ArchiveCheck reports faults;
    // recreateArchiveTables() then rebuilds only the archive, and Projects stays as stored.
    QVERIFY(DatabaseCheck::check(TestSupport::databasePath()).ok());
    QVERIFY(!ArchiveCheck::faults(TestSupport::databasePath()).isEmpty());
    QVERIFY(recreateArchiveTables(QSqlDatabase::database()));
    QCOMPARE(ArchiveCheck::faults(TestSupport::databasePath()), QString());
    QCOMPARE(ProjectArchive::count(), 0);
    QCOMPARE(TestSupport::selectAll("select * from Projects order by ID"), stored);

    // and it fills again
    QVERIFY(parse(projects(5, {item(9, "Вёрстка")})));
    // A fresh reply fills the rebuilt archive and its index.
    QCOMPARE(ProjectArchive::search("верстка").size(), 1);
    QVERIFY(QSqlQuery().exec("insert into ProjectArchiveText(ProjectArchiveText, rank) values ('integrity-check', 0)"));
}

void TestArchive::search_data()
{
    // Expected ids run from the highest down, the order search() must return them in.
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QList<qint64>>("ids");

    QTest::newRow("word") << "логотип" << QList<qint64>{12};
    // Besides 11 and 15, "дизайн" also finds 13's "Дизайнер", so a term matches the words it
    // begins.
    QTest::newRow("endings") << "дизайн" << QList<qint64>{15, 13, 11};
    QTest::newRow("newest first") << "сайт" << QList<qint64>{15, 11};
    // With two terms, 13 drops out: it has no word starting with "сайт".
    QTest::newRow("every word required") << "дизайн сайт" << QList<qint64>{15, 11};
    QTest::newRow("case") << "ДИЗАЙНЕР" << QList<qint64>{13};
    // Whether ё is typed or stored, it meets the е form, so "ёлка" and "елк" each find 14.
    QTest::newRow("yo typed") << "ёлка" << QList<qint64>{14};
    QTest::newRow("yo stored") << "елк" << QList<qint64>{14};
    // Accents are folded: "cafe" finds "Café".
    QTest::newRow("diacritics") << "cafe" << QList<qint64>{16};
    QTest::newRow("description") << "макет" << QList<qint64>{11};
    // Terms that are only punctuation, or that spell query syntax, give an empty list, not an
    // error.
    QTest::newRow("punctuation only") << " -\"* " << QList<qint64>{};
    QTest::newRow("query syntax typed") << "\"сайт OR NOT(" << QList<qint64>{};
    QTest::newRow("not found") << "php" << QList<qint64>{};
}

void TestArchive::search()
{
    QFETCH(QString, terms);
    QFETCH(QList<qint64>, ids);

    // init() empties the tables, so each row parses the same six projects afresh.
    QVERIFY(parse(projects(5, {item(11, "Дизайн сайта", "Нужен макет"), item(12, "Логотип"), item(13, "Дизайнер"),
                               item(14, "Ёлка"), item(15, "Сайт, дизайн"), item(16, "Café menu")})));
    QList<qint64> found;
    for (const ArchivedProject &p : ProjectArchive::search(terms))
        found << p.id;
    QCOMPARE(found, ids);
}

void TestArchive::searchKeepsToTheLimit()
{
    // Seventy rows, ids 1000 to 1069, all with the same title and first_seen.
    addArchived(1000, 70, QDateTime::currentSecsSinceEpoch(), "дизайн");
    const QList<ArchivedProject> found = ProjectArchive::search("дизайн");
    // More matches than resultLimit are cut to resultLimit, keeping the highest ids: the list runs
    // from 1069 down to 1069 - resultLimit + 1.
    QCOMPARE(found.size(), ProjectArchive::resultLimit);
    QCOMPARE(found.first().id, 1069);
    QCOMPARE(found.last().id, 1069 - ProjectArchive::resultLimit + 1);
}

// No GUI is needed, so the test runs on a core application.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
