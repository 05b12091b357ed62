/*
 * Drives GigCore's update cycle against a local test marketplace held by MarketplaceFixture, whose
 * server logs every request, serves images and can be told to fail, delay or drip its answers.
 * Tests start cycles through runAndWait() or update(). They then compare the logged requests,
 * named by steps() after the steps that sent them, with what the tables, settings and image
 * directory hold. The core is one singleton shared by all tests, its date comes from m_today
 * through setClock(), and init() resets the server and the filter before each test. Later tests
 * cover failures part-way, overlapping update calls, a filter change and an auth check during a
 * running cycle.
 */
#include "filter.h"
#include "gigcore.h"
#include "gigcoredownload.h"
#include "marketplacefixture.h"
#include "session.h"
#include "setting.h"

#include <QDialog>
#include <QDir>
#include <QSqlQuery>
#include <QtTest>

// counts the full updates that reload the filter dialog's lists
class ListsDialog : public QDialog
{
    Q_OBJECT
public:
    // Raised by each loadComboBox() call, so a test compares it before and after a cycle to count
    // reloads.
    int reloads = 0;
public slots:
    void loadComboBox() { ++reloads; }
};
// Set by the dialog factory in initTestCase() when Filter builds its dialog, and null until then.
static ListsDialog *listsDialog = nullptr;

// The update cycle against the test marketplace: which requests in which
// order, what lands in the tables, images, and failures part-way.
class TestCycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void requestOrder_data();
    void requestOrder();
    void lightOrFull_data();
    void lightOrFull();
    void filteredProjectsRequest();
    void messagesRequestListsEveryFolder();
    void foldersContactsAndMessages();
    void referenceTables();
    void imagesOnceAndSkippedWhenPresent();
    void failingImageEndsTheBatch();
    void imagesThatAreNotFetched();
    void drippingImageEndsItsBatch();
    void failedMessagesResponseKeepsContacts();
    void refusedRowKeepsTheWholeResponseOut();
    void failedFullCycleIsRepeated();
    void overlappingUpdatesRunOneCycle();
    void filterChangedDuringACycleRunsOneMore();
    void checkDuringACycleWaitsForItsEnd();

private:
    QStringList steps() const;
    void setLastFullUpdate(const QDate &date, int counts);
    void authenticate();

    // The fixture lasts for the whole test run; the core is the GigCore singleton and is not owned
    // here.
    std::unique_ptr<MarketplaceFixture> m_fixture;
    GigCore *m_core = nullptr;
    // The date handed to the core through setClock(); init() puts it back to this starting value
    // before each test.
    QDate m_today{2024, 5, 8};
};

void TestCycle::initTestCase()
{
    MarketplaceSizes sizes;
    sizes.projectsPerSection = 6;
    sizes.folders = 2;            // server folders 12 and 40
    sizes.contactsPerFolder = 5;
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());
    // Filter builds its dialog through this factory, which keeps a pointer in listsDialog so tests
    // can read its reload count.
    Filter::setDialogFactory([]() -> QDialog * { return listsDialog = new ListsDialog; });
    m_core = GigCore::instance();
    // The core asks this lambda for today's date, so tests move time by changing m_today.
    m_core->setClock([this] { return m_today; });
}

void TestCycle::init()
{
    // Every test starts with no fault, no missing images, no delay, an empty request log and the
    // filter off, whatever the last test left.
    m_fixture->server().setFault(TestMarketplace::Fault::None, 0);
    m_fixture->server().setMissingImages({});
    m_fixture->server().setDelay(0);
    m_fixture->server().clearRequestLog();
    Filter::instance()->setOn(false);
    m_today = QDate(2024, 5, 8);
}

// the requests of the log, named after the step that sent them
QStringList TestCycle::steps() const
{
    QStringList names;
    // Each log entry is one request, and the call it starts with decides the step name; entries
    // that match none of these, such as checkAuth, keep their own text.
    for (const QString &calls : m_fixture->server().callLog()) {
        if (calls.startsWith("auth"))
            names << "auth";
        else if (calls.startsWith("getTable"))
            names << "getFullUpdate";
        else if (calls.startsWith("getProjects"))
            names << "getData";
        else if (calls.startsWith("getContacts"))
            names << "getMessage";
        else
            names << calls;
    }
    return names;
}

