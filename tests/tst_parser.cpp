/*
 * Drives the response parser with hand-written server documents against a real SQLite database
 * file in temporary directories, then reads the tables back with SQL. initTestCase redirects the
 * home, creates the database and loads settings. init empties the data tables before every test
 * function and data row. parse wraps call results in the server and call-r envelope, and
 * parseDocument hands a whole document to GigCoreXmlParce on the default connection, reporting
 * success as the absence of a parser error. Most checks compare the single string that
 * TestSupport::selectAll builds from a query, with rows separated by newlines, against a literal.
 */
#include "gigcorexmlparce.h"
#include "localdatetext.h"
#include "setting.h"
#include "sqlitestatement.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <ctime>
#include <sqlite3.h>
#include <limits>

// The response parser fed with hand-written documents: records that lack
// their key, folder memberships, settings written by a response.
class TestParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rawStatementsShareTheConnection();
    void recordsWithoutKeyAreSkipped_data();
    void recordsWithoutKeyAreSkipped();
    void membershipsChangeOnlyWithContacts_data();
    void membershipsChangeOnlyWithContacts();
    void membershipLookupUsesAnIndex();
    void settingsFollowTheCommit_data();
    void settingsFollowTheCommit();
    void droppedProjectsLeaveLittleBehind();
    void longResponseAppliedWholeOrNotAtAll_data();
    void longResponseAppliedWholeOrNotAtAll();
    void integerColumnsStoreWhatTheTextWould_data();
    void integerColumnsStoreWhatTheTextWould();
    void imageFileNames_data();
    void imageFileNames();
    void localDatesAroundZoneChanges_data();
    void localDatesAroundZoneChanges();
    void timesOutOfRange_data();
    void timesOutOfRange();

private:
    // Both return true when the parser reports no error; when errorText is given, it receives the
    // parser's error text even on success.
    static bool parse(const QString &callResults, QString *errorText = nullptr);
    static bool parseDocument(const QString &document, QString *errorText = nullptr);
    static QString project(int id, const QString &attachment = QString());

    // They live as long as the test object, so the database file created in them stays for every
    // test function.
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

// The home is redirected before Setting::instance() is first called, and the database file is
// created before loadSettings reads it; the version matches the client-v attribute that parse
// writes.
void TestParser::initTestCase()
{
    TestSupport::useHome(m_home.path(), m_runtime.path());
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.4"));
    Setting::instance();
    QVERIFY(TestSupport::createDatabaseFile(TestSupport::databasePath()));
    Setting::instance()->loadSettings();
}

void TestParser::init()
{
    // Runs before every test function and every data row, so each row starts with these tables
    // empty; a failed delete fails that row at once.
    for (const char *table : {"Projects", "ReadProjects", "Attach", "Messages", "Contacts", "ConOnFolder", "Country",
                              "City", "ProfGroup", "Professions"})
        QVERIFY(QSqlQuery().exec(QStringLiteral("delete from ") + table));
    // Only folders with a positive id are removed; those with id 0 or below stay in place.
    QVERIFY(QSqlQuery().exec("delete from MessageFolder where id > 0"));
}

// Checks that writes through SqliteStatement land in the same database file and the same
// transaction as QSqlQuery.
void TestParser::rawStatementsShareTheConnection()
{
    // Qt's driver and our statements must be one library on one handle
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database());
    QVERIFY(handle);
    QCOMPARE(QFileInfo(QString::fromUtf8(sqlite3_db_filename(handle, "main"))).canonicalFilePath(),
             QFileInfo(TestSupport::databasePath()).canonicalFilePath());
    // Compares the linked library's version number with the one from the header the code was built
    // against.
    QCOMPARE(sqlite3_libversion_number(), SQLITE_VERSION_NUMBER);
    QVERIFY(QSqlDatabase::database().transaction());
    SqliteStatement insert;
    QVERIFY(insert.prepare(handle, "insert into Country(id, name) values (?, ?)"));
    // A Cyrillic name checks that text bound through SqliteStatement reads back unchanged through
    // QSqlQuery.
    const QString name = QString::fromUtf8("Россия");
    insert.bindInteger(1, 7);
    insert.bindText(2, name);
    QVERIFY(insert.run());
    QCOMPARE(TestSupport::selectAll("select name from Country where id = 7"), name);
    // The rollback through Qt must also undo the raw insert; Country is empty again only if both
    // used one transaction.
    QVERIFY(QSqlDatabase::database().rollback());
    QCOMPARE(TestSupport::selectAll("select count(*) from Country"), QStringLiteral("0"));
}

