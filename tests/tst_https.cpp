/*
 * Runs the client core against a local test marketplace that speaks TLS, using certificates that
 * the openssl command makes in a temporary folder for this run. initTestCase builds a test CA and
 * three leaf certificates, adds the CA to the process-wide default SSL configuration, starts the
 * trusted server and takes the core singleton. Each test points the core at a server through the
 * GIGBELL_SITE variable, and cleanup points it back at the trusted one. The tests check how the
 * site setting maps to addresses, run two updates over https, and check that a refused certificate
 * stops a cycle before any request and leaves the stored tables as they were.
 */
#include "appconstants.h"
#include "gigcore.h"
#include "gigcoredownload.h"
#include "marketplacefixture.h"
#include "session.h"

#include <QDir>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslError>
#include <QtTest>

// GigCore over https against the test marketplace serving TLS with
// certificates made for this run: a whole cycle with a certificate the
// process trusts, and certificates it must refuse.
class TestHttps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void siteAddresses_data();
    void siteAddresses();
    void cyclesOverHttps();
    void wrongCertificateFails_data();
    void wrongCertificateFails();

private:
    bool openssl(const QStringList &arguments);
    bool makeCertificate(const QString &name, const QString &subjectAltName, bool issuedByCa);
    std::unique_ptr<TestMarketplace> tlsServer(const QString &certificate);
    void useSite(const TestMarketplace &server);

    QTemporaryDir m_certificates;
    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<TestMarketplace> m_site;
    GigCore *m_core = nullptr;
};

// Runs openssl in the certificate folder, so relative file names in the arguments land there. Both
// output channels are merged, so a failure's warning carries openssl's own message. A run longer
// than 30 seconds is killed and counts as a failure, and so does a crash or any non-zero exit
// code.
bool TestHttps::openssl(const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(m_certificates.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000)) {
        qWarning("openssl: %s", qPrintable(process.errorString()));
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    // Read only after the process finished: with merged channels this is the whole output.
    const QByteArray output = process.readAll();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("openssl %s: %s", qPrintable(arguments.join(' ')), output.constData());
        return false;
    }
    return true;
}

// <name>.pem and <name>.key, valid for two days, for the given alternative
// name; issued by the test CA or self-signed
bool TestHttps::makeCertificate(const QString &name, const QString &subjectAltName, bool issuedByCa)
{
    QStringList arguments = {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-days", "2", "-keyout", name + ".key", "-out", name + ".pem",
                             "-subj", "/CN=" + subjectAltName.section(':', 1)};
    // Signs with ca.pem and ca.key from the working folder, so the CA must already exist;
    // initTestCase makes it first.
    if (issuedByCa)
        arguments << "-CA" << "ca.pem" << "-CAkey" << "ca.key";
    // Only the certificate named "ca" may sign others. Every other certificate is marked as no CA
    // and carries the alternative name that the host-name check compares with.
    if (name == "ca")
        arguments << "-addext" << "basicConstraints=critical,CA:TRUE" << "-addext" << "keyUsage=critical,keyCertSign";
    else
        arguments << "-addext" << "basicConstraints=critical,CA:FALSE" << "-addext" << "subjectAltName=" + subjectAltName;
    return openssl(arguments);
}

// Builds a small marketplace with one account, loads the named certificate and key, and listens on
// a local port. A failed open, TLS set-up or listen returns null, which each caller checks with
// QVERIFY.
std::unique_ptr<TestMarketplace> TestHttps::tlsServer(const QString &certificate)
{
    const MarketplaceSizes sizes = MarketplaceFixture::smallSizes();
    auto server = std::make_unique<TestMarketplace>(sizes, 7);
    server->addAccount("ivanov", "secret");
    QFile pem(m_certificates.filePath(certificate + ".pem"));
    QFile key(m_certificates.filePath(certificate + ".key"));
    if (!pem.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly) || !server->setTls(pem.readAll(), key.readAll())
        || !server->listenLocal())
        return nullptr;
    return server;
}

// Switching servers only takes this variable, set before the next update: siteAddresses shows the
// addresses following it.
void TestHttps::useSite(const TestMarketplace &server)
{
    qputenv("GIGBELL_SITE", server.site().toLatin1());
}

