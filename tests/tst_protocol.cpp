/*
 * Drives GigCore against the local test marketplace held by MarketplaceFixture, and checks both
 * what goes over the wire and what lands in the database. Before every test, init resets the
 * server's fault, request log and announced client version, the stored password and GigCore's two
 * time limits, so each test sets only what it needs. A test typically authenticates, runs one
 * request through runAndWait, and compares GigCore's status (0 on success, 2 on failure), its
 * error detail and text, the server's logged request bodies and table dumps taken before and
 * after. The openUrl slot receives URLs from QDesktopServices once registered as its http handler.
 */
#include "appconstants.h"
#include "gigcore.h"
#include "marketplacefixture.h"
#include "session.h"
#include "setting.h"
#include "testsupport.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QAbstractButton>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// GigCore against the test marketplace: envelopes, authentication, the
// projects response and every way a reply can fail.
class TestProtocol : public QObject
{
    Q_OBJECT

public slots:
    // what the program asks the desktop to open
    void openUrl(const QUrl &url) { m_opened << url.toString(); }

private:
    // URLs handed to openUrl, in order; only the version test registers the handler and reads this
    // list.
    QStringList m_opened;

private slots:
    void initTestCase();
    void init();
    void authenticationFillsTheSession();
    void wrongPasswordFails();
    void credentialsCheck_data();
    void credentialsCheck();
    void projectsLandInTheTables();
    void knownProjectsKeepTheirMarks();
    void failedResponseIsRolledBack_data();
    void failedResponseIsRolledBack();
    void emptyOrNonXmlBodyFails_data();
    void emptyOrNonXmlBodyFails();
    void transportFailures_data();
    void transportFailures();
    void wrongServiceCredentialsDoNotHang();
    void drippingReplyEndsAtTheDeadline();
    void redirectIsNotFollowed_data();
    void redirectIsNotFollowed();
    void credentialsOnlyForTheSite_data();
    void credentialsOnlyForTheSite();
    void envelopeWithSession();
    void newerClientVersionPromptsOnce();

private:
    QString hash(const QString &password);
    void authenticate();

    std::unique_ptr<MarketplaceFixture> m_fixture;
    // The GigCore singleton, fetched once in initTestCase; the test does not own it.
    GigCore *m_core = nullptr;
};

void TestProtocol::initTestCase()
{
    m_fixture = std::make_unique<MarketplaceFixture>();
    QVERIFY(m_fixture->isReady());
    m_core = GigCore::instance();
}

void TestProtocol::init()
{
    // Clears any fault left by the previous test and forgets its logged requests.
    m_fixture->server().setFault(TestMarketplace::Fault::None, 0);
    m_fixture->server().clearRequestLog();
    // 3.0.4 is the version the client sends in its envelope, so no update prompt appears unless a
    // test raises this value.
    m_fixture->server().setClientVersion("3.0.4");
    Setting::instance()->setValue("password", "secret", true);
    // Tests of slow replies shorten these limits; they are set back here to 60 s of silence and
    // 120 s per request.
    m_core->setTransferTimeout(60000);
    m_core->setRequestDeadline(120000);
}

// The password form the server expects: the password written twice, taken as Latin-1 bytes, hashed
// with MD5 and hex-encoded. For example, hash("secret") hashes "secretsecret".
QString TestProtocol::hash(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((password + password).toLatin1(), QCryptographicHash::Md5).toHex());
}

// Logs in with the stored login and password and requires one result with status 0. Tests call it
// before requests that need a session.
void TestProtocol::authenticate()
{
    QCOMPARE(m_fixture->runAndWait([this] { m_core->autentification(); }), 1);
    QCOMPARE(m_core->status(), 0);
}