// one response document around the given call results
bool TestParser::parse(const QString &callResults, QString *errorText)
{
    return parseDocument("<?xml version=\"1.0\" encoding=\"UTF-8\"?><server client-v=\"3.0.4\"><call-r>"
                             + callResults + "</call-r></server>",
                         errorText);
}

bool TestParser::parseDocument(const QString &document, QString *errorText)
{
    // The parser takes the UTF-8 bytes and writes through the default connection, the one the
    // tests later query.
    GigCoreXmlParce parser(document.toUtf8(), QSqlDatabase::database());
    parser.parse();
    if (errorText)
        *errorText = parser.errorText();
    return !parser.error();
}

// Each row mixes records that lack their key, or empty <v/> records, with one complete record;
// only the complete one may be stored.
void TestParser::recordsWithoutKeyAreSkipped_data()
{
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");

    const QString project = "<v><v k=\"id\">7</v><v k=\"name\">kept</v></v>";
    // The empty <v/> is dropped, and the kept project gets both a Projects row and a ReadProjects
    // row, giving '7kept|7'.
    QTest::newRow("empty project") << "<getProjects u=\"1\"><v-r><v/>" + project + "</v-r></getProjects>"
                                   << "select group_concat(ID || Title) || '|' || (select group_concat(id_prj) from "
                                      "ReadProjects) from Projects"
                                   << "7kept|7";
    // The keyless project's attachment must not be stored either: one project and zero
    // attachments.
    QTest::newRow("project without id")
        << "<getProjects u=\"1\"><v-r><v><v k=\"name\">phantom</v><v k=\"attach\"><v><v k=\"size\">1</v>"
           "<v k=\"link\">http://x/a.doc</v></v></v></v>" + project + "</v-r></getProjects>"
        << "select count(*) || '|' || (select count(*) from Attach) from Projects" << "1|0";
    // The stored message reads back with statusRead 0, so the expected string is '11hello0'.
    QTest::newRow("message without id")
        << "<getNewMessages><v-r><v><v k=\"uid\">3</v><v k=\"msg_text\">phantom</v></v><v/>"
           "<v><v k=\"id\">11</v><v k=\"uid\">3</v><v k=\"msg_text\">hello</v></v></v-r></getNewMessages>"
        << "select group_concat(id || msg_text || statusRead) from Messages" << "11hello0";
    // The entity &amp; is decoded to R&D, and the query only sees folders stored with sort_id
    // 10000.
    QTest::newRow("folder without id")
        << "<getMessFolders><v-r><v><v k=\"fname\">phantom</v></v><v/><v><v k=\"id\">12</v><v k=\"fname\">R&amp;D</v>"
           "</v></v-r></getMessFolders>"
        << "select group_concat(id || name) from MessageFolder where sort_id = 10000" << "12R&D";
    // The contact without a uid contributes neither a row nor its marks 99 and 98. The two kept
    // contacts go to folder 0 with order_by 1 and 2 in response order, and contact 6's missing
    // marks are null, shown as '-'.
    QTest::newRow("contact without uid")
        << "<getContacts u=\"0\"><v-r><v><v k=\"uid\">5</v><v k=\"login\">five</v><v k=\"i_last_read\">10</v>"
           "<v k=\"his_last_post\">20</v></v><v><v k=\"login\">phantom</v><v k=\"i_last_read\">99</v>"
           "<v k=\"his_last_post\">98</v></v><v/><v><v k=\"uid\">6</v><v k=\"login\">six</v></v></v-r></getContacts>"
        << "select group_concat(id || login) || '|' || (select group_concat(id_folder || ':' || id_cont || ':' || "
           "ifnull(i_last_read, '-') || ':' || ifnull(his_last_post, '-') || ':' || order_by, ' ') from ConOnFolder) "
           "from Contacts"
        << "5five,6six|0:5:10:20:1 0:6:-:-:2";
    // count_city counts only the stored city, 1, not the two entries given.
    QTest::newRow("city without id")
        << "<getTable u=\"city\"><v-r><v k=\"data\"><v><v k=\"name\">phantom</v><v k=\"country_id\">1</v></v><v/>"
           "<v><v k=\"id\">4</v><v k=\"name\">Tver</v><v k=\"country_id\">1</v></v></v></v-r></getTable>"
        << "select group_concat(id || name || country_id) || '|' || (select val from MainSettings where name = "
           "'count_city') from City"
        << "4Tver1|1";
    // With no valid row, count_country is still written, as 0.
    QTest::newRow("country without id")
        << "<getTable u=\"country\"><v-r><v k=\"data\"><v><v k=\"name\">phantom</v></v></v></v-r></getTable>"
        << "select count(*) || '|' || (select val from MainSettings where name = 'count_country') from Country"
        << "0|0";
}