void TestCycle::setLastFullUpdate(const QDate &date, int counts)
{
    Setting *setting = Setting::instance();
    // A recent date with nonzero counts makes the next cycle light; a null date or a zero count
    // makes it full, as lightOrFull() checks.
    setting->setValue("last_full_update", date, false);
    for (const char *name : {"count_city", "count_country", "count_professions", "count_profgroup"})
        setting->setValue(name, counts, false);
}

void TestCycle::authenticate()
{
    // One auth run gives a fresh session, then the log is emptied so the test sees only its own
    // requests.
    QCOMPARE(m_fixture->runAndWait([this] { m_core->autentification(); }), 1);
    QCOMPARE(m_core->status(), 0);
    m_fixture->server().clearRequestLog();
}

void TestCycle::requestOrder_data()
{
    QTest::addColumn<bool>("light");
    QTest::addColumn<bool>("authorised");
    QTest::addColumn<QStringList>("expected");

    // Each list is the exact sequence of requests, so a missing, extra or reordered request fails
    // the row; an unauthorised cycle starts with two auth requests.
    QTest::newRow("light, authorised") << true << true
                                       << QStringList{"getData", "getData", "getMessage"};
    QTest::newRow("light, not authorised") << true << false
                                           << QStringList{"auth", "auth", "getData", "getMessage"};
    QTest::newRow("full, authorised") << false << true
                                      << QStringList{"getFullUpdate", "getFullUpdate", "getData", "getMessage"};
    QTest::newRow("full, not authorised") << false << false
                                          << QStringList{"auth", "auth", "getFullUpdate", "getData", "getMessage"};
}

void TestCycle::requestOrder()
{
    QFETCH(bool, light);
    QFETCH(bool, authorised);
    QFETCH(QStringList, expected);

    // Clearing the session makes the cycle authenticate first, which the rows that are not
    // authorised expect.
    if (authorised)
        authenticate();
    else
        Session::instance()->clear();
    // The day before m_today with counts of 5 gives a light cycle; a null date forces a full one.
    setLastFullUpdate(light ? m_today.addDays(-1) : QDate(), 5);
    // the filter dialog is built when first opened; once built, a full
    // update reloads its lists
    Filter::instance()->dialog();
    // Read before the cycle, so only reloads caused by this update are counted.
    const int reloadsBefore = listsDialog ? listsDialog->reloads : 0;

    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);
    QCOMPARE(steps(), expected);
    // Nothing may remain queued once the cycle has reported its end.
    QCOMPARE(m_core->queuedSteps(), 0);
    // a full update reloads the filter dialog's lists once
    QVERIFY(listsDialog);
    QCOMPARE(listsDialog->reloads - reloadsBefore, light ? 0 : 1);
}

void TestCycle::lightOrFull_data()
{
    QTest::addColumn<QDate>("lastFull");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("counts");
    QTest::addColumn<bool>("light");

    // The limit is seven days: seven days later stays light, eight is full. The month row is full
    // though only three days pass, and so are a date never set and a single count at 0.
    QTest::newRow("7 days later") << QDate(2024, 5, 1) << QDate(2024, 5, 8) << 3 << true;
    QTest::newRow("8 days later") << QDate(2024, 5, 1) << QDate(2024, 5, 9) << 3 << false;
    QTest::newRow("another month") << QDate(2024, 5, 30) << QDate(2024, 6, 2) << 3 << false;
    QTest::newRow("another year") << QDate(2023, 5, 1) << QDate(2024, 5, 2) << 3 << false;
    QTest::newRow("never") << QDate() << QDate(2024, 5, 2) << 3 << false;
    QTest::newRow("a count is 0") << QDate(2024, 5, 1) << QDate(2024, 5, 2) << 0 << false;
}