void TestProtocol::authenticationFillsTheSession()
{
    // Emptied first, so every field checked below comes from this reply.
    Session::instance()->clear();
    authenticate();

    // The exact bytes of the auth envelope: the windows-1251 declaration, the API namespace on the
    // test site, the client version attribute, and the two parameters, login then hashed password.
    const QString expected = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><client xmlns:f=\"http://"
        + m_fixture->server().site() + "/external/api/gigbell\"v=\"Gigbell 3.0.4 Windows\"><call><f:auth><v-p>ivanov"
        + "</v-p><v-p>" + hash("secret") + "</v-p></f:auth></call></client>";
    QCOMPARE(m_fixture->server().requestLog(), QList<QByteArray>({expected.toLatin1()}));
    // the endpoint's Basic challenge was met with the service credentials
    QVERIFY(m_fixture->server().unauthorisedRequests() >= 1);

    // Fields parsed from the reply; the session id only has to start with 's'.
    const SessionData session = Session::instance()->data();
    QVERIFY(session.sid.startsWith('s'));
    QCOMPARE(session.login, QStringLiteral("ivanov"));
    QCOMPARE(session.usurname, QString::fromUtf8("Тестовый"));
    QCOMPARE(session.sum, QStringLiteral("1520.75"));
    QCOMPARE(session.role, 1);
    QCOMPARE(session.grt_count, 2);
    QVERIFY(!session.is_pro);
    QVERIFY(m_core->isAuthorised());
}

void TestProtocol::wrongPasswordFails()
{
    // Overrides the password that init stores; the next test gets the right one back.
    Setting::instance()->setValue("password", "wrong", true);
    QCOMPARE(m_fixture->runAndWait([this] { m_core->autentification(); }), 1);
    QCOMPARE(m_core->status(), 2);
    QVERIFY(!m_core->isAuthorised());
    // The detail is the server's own message, and the text puts a fixed explanation in front of
    // it.
    QCOMPARE(m_core->lastErrorDetail(), QString::fromUtf8("Неверный логин или пароль"));
    QCOMPARE(m_core->lastErrorText(),
             QString::fromUtf8("The marketplace did not accept the login and password: Неверный логин или пароль"));
}

void TestProtocol::credentialsCheck_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    QTest::newRow("valid") << "ivanov" << "secret" << 0 << "";
    // Rejected rows carry the server's detail; the valid row expects neither detail nor text.
    QTest::newRow("wrong password") << "ivanov" << "secrets" << 2 << "user or password not valid";
    QTest::newRow("unknown login") << "nobody" << "secret" << 2 << "user or password not valid";
    // escaped on the way: the server reads a well-formed document
    QTest::newRow("markup in login") << "a&b<c>\"d" << "secret" << 2 << "user or password not valid";
    QTest::newRow("cyrillic password") << "ivanov" << QString::fromUtf8("пароль") << 2 << "user or password not valid";
}

void TestProtocol::credentialsCheck()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QString, error);

    // [&] captures the fetched login and password; the lambda runs inside runAndWait.
    QCOMPARE(m_fixture->runAndWait([&] { m_core->checkAuth(login, password); }), 1);
    QCOMPARE(m_core->status(), status);
    QCOMPARE(m_core->lastErrorDetail(), error);
    // Whatever detail the server gives, a rejected check is shown as one fixed sentence.
    QCOMPARE(m_core->lastErrorText(), error.isEmpty() ? QString() : QStringLiteral("Wrong login or password."));

    // Hashed from windows-1251 bytes, the request's declared encoding, so the Cyrillic row gets
    // the same hash the client sends.
    const QByteArray passwordHash = QCryptographicHash::hash(
        TestMarketplace::windows1251(password + password), QCryptographicHash::Md5).toHex();
    // The checkAuth envelope has no version attribute. The login goes in HTML-escaped, so the
    // markup row is sent with &amp;, &lt;, &gt; and &quot; in place of those characters.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><client xmlns:f=\"http://"
        + m_fixture->server().site().toLatin1() + "/external/api/gigbell\"><call><f:checkAuth><v-p>"
        + login.toHtmlEscaped().toLatin1() + "</v-p><v-p>" + passwordHash + "</v-p></f:checkAuth></call></client>";
    QCOMPARE(m_fixture->server().requestLog(), QList<QByteArray>({expected}));
}