void TestParser::recordsWithoutKeyAreSkipped()
{
    QFETCH(QString, results);
    QFETCH(QString, query);
    QFETCH(QString, expected);

    QString error;
    QVERIFY2(parse(results, &error), qPrintable(error));
    QCOMPARE(TestSupport::selectAll(query), expected);
}

// Each row starts from two memberships, contact 5 in folder 0 and contact 6 in folder 12; only a
// successful getContacts may replace them.
void TestParser::membershipsChangeOnlyWithContacts_data()
{
    QTest::addColumn<QString>("results");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("memberships");

    const QString stored = "0:5:1\n12:6:1";
    // An empty call-r still parses successfully and leaves the memberships as they were.
    QTest::newRow("session only") << QString() << true << stored;
    QTest::newRow("projects and folders")
        << "<getProjects u=\"1\"><v-r><v><v k=\"id\">7</v></v></v-r></getProjects>"
           "<getMessFolders><v-r><v><v k=\"id\">12</v><v k=\"fname\">x</v></v></v-r></getMessFolders>"
        << true << stored;
    QTest::newRow("new messages only")
        << "<getNewMessages><v-r><v><v k=\"id\">11</v><v k=\"uid\">5</v></v></v-r></getNewMessages>" << true << stored;
    // The new list replaces the old one: contact 6's membership goes, and 8 and 5 get order_by 1
    // and 2. Ordered by rowid, 8 comes first, so the row for contact 5 is written anew rather than
    // kept.
    QTest::newRow("contacts") << "<getContacts u=\"0\"><v-r><v><v k=\"uid\">8</v></v><v><v k=\"uid\">5</v></v></v-r>"
                                 "</getContacts>"
                              << true << "0:8:1\n0:5:2";
    // The only difference from the row above is the rating field; the parse must fail and the two
    // stored memberships must survive unchanged.
    QTest::newRow("failing contacts") << "<getContacts u=\"0\"><v-r><v><v k=\"uid\">8</v><v k=\"rating\">1</v></v>"
                                         "</v-r></getContacts>"
                                      << false << stored;
}

void TestParser::membershipsChangeOnlyWithContacts()
{
    QFETCH(QString, results);
    QFETCH(bool, succeeds);
    QFETCH(QString, memberships);

    // init has emptied ConOnFolder, so these two rows are the only memberships before parsing.
    QVERIFY(QSqlQuery().exec("insert into ConOnFolder(id_folder, id_cont, order_by) values (0, 5, 1), (12, 6, 1)"));
    QCOMPARE(parse(results), succeeds);
    QCOMPARE(TestSupport::selectAll("select id_folder || ':' || id_cont || ':' || order_by from ConOnFolder "
                                    "order by rowid"),
             memberships);
}

// Builds one project record with the id and the name 'project <id>'; a non-empty attachment adds
// one attach entry of size 10 whose link is that text.
QString TestParser::project(int id, const QString &attachment)
{
    QString text = QString("<v><v k=\"id\">%1</v><v k=\"name\">project %1</v>").arg(id);
    if (!attachment.isEmpty())
        text += "<v k=\"attach\"><v><v k=\"size\">10</v><v k=\"link\">" + attachment + "</v></v></v>";
    return text + "</v>";
}

void TestParser::membershipLookupUsesAnIndex()
{
    QVERIFY(parse("<getContacts u=\"0\"><v-r><v><v k=\"uid\">8</v></v></v-r></getContacts>"));
    // each contact of a response looks up its membership: no scan of the table
    const QString plan = TestSupport::selectAll("explain query plan select id,i_last_read,his_last_post from "
                                                "ConOnFolder where id_folder = 0  and id_cont = 8");
    // Either wording of index use in the plan passes, and the plan text is printed on failure.
    QVERIFY2(plan.contains("USING INDEX") || plan.contains("USING COVERING INDEX"), qPrintable(plan));
}