void TestCycle::lightOrFull()
{
    QFETCH(QDate, lastFull);
    QFETCH(QDate, today);
    QFETCH(int, counts);
    QFETCH(bool, light);

    authenticate();
    m_today = today;
    setLastFullUpdate(lastFull, 3);
    // Only count_city is zeroed, so one zero count is enough to force a full cycle.
    if (counts == 0)
        Setting::instance()->setValue("count_city", 0, false);

    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    // The first request tells the two apart: getData for a light cycle, a getTable request for a
    // full one.
    QCOMPARE(steps().first(), light ? QStringLiteral("getData") : QStringLiteral("getFullUpdate"));
    // a full cycle records its day when it starts
    QCOMPARE(Setting::instance()->getValue("last_full_update", false).toString(),
             (light ? lastFull : today).toString("yyyy-MM-dd"));
}

void TestCycle::filteredProjectsRequest()
{
    authenticate();
    Filter *filter = Filter::instance();
    // budget_to and the keywords hold markup characters, so the request must carry them escaped.
    filter->setValue("budget_from", "100");
    filter->setValue("budget_to", "5000<&>");
    filter->setValue("budget_currency", 2);
    filter->setValue("show_project_no_budget", true);
    filter->setValue("show_my_spec", false);
    filter->setValue("country", 1);
    filter->setValue("city", 3);
    filter->setValue("keystring", QString::fromUtf8("логотип & дизайн"));
    // Sections and sub-sections are space-separated id lists with a trailing space; the request
    // carries them as nested <v> lists 3, 17 and 5.
    filter->setValue("section", "3 17 ");
    filter->setValue("sub_section", "5 ");
    filter->setValue("only_grt", true);
    filter->setOn(true);

    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    QCOMPARE(m_core->status(), 0);

    // Every getProjects call carries the same filter values. The text is compared byte for byte
    // after windows-1251 encoding, so the field order and the double space before u in three of
    // the calls are part of what is checked.
    const QString values = QString::fromUtf8(
        "100</v><v k=\"cost_to\">5000&lt;&amp;&gt;</v><v k=\"currency\">2</v><v k=\"wo_cost\">1</v>"
        "<v k=\"country\">1</v><v k=\"city\">3</v><v k=\"keywords\">логотип &amp; дизайн</v>"
        "<v k=\"my_specs\">0</v><v k=\"prefer_grt\">1</v><v k=\"categories\"><v><v>3</v><v>17</v></v><v><v>5</v>");
    // Sections 1, 2, 4 and 5 are asked for, each number given twice, and the folders call goes in
    // the same request.
    const QString expected = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><client xmlns:f=\"http://"
        + m_fixture->server().site() + "/external/api/gigbell\" sid=\"" + Session::instance()->sid() + "\"><call>"
        + "<f:getProjects  u=\"1\"><v-p>1</v-p><v-p><v k=\"cost_from\">" + values
        + "</v></v></v-p></f:getProjects><f:getProjects  u=\"2\"><v-p>2</v-p><v-p><v k=\"cost_from\">" + values
        + "</v></v></v-p></f:getProjects><f:getProjects u=\"4\"><v-p>4</v-p><v-p><v k=\"cost_from\">" + values
        + "</v></v></v-p></f:getProjects><f:getProjects  u=\"5\"><v-p>5</v-p><v-p><v k=\"cost_from\">" + values
        + "</v></v></v-p></f:getProjects><f:getMessFolders></f:getMessFolders></call></client>";
    // The whole getData step is one request.
    QCOMPARE(m_fixture->server().requestLog(), QList<QByteArray>({TestMarketplace::windows1251(expected)}));

    // the server applied the filter: only projects of those groups or that specialisation
    QSqlQuery query("select count(*) from Projects where category not in (3, 17) and subcategory <> 5");
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    filter->setOn(false);
}

void TestCycle::messagesRequestListsEveryFolder()
{
    authenticate();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);   // learns the server folders
    m_fixture->server().clearRequestLog();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getMessage(); }), 1);

    QString expected = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><client xmlns:f=\"http://"
        + m_fixture->server().site() + "/external/api/gigbell\" sid=\"" + Session::instance()->sid() + "\"><call>";
    // The fixed folders 0, -1, -2, -6 and -7 come first, then the server folders 12 and 40 learnt
    // from getData, all in one request that ends with getNewMessages.
    for (int folder : {0, -1, -2, -6, -7, 12, 40})
        expected += QString("<f:getContacts u=\"%1\"><v-p>%1</v-p></f:getContacts>").arg(folder);
    expected += "<f:getNewMessages></f:getNewMessages></call></client>";
    // toLatin1() serves here because the expected text carries no Cyrillic.
    QCOMPARE(m_fixture->server().requestLog(), QList<QByteArray>({expected.toLatin1()}));
}