void TestProtocol::projectsLandInTheTables()
{
    authenticate();
    // getData runs after authentication, on the session it created.
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    QCOMPARE(m_core->status(), 0);

    const MarketplaceData &data = m_fixture->server().data();
    const int perSection = data.sizes().projectsPerSection;
    // Four sections of perSection projects each. ReadProjects holds one mark row per distinct
    // project, 3 × perSection, because the section-5 list repeats projects that are also stored
    // under another section (see the count of 2 in knownProjectsKeepTheirMarks).
    QCOMPARE(MarketplaceFixture::count("Projects"), 4 * perSection);
    QCOMPARE(MarketplaceFixture::count("ReadProjects"), 3 * perSection);
    // New rows start unread and unshown.
    QCOMPARE(MarketplaceFixture::value("select count(*) from ReadProjects where StatusRead = 0 and StatusShow = 0"),
             QString::number(3 * perSection));
    QCOMPARE(MarketplaceFixture::value("select count(*) from Projects where section_type = 5"), QString::number(perSection));

    // every column of one project as the server sent it
    for (const Project &p : data.projects) {
        QSqlQuery row;
        row.prepare("select Title, Text, Summ, Currency_id, Date, Type, Pro, Tender, category, subcategory, country,"
                    " city, logo, priceby, prefer_grt, Link from Projects where ID = ? and section_type = ?");
        row.addBindValue(p.id);
        row.addBindValue(p.section);
        QVERIFY(row.exec() && row.next());
        // The title must carry no raw &quot; or &ndash; entity.
        QVERIFY(!row.value(0).toString().contains("&quot;") && !row.value(0).toString().contains("&ndash;"));
        QCOMPARE(row.value(2).toInt(), p.cost);
        QCOMPARE(row.value(3).toInt(), p.currency);
        // The post time is stored as local-time text in the form dd.MM.yyyy hh:mm.
        QCOMPARE(row.value(4).toString(),
                 QDateTime::fromSecsSinceEpoch(p.postDate).toString("dd.MM.yyyy hh:mm"));
        QCOMPARE(row.value(5).toInt(), p.kind);
        QCOMPARE(row.value(6).toInt(), p.proOnly);
        QCOMPARE(row.value(7).toInt(), p.offersCount);
        QCOMPARE(row.value(8).toInt(), p.category);
        QCOMPARE(row.value(9).toInt(), p.subcategory);
        // A country or city of 0 on the server is stored as -1.
        QCOMPARE(row.value(10).toInt(), p.country ? p.country : -1);
        QCOMPARE(row.value(11).toInt(), p.city ? p.city : -1);
        // The logo column stays NULL when the server sent no logo key.
        QCOMPARE(row.value(12).isNull(), !p.sendLogoKey);
        QCOMPARE(row.value(12).toString(), p.logo);
        // The link is the site's project page with the project id as pid.
        QCOMPARE(row.value(15).toString(),
                 "http://" + m_fixture->server().site() + "/projects/?pid=" + QString::number(p.id));
        QSqlQuery attachments;
        attachments.prepare("select size, link from Attach where project_id = ? order by id");
        attachments.addBindValue(p.id);
        QVERIFY(attachments.exec());
        // Attachments in id order must match the server's list in order, each stored link ending
        // with the server's link, with no extra rows left over.
        for (const Attachment &a : p.attachments) {
            QVERIFY(attachments.next());
            QCOMPARE(attachments.value(0).toLongLong(), a.size);
            QVERIFY(attachments.value(1).toString().endsWith(a.link));
        }
        QVERIFY(!attachments.next());
    }
    // the site's entities are decoded once, here
    QCOMPARE(MarketplaceFixture::value("select count(*) from Projects where Title like '%\"Колокольчик\" \u2013%'")
                 .toInt() > 0,
             true);
    // No title or text may still contain an entity, &amp; included.
    QCOMPARE(MarketplaceFixture::value("select count(*) from Projects where Title like '%&quot;%' or Title like '%&amp;%'"
                                       " or Title like '%&ndash;%' or Text like '%&ndash;%'"),
             QStringLiteral("0"));
}