void TestParser::settingsFollowTheCommit_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("count");

    // The version entry follows the table data inside v-r; start alone has no closing tags.
    const QString start = "<?xml version=\"1.0\"?><server><call-r><getTable u=\"city\"><v-r><v k=\"data\">"
                          "<v><v k=\"id\">1</v></v><v><v k=\"id\">2</v></v></v><v k=\"version\">7</v>";
    // Only a complete document commits, so count_city becomes the 2 cities given and version_city
    // becomes 7.
    QTest::newRow("committed") << start + "</v-r></getTable></call-r></server>" << 2;
    // A document cut off after the version entry, or one ending in an err block, must leave the
    // preset values 100 and 6.
    QTest::newRow("broken off") << start << 100;
    QTest::newRow("err block") << start + "</v-r></getTable></call-r><err><v-x><v k=\"code\">5</v></v-x></err>"
                                          "</server>"
                               << 100;
}

void TestParser::settingsFollowTheCommit()
{
    QFETCH(QString, document);
    QFETCH(int, count);

    Setting *setting = Setting::instance();
    // 100 differs from the 2 cities in the document, so the check shows whether the response's
    // count was applied.
    setting->setValue("count_city", 100, false);
    setting->setValue("version_city", "6", false);
    // The result is not checked, because rows differ in whether the parse fails.
    parseDocument(document);
    // the cache, which steers the next cycle, says what the table says
    QCOMPARE(setting->getValue("count_city", false).toInt(), count);
    QCOMPARE(TestSupport::selectAll("select val from MainSettings where name = 'count_city'"), QString::number(count));
    // Both the cached value and the MainSettings row must agree with the outcome: '6' is kept on
    // failure, and '7' comes from the response on commit.
    const QString version = count == 100 ? "6" : "7";
    QCOMPARE(setting->getValue("version_city", false).toString(), version);
    QCOMPARE(TestSupport::selectAll("select val from MainSettings where name = 'version_city'"), version);
}

// Every faulty row must leave the 3 projects of the first parse; only the whole document stores
// 1500.
void TestParser::longResponseAppliedWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("stored");
    QTest::newRow("whole") << QString() << 1500;
    QTest::newRow("broken off") << "broken off" << 3;
    QTest::newRow("server error after the rows") << "server error" << 3;
    QTest::newRow("row refused late") << "refused" << 3;
}

// a long response is written in chunks while it is read, still in one
// transaction: a fault after the first chunks leaves the stored rows as they were
void TestParser::longResponseAppliedWholeOrNotAtAll()
{
    QFETCH(QString, fault);
    QFETCH(int, stored);

    // Every hundredth id carries an attachment named a<id>.
    auto projects = [](int count) {
        QString entries;
        for (int id = 1; id <= count; ++id)
            entries += project(id, id % 100 == 0 ? QStringLiteral("a%1").arg(id) : QString());
        return "<getProjects u=\"1\"><v-r>" + entries + "</v-r></getProjects>";
    };
    QVERIFY(parse(projects(3)));

    QString document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><server client-v=\"3.0.4\"><call-r>" + projects(1500)
        + "</call-r>";
    // Chopping 40 characters cuts through the closing tags into the last project record, so the
    // document ends mid-element.
    if (fault == "broken off")
        document.chop(40);
    else if (fault == "server error")
        document += "<err><v-x><v k=\"code\">5</v><v k=\"message\">later</v></v-x></err></server>";
    else
        document += "</server>";
    QSqlQuery refuse;
    // A temporary trigger aborts the insert of project 1400, late in the response.
    if (fault == "refused")
        QVERIFY(refuse.exec("create temp trigger refuse before insert on Projects when new.ID = 1400 "
                            "begin select raise(abort, 'refused'); end"));
    const bool parsed = parseDocument(document);
    // Dropped before any check, so a failing comparison below cannot leave the trigger on the
    // connection to block later inserts.
    if (fault == "refused")
        QVERIFY(refuse.exec("drop trigger refuse"));

    // Success is expected only for the row with no fault.
    QCOMPARE(parsed, fault.isEmpty());
    QCOMPARE(TestSupport::selectAll("select count(*) from Projects"), QString::number(stored));
    // With one attachment per hundred projects, stored / 100 is the attachment count: 3 gives 0
    // and 1500 gives 15.
    QCOMPARE(TestSupport::selectAll("select count(*) from Attach"), QString::number(stored / 100));
    // the connection is free for the next response
    QVERIFY(parse(projects(2)));
    // Exactly 2 rows afterwards also shows that a new list replaces whatever was stored.
    QCOMPARE(TestSupport::selectAll("select count(*) from Projects"), QStringLiteral("2"));
}