void TestCycle::foldersContactsAndMessages()
{
    authenticate();
    setLastFullUpdate(m_today, 5);
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);
    const MarketplaceData &data = m_fixture->server().data();

    // Ordered by sort_id, then id: the fixed folders take sort positions 0 to 4, and the server
    // folders share 10000 and fall back to id order.
    QCOMPARE(MarketplaceFixture::dump("MessageFolder", "sort_id, id"),
             QString::fromUtf8("0|All|0\n-7|Not read|1\n-1|Favorites|2\n-2|Ignore|3\n-6|Paid distribution|4\n"
                               "12|R&D|10000\n40|Заказчики|10000"));

    // one Contacts row per contact, one membership per folder it is in
    QCOMPARE(MarketplaceFixture::count("Contacts"), data.contacts.size());
    int memberships = 0;
    for (const Folder &folder : data.folders)
        memberships += int(folder.contacts.size());
    QCOMPARE(MarketplaceFixture::count("ConOnFolder"), memberships);
    const Folder *server = data.folder(12);
    const int shared = server->contacts.first();   // also in folder 0 ("All")
    // order_by is the contact's 1-based place in each folder's listing: first in folder 12 gives
    // 12:1, and place i in folder 0 gives i + 1.
    QCOMPARE(MarketplaceFixture::value(QString("select group_concat(id_folder || ':' || order_by) from "
                                               "(select * from ConOnFolder where id_cont = %1 and id_folder in (0, 12) "
                                               "order by id_folder)").arg(shared)),
             QString("0:%1,12:1").arg(data.folder(0)->contacts.indexOf(shared) + 1));
    const Contact contact = data.contacts.value(shared);
    // The stored date is the later of the contact's two last-post times, written as dd.MM.yyyy
    // hh:mm.
    QCOMPARE(MarketplaceFixture::value(QString("select login || '|' || photo || '|' || date from Contacts where id = %1")
                                           .arg(shared)),
             contact.login + "|" + contact.photo + "|"
                 + QDateTime::fromSecsSinceEpoch(qMax(contact.myLastPost, contact.hisLastPost))
                       .toString("dd.MM.yyyy hh:mm"));

    // new messages arrive unread; a read mark survives the next cycle
    QCOMPARE(MarketplaceFixture::count("Messages"), data.messages.size());
    QCOMPARE(MarketplaceFixture::value("select count(*) from Messages where statusRead = 0").toInt(),
             int(data.messages.size()));
    // Marking everything read and then adding one message on the server must leave exactly that
    // message unread after the next cycle.
    QSqlQuery().exec("update Messages set statusRead = 1");
    const int newMessage = m_fixture->server().addMessage(contact.uid, "one more");
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(MarketplaceFixture::value("select group_concat(id) from Messages where statusRead = 0"),
             QString::number(newMessage));
    // data is the server's own data, so its count includes the added message: the messages already
    // stored were not stored twice.
    QCOMPARE(MarketplaceFixture::count("Messages"), data.messages.size());
}

