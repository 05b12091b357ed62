#include "gigcorexmlparce.h"
#include "localdatetext.h"
#include "setting.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <ctime>
#include <limits>

// The response parser fed with hand-written documents: records that lack
// their key, folder memberships, settings written by a response.
class TestParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void recordsWithoutKeyAreSkipped_data();
    void recordsWithoutKeyAreSkipped();
    void membershipsChangeOnlyWithContacts_data();
    void membershipsChangeOnlyWithContacts();
    void localDatesAroundZoneChanges_data();
    void localDatesAroundZoneChanges();
    void timesOutOfRange_data();
    void timesOutOfRange();

private:
    static bool parse(const QString &callResults, QString *errorText = nullptr);

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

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
    for (const char *table : {"Projects", "ReadProjects", "Attach", "Messages", "Contacts", "ConOnFolder", "Country",
                              "City", "ProfGroup", "Professions"})
        QVERIFY(QSqlQuery().exec(QStringLiteral("delete from ") + table));
    QVERIFY(QSqlQuery().exec("delete from MessageFolder where id > 0"));
}

// one response document around the given call results
bool TestParser::parse(const QString &callResults, QString *errorText)
{
    const QString document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><server client-v=\"3.0.4\"><call-r>"
        + callResults + "</call-r></server>";
    GigCoreXmlParce parser(document.toUtf8(), QSqlDatabase::database());
    parser.parse();
    if (errorText)
        *errorText = parser.errorText();
    return !parser.error();
}