void TestParser::droppedProjectsLeaveLittleBehind()
{
    auto projects = [](const QString &entries) { return "<getProjects u=\"1\"><v-r>" + entries + "</v-r></getProjects>"; };
    const QString attachments = "select group_concat(project_id || ':' || link, ' ') from (select * from Attach "
                                "order by project_id, id)";

    // Projects 1 and 2 get attachments a1 and a2; the update then marks every stored project as
    // read and shown, 11.
    QVERIFY(parse(projects(project(1, "a1") + project(2, "a2") + project(3))));
    QVERIFY(QSqlQuery().exec("update ReadProjects set StatusRead = 1, StatusShow = 1"));
    // a project no longer listed leaves no attachments behind
    QVERIFY(parse(projects(project(2, "a2") + project(4))));
    // Project 1 left the list, so a1 is gone; project 3 never had an attachment.
    QCOMPARE(TestSupport::selectAll(attachments), QStringLiteral("2:a2"));
    // one that comes back brings them again, and is not announced again
    QVERIFY(parse(projects(project(1, "a1") + project(2, "a2"))
                  + "<getProjects u=\"5\"><v-r>" + project(2, "a2") + "</v-r></getProjects>"));
    // The u=1 list brings project 1 back with a1, and a second getProjects, u=5, in the same
    // document lists project 2 again.
    QCOMPARE(TestSupport::selectAll(attachments), QStringLiteral("1:a1 2:a2"));
    // Projects 1 to 3 keep 11, including the returning 1; project 4, first stored after the update
    // ran, reads 00.
    QCOMPARE(TestSupport::selectAll("select group_concat(id_prj || ':' || StatusRead || StatusShow, ' ') from "
                                    "ReadProjects"),
             QStringLiteral("1:11 2:11 3:11 4:00"));

    // read marks are kept for every listed project and the newest 20,000
    QVERIFY(QSqlQuery().exec("with recursive n(i) as (select 1000 union all select i + 1 from n where i < 25999) "
                             "insert into ReadProjects select i, 1, 1 from n"));
    // Only 1000 and 30000 are listed. Above 1000 there remain 6001 to 25999, which is 19,999 rows,
    // plus the new 30000: 20000 rows with minimum 6001.
    QVERIFY(parse(projects(project(1000) + project(30000))));
    QCOMPARE(TestSupport::selectAll("select count(*) || '|' || min(id_prj) from ReadProjects where id_prj > 1000"),
             QStringLiteral("20000|6001"));
    // Listed 1000 keeps its 11 although it is below the highest 20,000 ids, while the new 30000
    // arrives unread, 00.
    QCOMPARE(TestSupport::selectAll("select StatusRead || StatusShow from ReadProjects where id_prj in (1000, 30000) "
                                    "order by id_prj"),
             QStringLiteral("11\n00"));
    // Projects 1 to 4 are neither listed nor among the highest ids, so their marks are gone.
    QCOMPARE(TestSupport::selectAll("select count(*) from ReadProjects where id_prj < 1000"), QStringLiteral("0"));
}

void TestParser::integerColumnsStoreWhatTheTextWould_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("text");   // what the element's text is
    QTest::addColumn<int>("number");     // what it is read as a number

    // cost is checked against how SQLite's INTEGER affinity converts the same text, and category
    // against number.
    QTest::newRow("plain") << "12" << "12" << 12;
    QTest::newRow("zero") << "0" << "0" << 0;
    QTest::newRow("negative") << "-5" << "-5" << -5;
    QTest::newRow("minus zero") << "-0" << "-0" << 0;
    QTest::newRow("leading zeros") << "007" << "007" << 7;
    QTest::newRow("blanks") << " 3 " << " 3 " << 3;
    QTest::newRow("word") << "abc" << "abc" << 0;
    // The text for an empty element is a null QString, not an empty one.
    QTest::newRow("empty") << "" << QString() << 0;
    QTest::newRow("exponent") << "1e3" << "1e3" << 0;
    // Rows expecting 0 are those category must not read as a number: words, exponents, an entity
    // splitting the digits, and 18 or more digits.
    QTest::newRow("largest") << "9223372036854775807" << "9223372036854775807" << 0;
    QTest::newRow("18 digits") << "123456789012345678" << "123456789012345678" << 0;
    QTest::newRow("19 digits") << "1234567890123456789" << "1234567890123456789" << 0;
    QTest::newRow("entity") << "12&amp;3" << "12&3" << 0;
    // Comments and child elements drop out of the text, and CDATA contributes its content, so
    // these read as 12 and 42.
    QTest::newRow("comment inside") << "1<!-- c -->2" << "12" << 12;
    QTest::newRow("element inside") << "1<b>9</b>2" << "12" << 12;
    QTest::newRow("cdata") << "<![CDATA[42]]>" << "42" << 42;
}