void TestCycle::referenceTables()
{
    authenticate();
    // A null date and zero counts force a full cycle, which fetches every reference table.
    setLastFullUpdate(QDate(), 0);
    // Row 1 gets a name the server will replace; row 999 is one the server does not send.
    QSqlQuery().exec("insert into Country(id, name) values (1, 'stale name')");
    QSqlQuery().exec("insert into Country(id, name) values (999, 'dropped by the server')");

    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);
    const MarketplaceData &data = m_fixture->server().data();
    Setting *setting = Setting::instance();
    QCOMPARE(setting->getValue("count_country", false).toInt(), data.countries.size());
    QCOMPARE(setting->getValue("count_city", false).toInt(), data.cities.size());
    QCOMPARE(setting->getValue("count_profgroup", false).toInt(), data.profGroups.size());
    QCOMPARE(setting->getValue("count_professions", false).toInt(), data.professions.size());
    // Each table's version setting must equal the server's tablesVersion; the keys are spelled as
    // the program stores them.
    for (const char *name : {"version_country", "version_city", "version_profgoup", "version_profesions"})
        QCOMPARE(setting->getValue(name, false).toString(), data.tablesVersion);
    // the settings were written on the parser's connection, inside its transaction
    QCOMPARE(MarketplaceFixture::value("select val from MainSettings where name = 'count_city'"),
             QString::number(data.cities.size()));

    QCOMPARE(MarketplaceFixture::value("select name from Country where id = 1"), data.countries.first().name);
    QCOMPARE(MarketplaceFixture::count("Country"), data.countries.size() + 1);   // rows are never deleted
    const ReferenceRow city = data.cities.at(7);
    // City rows keep their country in country_id; profession rows keep their group and position.
    QCOMPARE(MarketplaceFixture::value(QString("select name || '|' || country_id from City where id = %1").arg(city.id)),
             city.name + "|" + QString::number(city.parent));
    const ReferenceRow profession = data.professions.at(3);
    QCOMPARE(MarketplaceFixture::value(
                 QString("select grp_id || '|' || pos from Professions where id = %1").arg(profession.id)),
             QString("%1|%2").arg(profession.parent).arg(profession.pos));
}

void TestCycle::imagesOnceAndSkippedWhenPresent()
{
    QDir(GigCoreDownload::imageDirectory()).removeRecursively();
    authenticate();
    setLastFullUpdate(m_today, 5);   // light: the cycle with image steps
    m_fixture->server().clearRequestLog();
    // imageRequests() keeps growing across tests, so only the part after this count belongs to
    // this cycle.
    const int before = int(m_fixture->server().imageRequests().size());
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);

    QStringList fetched = m_fixture->server().imageRequests().mid(before);
    QVERIFY(!fetched.isEmpty());
    // removeDuplicates() returns how many entries it removed; 0 means no file name was asked for
    // twice.
    QCOMPARE(fetched.removeDuplicates(), 0);   // one download per file name
    for (const QString &name : fetched)
        QVERIFY(QFileInfo(GigCoreDownload::imageDirectory() + name).size() > 0);
    // Both kinds of image are fetched: logos named by projects and photos named by contacts.
    QVERIFY(fetched.filter("logo_").size() > 0 && fetched.filter("photo_").size() > 0);

    const int after = int(m_fixture->server().imageRequests().size());
    // Every file now exists, so the second cycle asks for no image.
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_fixture->server().imageRequests().size(), after);   // all present: nothing fetched
}

void TestCycle::failingImageEndsTheBatch()
{
    QDir(GigCoreDownload::imageDirectory()).removeRecursively();
    authenticate();
    setLastFullUpdate(m_today, 5);
    // the first logo the projects response names is missing on the server
    QString first;
    // The first project with a logo, in the server's order, is the one made to fail.
    for (const Project &p : m_fixture->server().data().projects) {
        if (!p.logo.isEmpty()) {
            first = p.logo;
            break;
        }
    }
    m_fixture->server().setMissingImages({first});
    const int before = int(m_fixture->server().imageRequests().size());
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);   // a failed image never fails the cycle
    const QStringList fetched = m_fixture->server().imageRequests().mid(before);
    // the logo batch stopped at its first image; the photo batch ran
    QCOMPARE(fetched.filter("logo_"), QStringList({first}));
    QVERIFY(!fetched.filter("photo_").isEmpty());
}