void TestProtocol::knownProjectsKeepTheirMarks()
{
    authenticate();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    // All marks are set to read and shown, so only the new project can come back unread.
    QSqlQuery().exec("update ReadProjects set StatusRead = 1, StatusShow = 1");
    const QString attachBefore = MarketplaceFixture::dump("Attach", "project_id, link");
    // A new section-2 project that only the server knows; its ID is kept for the checks below.
    const int newId = m_fixture->server().addProject(2);

    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    QCOMPARE(m_core->status(), 0);
    // || joins the two marks as text, so "00" means unread and unshown.
    QCOMPARE(MarketplaceFixture::value(
                 QString("select StatusRead || StatusShow from ReadProjects where id_prj = %1").arg(newId)),
             QStringLiteral("00"));
    QCOMPARE(MarketplaceFixture::value("select count(*) from ReadProjects where StatusRead = 0"), QStringLiteral("1"));
    // attachments are replaced per project, not added again
    QCOMPARE(MarketplaceFixture::dump("Attach", "project_id, link").split('\n').size(),
             attachBefore.split('\n').size()
                 + int(m_fixture->server().data().projects.first().attachments.size()));
    QCOMPARE(MarketplaceFixture::value(QString("select count(*) from Projects where ID = %1").arg(newId)),
             QStringLiteral("2"));  // its section and the all-sections list
}

void TestProtocol::failedResponseIsRolledBack_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("error");

    QTest::newRow("err block") << int(TestMarketplace::Fault::ErrBlock) << QString::fromUtf8("Сервис временно недоступен");
    // the rows below are not the marketplace's answer; the server's own error is said in its words
    QTest::newRow("unexpected key") << int(TestMarketplace::Fault::UnexpectedKey) << "error responce format v budget";
    QTest::newRow("html page") << int(TestMarketplace::Fault::Html) << "error responce format html ";
    QTest::newRow("truncated") << int(TestMarketplace::Fault::Truncated) << "malformed response";
    QTest::newRow("undeclared entity") << int(TestMarketplace::Fault::UndeclaredEntity) << "malformed response";
    QTest::newRow("mismatched tags") << int(TestMarketplace::Fault::MismatchedTags) << "malformed response";
}

void TestProtocol::failedResponseIsRolledBack()
{
    QFETCH(int, fault);
    QFETCH(QString, error);

    authenticate();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    // Every second row is marked read, so the table holds a mix of marks that the dump comparison
    // must find unchanged.
    QSqlQuery().exec("update ReadProjects set StatusRead = 1 where rowid % 2 = 0");
    // A new project waits on the server, so the failing reply has rows it would write.
    m_fixture->server().addProject(1);
    // Dumps of the four tables before the failing request; each must come back identical.
    const QString projects = MarketplaceFixture::dump("Projects");
    const QString marks = MarketplaceFixture::dump("ReadProjects");
    const QString attachments = MarketplaceFixture::dump("Attach");
    const QString folders = MarketplaceFixture::dump("MessageFolder");
    QVERIFY(!projects.isEmpty());

    m_fixture->server().setFault(TestMarketplace::Fault(fault), 1);
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    QCOMPARE(m_core->status(), 2);
    // A failed getData also leaves GigCore unauthorised.
    QVERIFY(!m_core->isAuthorised());
    // Checked with startsWith, since the detail can continue past the row's prefix.
    QVERIFY2(m_core->lastErrorDetail().startsWith(error), qPrintable(m_core->lastErrorDetail()));
    // Only an err block from the server is reported in its own words; every malformed or foreign
    // reply gets one generic text.
    QCOMPARE(m_core->lastErrorText(), fault == int(TestMarketplace::Fault::ErrBlock)
                                          ? QStringLiteral("The server reported an error: ") + error
                                          : QStringLiteral("The server's answer is not the marketplace's reply."));
    QCOMPARE(MarketplaceFixture::dump("Projects"), projects);
    QCOMPARE(MarketplaceFixture::dump("ReadProjects"), marks);
    QCOMPARE(MarketplaceFixture::dump("Attach"), attachments);
    QCOMPARE(MarketplaceFixture::dump("MessageFolder"), folders);
}