void TestParser::integerColumnsStoreWhatTheTextWould()
{
    QFETCH(QString, content);
    QFETCH(QString, text);
    QFETCH(int, number);

    // The same content feeds cost, which is read back from Summ, and category.
    QVERIFY(parse("<getProjects u=\"1\"><v-r><v><v k=\"id\">7</v><v k=\"cost\">" + content
                  + "</v><v k=\"category\">" + content + "</v></v></v-r></getProjects>"));
    // the text bound into a column of the same affinity is the reference
    QSqlQuery reference;
    // quote() shows whether the value was stored as a number, as text or as null, so Summ must
    // match in type as well as value.
    QVERIFY(reference.exec("create temporary table IntegerAffinity (x INTEGER)"));
    QVERIFY(reference.prepare("insert into IntegerAffinity (x) values (?)"));
    reference.addBindValue(text);
    QVERIFY(reference.exec());
    const QString expected = TestSupport::selectAll("select quote(x) from IntegerAffinity");
    // Dropped in each row so the next row's create succeeds.
    QVERIFY(QSqlQuery().exec("drop table IntegerAffinity"));
    QCOMPARE(TestSupport::selectAll("select quote(Summ) from Projects"), expected);
    QCOMPARE(TestSupport::selectAll("select category from Projects"), QString::number(number));
}

void TestParser::imageFileNames_data()
{
    QTest::addColumn<QString>("address");
    // Covers ports, user info, queries, fragments, percent escapes, dot segments, missing schemes
    // and hosts, and the empty string; each address also serves as its row name.
    for (const char *address :
         {"http://host/images/logo_3.png", "https://host:8080/a/b/photo.jpg?size=48#top", "http://host/images/",
          "http://host", "http://host:/x.png", "http://host:80x/x.png", "http://user@host/x.png",
          "http://127.0.0.1:34567/images/photo_12.jpg", "http://host/a%20b.png", "http://host/a b.png",
          "http://host/images/..", "http://host/images/.", "http:///x.png", "HTTP://host/x.png", "logo.png",
          "/images/x.png", "ftp://host/x.png", "http://host/x.png?", "http://host/x.png#", "http://host?x/y.png",
          "http://host/x;y=1/z(1).png", "http://host/[x].png", "http://host/ü.png", "http://host/x.png?a=%zz", ""})
        QTest::newRow(address) << QString::fromUtf8(address);
}

void TestParser::imageFileNames()
{
    QFETCH(QString, address);
    // what QUrl and QFileInfo make of it, nulls included
    const QString expected = QFileInfo(QUrl(address).path()).fileName();
    const QString name = imageFileName(address);
    QCOMPARE(name, expected);
    // QCOMPARE treats a null and an empty QString as equal, so nullness is compared separately.
    QCOMPARE(name.isNull(), expected.isNull());
}

void TestParser::localDatesAroundZoneChanges_data()
{
    QTest::addColumn<QByteArray>("zone");
    // changes at 00:01 local time, at odd hours, by half hours, and the
    // zone offsets that are not whole hours
    for (const char *zone : {"America/St_Johns", "Europe/Moscow", "Australia/Lord_Howe", "Asia/Kathmandu",
                             "Pacific/Apia", "Europe/Berlin"})
        QTest::newRow(zone) << QByteArray(zone);
}