void TestCycle::imagesThatAreNotFetched()
{
    QDir(GigCoreDownload::imageDirectory()).removeRecursively();
    const QString images = "http://" + m_fixture->server().site() + "/images/";
    GigCoreDownload download;
    QSignalSpy finished(&download, qOverload<>(&GigCoreDownload::finished));
    const int before = int(m_fixture->server().imageRequests().size());
    // Six addresses: another scheme, a directory with no file name, a path ending in "..", a file
    // over the size cap, a local file address and one normal image.
    for (const QString &address : QStringList{"ftp://" + m_fixture->server().site() + "/images/logo_1.png", images,
                                   images + "..", images + "huge_1.png", "file:///etc/passwd",
                                   images + "logo_5.png"})
        download.addUrl(address);
    download.start();
    // The wait ends with the batch; a short pause then checks that finished() is not emitted a
    // second time.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);

    // only web addresses with a file name of their own are asked for
    QCOMPARE(m_fixture->server().imageRequests().mid(before), QStringList({"huge_1.png", "logo_5.png"}));
    // an image over 5 MiB is dropped, and the batch goes on
    QVERIFY(!QFileInfo::exists(GigCoreDownload::imageDirectory() + "huge_1.png"));
    QVERIFY(QFileInfo(GigCoreDownload::imageDirectory() + "logo_5.png").size() > 0);
    // The directory holds logo_5.png alone, so nothing of the oversized file was left behind.
    QCOMPARE(QDir(GigCoreDownload::imageDirectory()).entryList(QDir::Files), QStringList({"logo_5.png"}));

    // nothing to fetch: the batch ends within start()
    download.addUrl(images + "logo_5.png");
    download.start();
    // The count is already 2 with no waiting, so finished() was emitted inside start().
    QCOMPARE(finished.count(), 2);
}

void TestCycle::drippingImageEndsItsBatch()
{
    QDir(GigCoreDownload::imageDirectory()).removeRecursively();
    const QString images = "http://" + m_fixture->server().site() + "/images/";
    GigCoreDownload download;
    // A request still running after 1500 ms is ended, even while data keeps arriving every 200 ms.
    download.setRequestDeadline(1500);
    m_fixture->server().setDripInterval(200);   // never silent for long, never done
    QSignalSpy finished(&download, qOverload<>(&GigCoreDownload::finished));
    download.addUrl(images + "drip_1.png");
    download.addUrl(images + "logo_5.png");
    // drip_1.png comes first, and logo_5.png waits behind it.
    download.start();
    // The batch still ends, and neither file is written: the image behind the dripping one is not
    // fetched in this batch.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    // the rest of the batch is asked for again when a later response names it
    QVERIFY(QDir(GigCoreDownload::imageDirectory()).entryList(QDir::Files).isEmpty());
}

void TestCycle::failedMessagesResponseKeepsContacts()
{
    authenticate();
    // A getData and then a getMessage run store the contacts and folder memberships to compare
    // against.
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getMessage(); }), 1);
    const QString contacts = MarketplaceFixture::dump("Contacts");
    const QString memberships = MarketplaceFixture::dump("ConOnFolder");
    QVERIFY(!contacts.isEmpty());

    // Both the ErrBlock and the Http500 fault end the messages step with status 2, and Contacts
    // and ConOnFolder stay exactly as they were.
    for (TestMarketplace::Fault fault : {TestMarketplace::Fault::ErrBlock, TestMarketplace::Fault::Http500}) {
        m_fixture->server().setFault(fault, 1);
        QCOMPARE(m_fixture->runAndWait([this] { m_core->getMessage(); }), 1);
        QCOMPARE(m_core->status(), 2);
        QCOMPARE(MarketplaceFixture::dump("Contacts"), contacts);
        QCOMPARE(MarketplaceFixture::dump("ConOnFolder"), memberships);
    }
}