void TestHttps::initTestCase()
{
    QVERIFY(m_certificates.isValid());
    // the keys live only in the temporary folder of this run
    QVERIFY2(makeCertificate("ca", "DNS:Gigbell test CA", false), "openssl could not make the certificates");
    QVERIFY(makeCertificate("site", "IP:127.0.0.1", true));
    QVERIFY(makeCertificate("other-host", "DNS:other.example", true));
    QVERIFY(makeCertificate("self-signed", "IP:127.0.0.1", false));

    // the process trusts the test CA besides the system's authorities
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // addCaCertificates with a path returns false when nothing could be read from it. The new
    // default applies to sockets made afterwards, so it is set before the core makes any
    // connection.
    QVERIFY(configuration.addCaCertificates(m_certificates.filePath("ca.pem")));
    QSslConfiguration::setDefaultConfiguration(configuration);

    m_fixture = std::make_unique<MarketplaceFixture>();
    QVERIFY(m_fixture->isReady());
    m_site = tlsServer("site");
    QVERIFY(m_site);
    QVERIFY(m_site->site().startsWith("https://127.0.0.1:"));
    m_core = GigCore::instance();
    // A fixed clock keeps the date-dependent parts of a cycle the same on every run.
    m_core->setClock([] { return QDate(2024, 5, 8); });
}

// siteAddresses leaves GIGBELL_SITE at made-up sites, and wrongCertificateFails leaves it at a
// refused server. Resetting it after each test keeps the later tests on the trusted server.
void TestHttps::cleanup()
{
    useSite(*m_site);
}

void TestHttps::siteAddresses_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("sameSite");

    // The API address is http in every row, even for an https site. The same-site URL adds the
    // scheme's default port, 80 or 443, when the setting names none.
    QTest::newRow("host") << "market.example" << "http://market.example/external/xml/"
                          << "http://market.example/external/api/gigbell" << "http://market.example:80/x";
    QTest::newRow("host and port") << "127.0.0.1:8080" << "http://127.0.0.1:8080/external/xml/"
                                   << "http://127.0.0.1:8080/external/api/gigbell" << "http://127.0.0.1:8080/x";
    QTest::newRow("http") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/external/xml/"
                          << "http://127.0.0.1:8080/external/api/gigbell" << "http://127.0.0.1:8080/x";
    QTest::newRow("https") << "https://market.example" << "https://market.example/external/xml/"
                           << "http://market.example/external/api/gigbell" << "https://market.example:443/x";
    QTest::newRow("https, port, slash") << "https://127.0.0.1:8443/" << "https://127.0.0.1:8443/external/xml/"
                                        << "http://127.0.0.1:8443/external/api/gigbell" << "https://127.0.0.1:8443/x";
}

void TestHttps::siteAddresses()
{
    QFETCH(QString, site);
    QFETCH(QString, xml);
    QFETCH(QString, api);
    QFETCH(QString, sameSite);

    qputenv("GIGBELL_SITE", site.toUtf8());
    QCOMPARE(xmlUrl(), xml);
    QCOMPARE(apiUrl(), api);
    QCOMPARE(siteUrl("/bill/"), xml.section("/external/", 0, 0) + "/bill/");
    // the service credentials go to the site only, by its own scheme
    QVERIFY(GigCore::isApiSite(QUrl(sameSite)));
    QString otherScheme = sameSite;
    otherScheme.replace(QRegularExpression("^https?"), sameSite.startsWith("https") ? "http" : "https");
    QVERIFY(!GigCore::isApiSite(QUrl(otherScheme)));
}

