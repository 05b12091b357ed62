/*
 * Builds a throwaway user for tests that talk to a local test marketplace: a temporary HOME and
 * runtime directory, a fresh settings database holding a login and password, and a server that
 * knows the same account. The constructor stops at the first step that fails and leaves isReady()
 * false, so a test must check it before going on. runAndWait counts the core's dataUpdate signals
 * around one operation, and dump, count and value read the default database connection.
 */
#include "marketplacefixture.h"

#include "gigcore.h"
#include "setting.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

MarketplaceFixture::MarketplaceFixture(const MarketplaceSizes &sizes)
    : m_server(std::make_unique<TestMarketplace>(sizes, 7))
{
    // HOME has to be moved before the settings instance below is first created.
    TestSupport::useHome(m_home.path(), m_runtime.path());
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.4"));
    Setting::instance();
    if (!TestSupport::createDatabaseFile(TestSupport::databasePath()))
        return;
    Setting::instance()->loadSettings();
    // The server gets the same pair, so a login against it succeeds.
    Setting::instance()->setValue(QStringLiteral("login"), QStringLiteral("ivanov"), true);
    Setting::instance()->setValue(QStringLiteral("password"), QStringLiteral("secret"), true);
    m_server->addAccount(QStringLiteral("ivanov"), QStringLiteral("secret"));
    if (!m_server->listenLocal())
        return;
    // Set only once the server listens, so a ready fixture always has the address exported.
    qputenv("GIGBELL_SITE", m_server->site().toLatin1());
    m_ready = true;
}

MarketplaceFixture::~MarketplaceFixture() = default;

int MarketplaceFixture::runAndWait(const std::function<void()> &operation, int expectedSignals, int timeoutMs)
{
    QSignalSpy spy(GigCore::instance(), &GigCore::dataUpdate);
    operation();
    QElapsedTimer timer;
    timer.start();
    // Polls in 20 ms steps so queued signals get delivered; with the defaults the loop ends at the
    // first signal or after 20000 ms.
    while (spy.count() < expectedSignals && timer.elapsed() < timeoutMs)
        QTest::qWait(20);
    // anything that still arrives shortly after would be a second signal
    QTest::qWait(100);
    return int(spy.count());
}

QString MarketplaceFixture::dump(const QString &table, const QString &order)
{
    return TestSupport::selectAll(QStringLiteral("select * from ") + table + QStringLiteral(" order by ") + order);
}

int MarketplaceFixture::count(const QString &table)
{
    return value(QStringLiteral("select count(*) from ") + table).toInt();
}

QString MarketplaceFixture::value(const QString &sql)
{
    QSqlQuery query(sql);
    // No row gives an empty string, which count() turns into 0.
    return query.next() ? query.value(0).toString() : QString();
}