void TestProtocol::emptyOrNonXmlBodyFails_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("empty body") << int(TestMarketplace::Fault::Empty);
    QTest::newRow("not xml") << int(TestMarketplace::Fault::NonXml);
}

// a 200 reply that is not the marketplace's document is no answer at all
void TestProtocol::emptyOrNonXmlBodyFails()
{
    QFETCH(int, fault);
    authenticate();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    const QString projects = MarketplaceFixture::dump("Projects");

    m_fixture->server().setFault(TestMarketplace::Fault(fault), 1);
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    QCOMPARE(m_core->status(), 2);
    QVERIFY(!m_core->isAuthorised());
    // An empty or non-XML body gets the same generic text as a malformed reply, and leaves
    // Projects untouched.
    QCOMPARE(m_core->lastErrorText(), QStringLiteral("The server's answer is not the marketplace's reply."));
    QCOMPARE(MarketplaceFixture::dump("Projects"), projects);
}

void TestProtocol::transportFailures_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("http 500") << int(TestMarketplace::Fault::Http500);
    QTest::newRow("dropped connection") << int(TestMarketplace::Fault::Drop);
    QTest::newRow("no answer") << int(TestMarketplace::Fault::Hang);
    QTest::newRow("over 32 MiB") << int(TestMarketplace::Fault::Oversize);
}

void TestProtocol::transportFailures()
{
    QFETCH(int, fault);
    authenticate();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    const QString projects = MarketplaceFixture::dump("Projects");

    // 1.5 s of silence ends the hanging case quickly, instead of after the 60 s that init sets.
    m_core->setTransferTimeout(1500);
    // every request: the network layer retries a dropped connection once
    m_fixture->server().setFault(TestMarketplace::Fault(fault), -1);
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    QCOMPARE(m_core->status(), 2);
    QVERIFY(!m_core->isAuthorised());
    // Every kind of transport failure leaves some error text; its wording is not fixed here.
    QVERIFY(!m_core->lastErrorText().isEmpty());
    QCOMPARE(MarketplaceFixture::dump("Projects"), projects);
}

void TestProtocol::wrongServiceCredentialsDoNotHang()
{
    // The server now expects a different service password, so the client's Basic credentials fail.
    // The fixture's pair is put back before the checks, so a failing check does not leave it
    // changed.
    m_fixture->server().setServiceCredentials("gbservice", "other");
    const int received = m_fixture->runAndWait([this] { m_core->checkAuth("ivanov", "secret"); });
    m_fixture->server().setServiceCredentials("gbservice", "qvx'mtrl,");
    QCOMPARE(received, 1);
    QCOMPARE(m_core->status(), 2);
    // No request body reached the logged endpoint, yet checkAuth still ended with one result
    // instead of waiting.
    QVERIFY(m_fixture->server().requestLog().isEmpty());
}