void TestHttps::cyclesOverHttps()
{
    // An empty image folder at the start makes the size check below prove that the images came
    // from this cycle.
    QDir(GigCoreDownload::imageDirectory()).removeRecursively();
    useSite(*m_site);
    // With no session, the first update has to log in, which is why the request log checked below
    // starts with the auth call.
    Session::instance()->clear();

    // a full cycle first (nothing stored yet), then a light one with images
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);
    QVERIFY(MarketplaceFixture::count("Country") > 0);
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);
    QVERIFY(MarketplaceFixture::count("Projects") > 0);
    QVERIFY(MarketplaceFixture::count("Contacts") > 0);

    // Every image the server was asked for must be saved, non-empty, under the same name in the
    // image folder.
    const QStringList images = m_site->imageRequests();
    QVERIFY(!images.filter("logo_").isEmpty());
    QVERIFY(!images.filter("photo_").isEmpty());
    for (const QString &name : images)
        QVERIFY2(QFileInfo(GigCoreDownload::imageDirectory() + name).size() > 0, qPrintable(name));

    // the namespace is the site's identifier, the same as over http
    const QString port = m_site->site().section(':', -1);
    QVERIFY(m_site->requestLog().first().startsWith(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><client xmlns:f=\"http://127.0.0.1:" + port.toLatin1()
        + "/external/api/gigbell\"v=\"Gigbell 3.0.4 Windows\"><call><f:auth>"));
    // the pages opened from the program are on the https site
    QVERIFY(MarketplaceFixture::value("select Link from Projects").startsWith(m_site->site() + "/projects/?pid="));
}

// Each row names a certificate from initTestCase and the QSslError its handshake must report. The
// self-signed one chains to nothing trusted. The other-host one chains to the test CA but names a
// different host.
void TestHttps::wrongCertificateFails_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<int>("error");
    QTest::newRow("self-signed, not trusted") << "self-signed" << int(QSslError::SelfSignedCertificate);
    QTest::newRow("trusted, for another host name") << "other-host" << int(QSslError::HostNameMismatch);
}

void TestHttps::wrongCertificateFails()
{
    QFETCH(QString, certificate);
    QFETCH(int, error);

    useSite(*m_site);
    // A successful cycle against the trusted server comes first, so the tables hold data whose
    // survival can be checked.
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    QCOMPARE(m_core->status(), 0);
    QStringList tables;
    for (const char *table : {"Projects", "ReadProjects", "Contacts", "ConOnFolder", "MessageFolder", "Country"})
        tables << MarketplaceFixture::dump(table);
    // The first dump is of Projects; if it were empty, the comparison below would prove nothing.
    QVERIFY(!tables.first().isEmpty());

    std::unique_ptr<TestMarketplace> wrong = tlsServer(certificate);
    QVERIFY(wrong);
    useSite(*wrong);
    // the cycle starts with the account's credentials
    Session::instance()->clear();
    // The reason is Qt's own text for the error code, so the log line and the user-visible message
    // are matched against the same wording.
    const QString reason = QSslError(QSslError::SslError(error)).errorString();
    // ignoreMessage both silences this debug line and requires it: the test fails if it is never
    // printed. The site is escaped because it holds dots and colons.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^TLS error for \"" + QRegularExpression::escape(wrong->site())
                                                        + "/external/xml/\" TLS: .*" + QRegularExpression::escape(reason)));
    QCOMPARE(m_fixture->runAndWait([this] { m_core->update(); }), 1);
    // Status 2 and no authorisation mark the refused cycle, against status 0 after a good one.
    QCOMPARE(m_core->status(), 2);
    QVERIFY(!m_core->isAuthorised());
    QVERIFY2(m_core->lastErrorText().startsWith("The secure connection to the server failed: ")
                 && m_core->lastErrorText().contains(reason),
             qPrintable(m_core->lastErrorText()));
    QStringList after;
    for (const char *table : {"Projects", "ReadProjects", "Contacts", "ConOnFolder", "MessageFolder", "Country"})
        after << MarketplaceFixture::dump(table);
    // Identical dumps show that the failed cycle neither cleared nor changed any of the six
    // tables.
    QCOMPARE(after, tables);
    // the handshake failed before any request: neither the account nor the
    // service credentials reached the server
    QVERIFY(wrong->requestLog().isEmpty());
    QCOMPARE(wrong->unauthorisedRequests(), 0);

    // an image from there fails its batch cleanly
    GigCoreDownload download;
    QSignalSpy finished(&download, qOverload<>(&GigCoreDownload::finished));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^TLS error for image .*" + QRegularExpression::escape(reason)));
    download.addUrl(wrong->address() + "/images/refused_1.png");
    download.start();
    // Waits up to 20 s for the batch to end, then 100 ms more to confirm that finished is not
    // emitted a second time.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QVERIFY(wrong->imageRequests().isEmpty());
    QVERIFY(!QFileInfo::exists(GigCoreDownload::imageDirectory() + "refused_1.png"));
}

QTEST_MAIN(TestHttps)
#include "tst_https.moc"
