// Full and light update cycles of the program against the test marketplace
// with realistic sizes: the time of each cycle and the peak memory.

#include "createdatabase.h"
#include "databaseconnection.h"
#include "gigcore.h"
#include "session.h"
#include "setting.h"
#include "testmarketplace.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakMemoryKiB()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double runCycle(GigCore *core)
{
    QEventLoop loop;
    QObject::connect(core, &GigCore::dataUpdate, &loop, &QEventLoop::quit);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    core->update();
    loop.exec();
    return timer.nsecsElapsed() / 1e6;
}

int count(const char *table)
{
    QSqlQuery query(QStringLiteral("select count(*) from ") + table);
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.4"));

    MarketplaceSizes sizes;
    sizes.countries = 250;
    sizes.cities = 10000;
    sizes.profGroups = 50;
    sizes.professions = 500;
    sizes.projectsPerSection = 100;
    sizes.folders = 10;
    sizes.contactsPerFolder = 50;
    sizes.newMessages = 50;
    TestMarketplace server(sizes, 3);
    server.addAccount(QStringLiteral("ivanov"), QStringLiteral("secret"));
    if (!server.listenLocal()) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    qputenv("GIGBELL_SITE", server.site().toLatin1());

    Setting::instance();
    const QString fileName = Setting::instance()->dataDirectory() + QStringLiteral("setting");
    openDefaultDatabase(fileName);
    createDatabase();
    Setting::instance()->loadSettings();
    Setting::instance()->setValue(QStringLiteral("login"), QStringLiteral("ivanov"), true);
    Setting::instance()->setValue(QStringLiteral("password"), QStringLiteral("secret"), true);

    GigCore *core = GigCore::instance();
    std::printf("sizes: %d countries, %d cities, %d groups, %d specialisations, 4 x %d projects, "
                "%d folders x %d contacts\n",
                sizes.countries, sizes.cities, sizes.profGroups, sizes.professions, sizes.projectsPerSection,
                sizes.folders, sizes.contactsPerFolder);
    std::printf("%-28s %10s %8s %10s %10s %12s\n", "cycle", "ms", "status", "projects", "contacts", "peak KiB");

    const double full = runCycle(core);
    std::printf("%-28s %10.1f %8d %10d %10d %12ld\n", "full (with authentication)", full, core->status(),
                count("Projects"), count("Contacts"), peakMemoryKiB());
    for (int i = 1; i <= 3; ++i) {
        const double light = runCycle(core);
        std::printf("%-28s %10.1f %8d %10d %10d %12ld\n", qPrintable(QStringLiteral("light %1").arg(i)), light,
                    core->status(), count("Projects"), count("Contacts"), peakMemoryKiB());
    }
    Setting::instance()->setValue(QStringLiteral("count_city"), 0, false);
    const double fullAgain = runCycle(core);
    std::printf("%-28s %10.1f %8d %10d %10d %12ld\n", "full (authorised)", fullAgain, core->status(),
                count("Projects"), count("Contacts"), peakMemoryKiB());
    std::printf("images fetched: %d\n", int(server.imageRequests().size()));
    return 0;
}