// A stored file of a later version: Projects has a column this program does
// not fill. Every insert fails, and the response is kept out whole.
void TestCycle::refusedRowKeepsTheWholeResponseOut()
{
    authenticate();
    setLastFullUpdate(m_today, 5);
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    // addProject() returns the new project's id, which is looked for once the file is put back.
    const int added = m_fixture->server().addProject(1);
    // the same table with one more column, which has no default
    QString schema = MarketplaceFixture::value("select sql from sqlite_master where name = 'Projects'");
    // The stored CREATE statement is renamed to ProjectsNext and gets a NOT NULL column with no
    // default before its closing parenthesis, so any insert that leaves that column out fails.
    schema.replace(QRegularExpression("^CREATE TABLE \"Projects\""), "CREATE TABLE \"ProjectsNext\"");
    schema.replace(QRegularExpression("\\)\\s*$"), ", \"extra\" TEXT NOT NULL)");
    QSqlQuery query;
    QVERIFY2(query.exec(schema), qPrintable(schema));
    // Existing rows get 'kept' in the new column, then the new table takes the old name.
    QVERIFY(query.exec("insert into ProjectsNext select *, 'kept' from Projects"));
    QVERIFY(query.exec("drop table Projects"));
    QVERIFY(query.exec("alter table ProjectsNext rename to Projects"));
    const int stored = MarketplaceFixture::count("Projects");
    QVERIFY(stored > 0);
    const QString projects = MarketplaceFixture::dump("Projects");
    const QString marks = MarketplaceFixture::dump("ReadProjects");
    const QString folders = MarketplaceFixture::dump("MessageFolder");

    // The cycle fails with status 2, with the SQLite message in the detail and the kept-data
    // notice in the text, and Projects, ReadProjects and MessageFolder match their dumps.
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 2);
    QVERIFY2(m_core->lastErrorDetail().contains("NOT NULL constraint failed: Projects.extra"),
             qPrintable(m_core->lastErrorDetail()));
    QVERIFY2(m_core->lastErrorText().startsWith("The received data could not be saved; the stored data were kept"),
             qPrintable(m_core->lastErrorText()));
    QCOMPARE(MarketplaceFixture::count("Projects"), stored);
    QCOMPARE(MarketplaceFixture::dump("Projects"), projects);
    QCOMPARE(MarketplaceFixture::dump("ReadProjects"), marks);   // the new project's mark went too
    QCOMPARE(MarketplaceFixture::dump("MessageFolder"), folders);

    // the file of this version again
    QVERIFY(query.exec("alter table Projects drop column extra"));
    // With the column gone, the same cycle succeeds and stores the project added on the server.
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);
    QVERIFY(MarketplaceFixture::count(QString("Projects where ID = %1").arg(added)) > 0);
}

void TestCycle::failedFullCycleIsRepeated()
{
    authenticate();
    const QDate longAgo(2024, 4, 2);
    // A last full update more than a month before m_today makes the next cycle full.
    setLastFullUpdate(longAgo, 5);
    // the reference tables arrive, the projects request fails
    m_fixture->server().setDelay(300);
    // With each answer 300 ms late, the fault is set once two requests are logged, so the third
    // request, the projects one, meets HTTP 500.
    QCOMPARE(m_fixture->runAndWait([&] {
                 m_core->update();
                 // the tables request has come twice; the next one meets the fault
                 QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requestLog().size(), 2, 20000);
                 m_fixture->server().setFault(TestMarketplace::Fault::Http500, -1);
             }),
             1);
    QCOMPARE(m_core->status(), 2);
    QCOMPARE(steps(), QStringList({"getFullUpdate", "getFullUpdate", "getData"}));
    // The failed full cycle leaves last_full_update at its old date.
    QCOMPARE(Setting::instance()->getValue("last_full_update", false).toString(), longAgo.toString("yyyy-MM-dd"));

    // the next cycle fetches the tables again, and only its success counts
    m_fixture->server().setFault(TestMarketplace::Fault::None, 0);
    m_fixture->server().clearRequestLog();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);
    // After the failure the next cycle authenticates again before asking for the tables, and its
    // success records today.
    QCOMPARE(steps().mid(0, 2), QStringList({"auth", "auth"}));
    QCOMPARE(steps().at(2), QStringLiteral("getFullUpdate"));
    QCOMPARE(Setting::instance()->getValue("last_full_update", false).toString(), m_today.toString("yyyy-MM-dd"));
}