void TestProtocol::drippingReplyEndsAtTheDeadline()
{
    authenticate();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    const QString projects = MarketplaceFixture::dump("Projects");

    // a byte every 200 ms: never silent for the 1.5 s transfer time-out
    m_core->setTransferTimeout(1500);
    // The whole request gets 3 s, which a reply sent one byte every 200 ms cannot meet.
    m_core->setRequestDeadline(3000);
    m_fixture->server().setDripInterval(200);
    m_fixture->server().setFault(TestMarketplace::Fault::Drip, 1);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getData(); }), 1);
    // Logs the actual duration for information; the assertions do not bound it.
    qInfo("the dripping reply ended after %lld ms: status %d, \"%s\"", timer.elapsed(), m_core->status(),
          qPrintable(m_core->lastErrorText()));
    QCOMPARE(m_core->status(), 2);
    QVERIFY(!m_core->isAuthorised());
    QCOMPARE(m_core->lastErrorDetail(), QStringLiteral("no complete reply within 3 s"));
    QCOMPARE(m_core->lastErrorText(), QStringLiteral("The server did not answer in time."));
    QCOMPARE(MarketplaceFixture::dump("Projects"), projects);
}

void TestProtocol::redirectIsNotFollowed_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("authentication") << "auth";
    QTest::newRow("credentials check") << "checkAuth";
    QTest::newRow("projects") << "getData";
}

void TestProtocol::redirectIsNotFollowed()
{
    QFETCH(QString, request);
    // getData needs a session, so it authenticates first. The log is cleared afterwards so that
    // only the redirected request is counted.
    if (request == "getData")
        authenticate();
    m_fixture->server().clearRequestLog();

    // another server on this machine, which only listens
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost));
    int connections = 0;
    QByteArray received;
    // Counts each connection and gathers what it sends; both must stay empty if the redirect is
    // not followed.
    connect(&other, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *socket = other.nextPendingConnection()) {
            ++connections;
            connect(socket, &QTcpSocket::readyRead, this, [&received, socket] { received += socket->readAll(); });
        }
    });

    const QString target = QStringLiteral("http://127.0.0.1:%1/external/xml/").arg(other.serverPort());
    // Every request is now answered with a redirect to that listening server.
    m_fixture->server().setRedirectTarget(target);
    m_fixture->server().setFault(TestMarketplace::Fault::Redirect, -1);
    QCOMPARE(m_fixture->runAndWait([&] {
                 if (request == "auth")
                     m_core->autentification();
                 else if (request == "checkAuth")
                     m_core->checkAuth("ivanov", "secret");
                 else
                     m_core->getData();
             }),
             1);
    QTest::qWait(300);  // time for a connection that should not come
    QCOMPARE(m_core->status(), 2);
    QVERIFY(!m_core->isAuthorised());
    // The error detail names the refused target.
    QCOMPARE(m_core->lastErrorDetail(), "redirected to " + target);
    QCOMPARE(connections, 0);
    QCOMPARE(received, QByteArray());
    // Exactly one request reached the marketplace, so the redirect did not lead to a retry.
    QCOMPARE(m_fixture->server().requestLog().size(), 1);
}

void TestProtocol::credentialsOnlyForTheSite_data()
{
    // Row URLs are built from the live site string, host:port, so they use the fixture's port.
    const QString site = m_fixture->server().site();
    const QString port = site.section(':', 1);
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("answered");
    QTest::newRow("the site") << "http://" + site + "/external/xml/" << true;
    QTest::newRow("the site, another path") << "http://" + site + "/images/logo_1.png" << true;
    // Another port kept within 1 to 65535: port 8080 gives 8081, and port 65535 wraps to 1.
    QTest::newRow("another port") << "http://127.0.0.1:" + QString::number(port.toInt() % 65535 + 1) + "/external/xml/"
                                  << false;
    // localhost is expected to be refused, even though it reaches the same machine.
    QTest::newRow("another name of the host") << "http://localhost:" + port + "/external/xml/" << false;
    QTest::newRow("another scheme") << "https://" + site + "/external/xml/" << false;
    QTest::newRow("another host") << "http://marketplace.example.org/external/xml/" << false;
}

void TestProtocol::credentialsOnlyForTheSite()
{
    QFETCH(QString, url);
    QFETCH(bool, answered);
    // isApiSite is static and decides from the URL alone: true only for the site's scheme, host
    // and port, on any path.
    QCOMPARE(GigCore::isApiSite(QUrl(url)), answered);
}