void TestParser::localDatesAroundZoneChanges()
{
    QFETCH(QByteArray, zone);
    // tzset makes the C runtime reread TZ; the old value is put back on every exit path below.
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();

    // Every zone listed must have at least one change between the epoch and the fixed upper bound.
    const QList<QTimeZone::OffsetData> changes = QTimeZone(zone).transitions(
        QDateTime::fromSecsSinceEpoch(0, Qt::UTC), QDateTime::fromSecsSinceEpoch(2145916800, Qt::UTC));
    QVERIFY(!changes.isEmpty());
    LocalDateText dates;
    int compared = 0;
    for (const QTimeZone::OffsetData &change : changes) {
        const qint64 at = change.atUtc.toSecsSinceEpoch();
        // Samples sit right at each change, then every 37th second from two hours before to two
        // hours after, so they fall at varied seconds within the minute.
        QList<qint64> seconds = {at - 1, at, at + 1, at + 59, at + 60};
        for (qint64 s = at - 7200; s <= at + 7200; s += 37)
            seconds << s;
        for (qint64 s : seconds) {
            // The reference is QDateTime in the local zone that TZ now selects, in the same
            // dd.MM.yyyy hh:mm form.
            const QString expected = QDateTime::fromSecsSinceEpoch(s).toString("dd.MM.yyyy hh:mm");
            if (dates.text(s) != expected) {
                // TZ is restored before QFAIL returns from the function.
                qputenv("TZ", oldZone);
                tzset();
                QFAIL(qPrintable(QString("%1 second %2: %3 instead of %4").arg(zone).arg(s).arg(dates.text(s),
                                                                                                expected)));
            }
            ++compared;
        }
    }
    qputenv("TZ", oldZone);
    tzset();
    // Each change yields 395 samples, 5 fixed plus 390 on the 37-second grid, so one change
    // already passes.
    QVERIFY(compared > 300);
}

void TestParser::timesOutOfRange_data()
{
    QTest::addColumn<QString>("myLastPost");
    QTest::addColumn<QString>("hisLastPost");
    // Across the rows, Contacts.date follows the later of the two times. It shows second 0 when
    // that time is negative, past the year 9999 or too long to read.
    QTest::addColumn<qint64>("dated");

    const QString lowest = QString::number(std::numeric_limits<qint64>::min());
    const QString highest = QString::number(std::numeric_limits<qint64>::max());
    QTest::newRow("lowest") << lowest << lowest << qint64(0);
    QTest::newRow("lowest and a time") << lowest << "1700000000" << qint64(1700000000);
    QTest::newRow("highest") << "1700000000" << highest << qint64(0);
    QTest::newRow("beyond 9999") << "0" << "253402300800" << qint64(0);
    QTest::newRow("last day of 9999") << "0" << "253402214399" << qint64(253402214399);
    QTest::newRow("before 1970") << "-3600" << "-60" << qint64(0);
    QTest::newRow("too long to read") << "0" << "99999999999999999999" << qint64(0);
}

void TestParser::timesOutOfRange()
{
    QFETCH(QString, myLastPost);
    QFETCH(QString, hisLastPost);
    QFETCH(qint64, dated);

    QVERIFY(parse("<getContacts u=\"0\"><v-r><v><v k=\"uid\">5</v><v k=\"my_last_post\">" + myLastPost
                  + "</v><v k=\"his_last_post\">" + hisLastPost + "</v></v></v-r></getContacts>"));
    // The stored text is compared with dated formatted as local time.
    QCOMPARE(TestSupport::selectAll("select date from Contacts"),
             QDateTime::fromSecsSinceEpoch(dated).toString("dd.MM.yyyy hh:mm"));
    // a project's time is an unsigned number of seconds
    QVERIFY(parse("<getProjects u=\"1\"><v-r><v><v k=\"id\">7</v><v k=\"post_date\">" + hisLastPost
                  + "</v></v></v-r></getProjects>"));
    // toUInt gives 0 for negatives, for values above the unsigned 32-bit range and for unreadable
    // text, so postDate is 1700000000 in the row 'lowest and a time' and 0 in every other row.
    const qint64 postDate = hisLastPost.toUInt();
    QCOMPARE(TestSupport::selectAll("select Date from Projects"),
             QDateTime::fromSecsSinceEpoch(postDate).toString("dd.MM.yyyy hh:mm"));
}

// QTEST_MAIN creates the application object and runs each private slot in declaration order, each
// _data slot feeding the function that follows it.
QTEST_MAIN(TestParser)
#include "tst_parser.moc"