void TestParser::recordsWithoutKeyAreSkipped_data()
{
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");

    const QString project = "<v><v k=\"id\">7</v><v k=\"name\">kept</v></v>";
    QTest::newRow("empty project") << "<getProjects u=\"1\"><v-r><v/>" + project + "</v-r></getProjects>"
                                   << "select group_concat(ID || Title) || '|' || (select group_concat(id_prj) from "
                                      "ReadProjects) from Projects"
                                   << "7kept|7";
    QTest::newRow("project without id")
        << "<getProjects u=\"1\"><v-r><v><v k=\"name\">phantom</v><v k=\"attach\"><v><v k=\"size\">1</v>"
           "<v k=\"link\">http://x/a.doc</v></v></v></v>" + project + "</v-r></getProjects>"
        << "select count(*) || '|' || (select count(*) from Attach) from Projects" << "1|0";
    QTest::newRow("message without id")
        << "<getNewMessages><v-r><v><v k=\"uid\">3</v><v k=\"msg_text\">phantom</v></v><v/>"
           "<v><v k=\"id\">11</v><v k=\"uid\">3</v><v k=\"msg_text\">hello</v></v></v-r></getNewMessages>"
        << "select group_concat(id || msg_text || statusRead) from Messages" << "11hello0";
    QTest::newRow("folder without id")
        << "<getMessFolders><v-r><v><v k=\"fname\">phantom</v></v><v/><v><v k=\"id\">12</v><v k=\"fname\">R&amp;D</v>"
           "</v></v-r></getMessFolders>"
        << "select group_concat(id || name) from MessageFolder where sort_id = 10000" << "12R&D";
    QTest::newRow("contact without uid")
        << "<getContacts u=\"0\"><v-r><v><v k=\"uid\">5</v><v k=\"login\">five</v><v k=\"i_last_read\">10</v>"
           "<v k=\"his_last_post\">20</v></v><v><v k=\"login\">phantom</v><v k=\"i_last_read\">99</v>"
           "<v k=\"his_last_post\">98</v></v><v/><v><v k=\"uid\">6</v><v k=\"login\">six</v></v></v-r></getContacts>"
        << "select group_concat(id || login) || '|' || (select group_concat(id_folder || ':' || id_cont || ':' || "
           "ifnull(i_last_read, '-') || ':' || ifnull(his_last_post, '-') || ':' || order_by, ' ') from ConOnFolder) "
           "from Contacts"
        << "5five,6six|0:5:10:20:1 0:6:-:-:2";
    QTest::newRow("city without id")
        << "<getTable u=\"city\"><v-r><v k=\"data\"><v><v k=\"name\">phantom</v><v k=\"country_id\">1</v></v><v/>"
           "<v><v k=\"id\">4</v><v k=\"name\">Tver</v><v k=\"country_id\">1</v></v></v></v-r></getTable>"
        << "select group_concat(id || name || country_id) || '|' || (select val from MainSettings where name = "
           "'count_city') from City"
        << "4Tver1|1";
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

void TestParser::membershipsChangeOnlyWithContacts_data()
{
    QTest::addColumn<QString>("results");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("memberships");

    const QString stored = "0:5:1\n12:6:1";
    QTest::newRow("session only") << QString() << true << stored;
    QTest::newRow("projects and folders")
        << "<getProjects u=\"1\"><v-r><v><v k=\"id\">7</v></v></v-r></getProjects>"
           "<getMessFolders><v-r><v><v k=\"id\">12</v><v k=\"fname\">x</v></v></v-r></getMessFolders>"
        << true << stored;
    QTest::newRow("new messages only")
        << "<getNewMessages><v-r><v><v k=\"id\">11</v><v k=\"uid\">5</v></v></v-r></getNewMessages>" << true << stored;
    QTest::newRow("contacts") << "<getContacts u=\"0\"><v-r><v><v k=\"uid\">8</v></v><v><v k=\"uid\">5</v></v></v-r>"
                                 "</getContacts>"
                              << true << "0:8:1\n0:5:2";
    QTest::newRow("failing contacts") << "<getContacts u=\"0\"><v-r><v><v k=\"uid\">8</v><v k=\"rating\">1</v></v>"
                                         "</v-r></getContacts>"
                                      << false << stored;
}

void TestParser::membershipsChangeOnlyWithContacts()
{
    QFETCH(QString, results);
    QFETCH(bool, succeeds);
    QFETCH(QString, memberships);

    QVERIFY(QSqlQuery().exec("insert into ConOnFolder(id_folder, id_cont, order_by) values (0, 5, 1), (12, 6, 1)"));
    QCOMPARE(parse(results), succeeds);
    QCOMPARE(TestSupport::selectAll("select id_folder || ':' || id_cont || ':' || order_by from ConOnFolder "
                                    "order by rowid"),
             memberships);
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
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();

    const QList<QTimeZone::OffsetData> changes = QTimeZone(zone).transitions(
        QDateTime::fromSecsSinceEpoch(0, Qt::UTC), QDateTime::fromSecsSinceEpoch(2145916800, Qt::UTC));
    QVERIFY(!changes.isEmpty());
    LocalDateText dates;
    int compared = 0;
    for (const QTimeZone::OffsetData &change : changes) {
        const qint64 at = change.atUtc.toSecsSinceEpoch();
        QList<qint64> seconds = {at - 1, at, at + 1, at + 59, at + 60};
        for (qint64 s = at - 7200; s <= at + 7200; s += 37)
            seconds << s;
        for (qint64 s : seconds) {
            const QString expected = QDateTime::fromSecsSinceEpoch(s).toString("dd.MM.yyyy hh:mm");
            if (dates.text(s) != expected) {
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
    QVERIFY(compared > 300);
}

void TestParser::timesOutOfRange_data()
{
    QTest::addColumn<QString>("myLastPost");
    QTest::addColumn<QString>("hisLastPost");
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
    QCOMPARE(TestSupport::selectAll("select date from Contacts"),
             QDateTime::fromSecsSinceEpoch(dated).toString("dd.MM.yyyy hh:mm"));
    // a project's time is an unsigned number of seconds
    QVERIFY(parse("<getProjects u=\"1\"><v-r><v><v k=\"id\">7</v><v k=\"post_date\">" + hisLastPost
                  + "</v></v></v-r></getProjects>"));
    const qint64 postDate = hisLastPost.toUInt();
    QCOMPARE(TestSupport::selectAll("select Date from Projects"),
             QDateTime::fromSecsSinceEpoch(postDate).toString("dd.MM.yyyy hh:mm"));
}

QTEST_MAIN(TestParser)
#include "tst_parser.moc"