void TestProtocol::envelopeWithSession()
{
    authenticate();
    m_fixture->server().clearRequestLog();
    QCOMPARE(m_fixture->runAndWait([this] { m_core->getFullUpdate(); }), 1);
    // The session id goes in the sid attribute. The four getTable calls for country, city,
    // prof_group and professions follow in this order inside one call element.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><client xmlns:f=\"http://"
        + m_fixture->server().site().toLatin1() + "/external/api/gigbell\" sid=\""
        + Session::instance()->sid().toLatin1()
        + "\"><call><f:getTable u=\"country\"><v-p>country</v-p></f:getTable><f:getTable u=\"city\"><v-p>city</v-p>"
          "</f:getTable><f:getTable u=\"prof_group\"><v-p>prof_group</v-p></f:getTable><f:getTable u=\"professions\">"
          "<v-p>professions</v-p></f:getTable></call></client>";
    QCOMPARE(m_fixture->server().requestLog(), QList<QByteArray>({expected}));
}

void TestProtocol::newerClientVersionPromptsOnce()
{
    // Counts finished replies; the prompt is answered only after two of them.
    QSignalSpy answers(m_core, &GigCore::dataUpdate);
    int prompts = 0;
    QString text;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // Polls every 50 ms for an active modal message box and clicks the current answer on it.
    QTimer closer;
    // the prompt is answered only once both responses have arrived
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Both replies announcing the version must have arrived before the box is closed, so a
        // second prompt for the second reply would add to the count.
        if (box && answers.count() >= 2) {
            ++prompts;
            text = box->text();
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
        }
    });
    closer.start(50);

    m_fixture->server().setClientVersion("3.1.0");
    // Two checks are sent without waiting, the second with a wrong password. Both replies are
    // counted and together must give one prompt.
    m_core->checkAuth("ivanov", "secret");
    m_core->checkAuth("ivanov", "x");
    QTRY_COMPARE_WITH_TIMEOUT(prompts, 1, 20000);
    QCOMPARE(answers.count(), 2);
    QCOMPARE(text, QStringLiteral("Gigbell 3.1.0 is available."));

    // older or the same: nothing; the version announced already: not again
    for (const char *version : {"3.0.4", "2.9.9", "3.0", "3.1.0", "3.1.0"}) {
        m_fixture->server().setClientVersion(version);
        // Each version waits for its reply, so any prompt shown by mistake would be clicked by the
        // timer and counted.
        QCOMPARE(m_fixture->runAndWait([this] { m_core->checkAuth("ivanov", "secret"); }), 1);
    }
    QTest::qWait(300);
    QCOMPARE(prompts, 1);
    // The last announced version is kept in settings.
    QCOMPARE(Setting::instance()->getValue("announced_version", false).toString(), QStringLiteral("3.1.0"));

    // the next version is announced once more; OK opens the site's download page
    QDesktopServices::setUrlHandler("http", this, "openUrl");
    // The timer lambda reads answer by reference, so this change applies to the next prompt.
    answer = QMessageBox::Ok;
    m_fixture->server().setClientVersion("3.2.0");
    answers.clear();
    m_core->checkAuth("ivanov", "secret");
    m_core->checkAuth("ivanov", "secret");
    QTRY_COMPARE_WITH_TIMEOUT(prompts, 2, 20000);
    // Leaves time for a further prompt or URL before the handler is removed.
    QTest::qWait(300);
    QDesktopServices::unsetUrlHandler("http");
    QCOMPARE(prompts, 2);
    QCOMPARE(text, QStringLiteral("Gigbell 3.2.0 is available."));
    // OK opened exactly one URL, the download page on the site.
    QCOMPARE(m_opened, QStringList({"http://" + m_fixture->server().site() + "/gigbell/"}));
}

QTEST_MAIN(TestProtocol)
#include "tst_protocol.moc"