// Clicks on the update icon while a slow cycle runs: one cycle, its requests
// once each and in order, one dataUpdate().
void TestCycle::overlappingUpdatesRunOneCycle()
{
    authenticate();
    setLastFullUpdate(m_today, 5);
    // Answers 300 ms late keep the first cycle running through the three later update() calls,
    // made 150 ms apart.
    m_fixture->server().setDelay(300);
    QSignalSpy spy(m_core, &GigCore::dataUpdate);
    QVERIFY(!m_core->isRunning());
    m_core->update();
    // isRunning() is true as soon as update() returns.
    QVERIFY(m_core->isRunning());
    for (int click = 0; click < 3; ++click) {
        QTest::qWait(150);
        m_core->update();
    }
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 20000);
    QVERIFY(!m_core->isRunning());
    // The pause shows the extra calls queued no second cycle.
    QTest::qWait(1500);   // nothing follows
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m_core->status(), 0);
    QCOMPARE(steps(), QStringList({"getData", "getData", "getMessage"}));
    // each project once in each of its lists: no second response was applied beside the first
    QCOMPARE(MarketplaceFixture::count("Projects"),
             MarketplaceFixture::value("select count(*) from (select distinct ID, section_type from Projects)").toInt());
}

// The filter switched on while the cycle's projects request was answered:
// one more cycle follows the running one, never beside it.
void TestCycle::filterChangedDuringACycleRunsOneMore()
{
    authenticate();
    setLastFullUpdate(m_today, 5);
    m_fixture->server().setDelay(300);
    QSignalSpy spy(m_core, &GigCore::dataUpdate);
    QStringList runningAtEnd;
    QObject listener;
    // Records isRunning() at each dataUpdate(); both values must be 0, so each cycle has ended
    // before it reports.
    connect(m_core, &GigCore::dataUpdate, &listener, [&] { runningAtEnd << QString::number(m_core->isRunning()); });
    m_core->update();
    QTest::qWait(450);   // the projects request has gone unfiltered
    Filter::instance()->setOn(true);
    // This update() comes while the first cycle runs, and is carried out as one further cycle
    // after it.
    m_core->update();
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 20000);
    QTest::qWait(1000);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(runningAtEnd, QStringList({"0", "0"}));
    // Entries 0 to 2 belong to the first cycle and 3 to 5 to the second: entry 3 carries filter
    // fields, entry 1 does not.
    QCOMPARE(steps(), QStringList({"getData", "getData", "getMessage", "getData", "getData", "getMessage"}));
    // the second cycle asked for filtered projects
    QVERIFY(m_fixture->server().requestLog().at(3).contains("cost_from"));
    QVERIFY(!m_fixture->server().requestLog().at(1).contains("cost_from"));
}

// The settings dialog's Verify during a cycle: the cycle ends as it would
// have, then the check is sent, and each has its own dataUpdate().
void TestCycle::checkDuringACycleWaitsForItsEnd()
{
    authenticate();
    setLastFullUpdate(m_today, 5);
    m_fixture->server().setDelay(300);
    // A snapshot taken at each dataUpdate(), to tell the cycle's end from the check's answer.
    struct Seen { int status; bool checking; bool answersCheck; QString text; };
    QList<Seen> seen;
    QObject listener;
    connect(m_core, &GigCore::dataUpdate, &listener, [&] {
        seen << Seen{m_core->status(), m_core->isChecking(), m_core->answersCheck(), m_core->lastErrorText()};
    });
    m_core->update();
    QTest::qWait(150);
    // Sent 150 ms into a cycle whose answers take 300 ms; isChecking() is true at once, though the
    // check request waits.
    m_core->checkAuth("ivanov", "wrong");
    QVERIFY(m_core->isChecking());
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 20000);
    QTest::qWait(500);
    QCOMPARE(seen.size(), 2);
    // the cycle's end: not the check's answer, which is still to come
    QCOMPARE(seen[0].status, 0);
    QVERIFY(seen[0].checking);
    QVERIFY(!seen[0].answersCheck);
    // the check's answer
    QCOMPARE(seen[1].status, 2);
    QVERIFY(!seen[1].checking);
    QVERIFY(seen[1].answersCheck);
    QCOMPARE(seen[1].text, QStringLiteral("Wrong login or password."));
    // checkAuth is the last request, after the whole cycle.
    QCOMPARE(steps(), QStringList({"getData", "getData", "getMessage", "checkAuth"}));
    // The cycle's success is recorded even though the check after it failed.
    QVERIFY(m_core->lastSuccessTime().isValid());
}

// QTEST_MAIN builds a full application object, which the QDialog made by the filter's factory
// needs.
QTEST_MAIN(TestCycle)
#include "tst_cycle.moc"
