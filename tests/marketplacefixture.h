#ifndef MARKETPLACEFIXTURE_H
#define MARKETPLACEFIXTURE_H

#include "testmarketplace.h"

#include <QTemporaryDir>
#include <memory>

// A configured user (data directory, database, account) and a test
// marketplace on 127.0.0.1 that the program is pointed at.
class MarketplaceFixture
{
public:
    explicit MarketplaceFixture(const MarketplaceSizes &sizes = MarketplaceSizes());
    // a few projects a section, one server folder of three contacts: what
    // the window tests need to see every kind of card
    static MarketplaceSizes smallSizes()
    {
        MarketplaceSizes sizes;
        sizes.projectsPerSection = 4;
        sizes.folders = 1;
        sizes.contactsPerFolder = 3;
        return sizes;
    }
    ~MarketplaceFixture();

    bool isReady() const { return m_ready; }
    TestMarketplace &server() { return *m_server; }

    // Runs one core operation and waits for its dataUpdate(); returns how
    // many arrived within the time limit (normally 1).
    int runAndWait(const std::function<void()> &operation, int expectedSignals = 1, int timeoutMs = 20000);

    // The whole content of a table as text, one row a line, for comparing.
    static QString dump(const QString &table, const QString &order = QStringLiteral("rowid"));
    static int count(const QString &table);
    static QString value(const QString &sql);

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    std::unique_ptr<TestMarketplace> m_server;
    bool m_ready = false;
};

#endif // MARKETPLACEFIXTURE_H
