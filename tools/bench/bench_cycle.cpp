// Full and light update cycles of the program against the test marketplace
// with realistic sizes: the time of each cycle, the peak memory, the longest
// settings write the GUI thread made meanwhile, and the size of the database
// and its log over many cycles in which new projects push old ones off the
// listings.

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
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

// ru_maxrss is the process's highest resident set size so far, in kilobytes on Linux, so it never
// drops and every report shows the peak since start-up rather than the memory of that one cycle.
long peakMemoryKiB()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The figures of one cycle: its wall time, the slowest single setting write the GUI-thread timer
// made during it, and how many writes it made.
struct CycleFigures
{
    double ms = 0;
    double longestSettingWriteMs = 0;
    int settingWrites = 0;
};

// One cycle, while the GUI thread writes a setting every 10 ms, as the
// window does when the user moves a pop-up or changes an option.
CycleFigures runCycle(GigCore *core)
{
    CycleFigures figures;
    // The loop runs until the core emits dataUpdate at the end of a cycle, or until 300000 ms
    // (five minutes) pass, so a cycle that never signals reports about 300000 ms instead of
    // hanging the benchmark.
    QEventLoop loop;
    QObject::connect(core, &GigCore::dataUpdate, &loop, &QEventLoop::quit);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    QTimer writer;
    int position = 0;
    // The timer fires on the thread that runs loop.exec(), so each write is timed as the GUI
    // thread would feel it while the core works; the value changes each time (1, 2, … 999, 0).
    QObject::connect(&writer, &QTimer::timeout, [&] {
        QElapsedTimer write;
        write.start();
        Setting::instance()->setValue(QStringLiteral("last_x_prj"), ++position % 1000, false);
        figures.longestSettingWriteMs = qMax(figures.longestSettingWriteMs, write.nsecsElapsed() / 1e6);
        ++figures.settingWrites;
    });
    writer.start(10);
    QElapsedTimer timer;
    timer.start();
    // The clock starts just before update() and stops when the loop ends, so the figure covers the
    // whole cycle.
    core->update();
    loop.exec();
    figures.ms = timer.nsecsElapsed() / 1e6;
    return figures;
}

double fileKiB(const QString &fileName)
{
    // A missing file, such as a -wal log that does not exist, gives a size of 0.
    return QFileInfo(fileName).size() / 1024.0;
}

int count(const char *table)
{
    QSqlQuery query(QStringLiteral("select count(*) from ") + table);
    // A failed query counts as 0 rows.
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Forcing the offscreen platform lets the run work without a display; HOME is pointed at a
    // temporary directory before the application starts, so files kept under it are removed when
    // home goes out of scope.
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
    sizes.listingLength = 100;
    TestMarketplace server(sizes, 3);
    server.addAccount(QStringLiteral("ivanov"), QStringLiteral("secret"));
    if (!server.listenLocal()) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    // The site is only known once the server listens, so it is exported after listenLocal
    // succeeds.
    qputenv("GIGBELL_SITE", server.site().toLatin1());

    Setting::instance();
    const QString fileName = Setting::instance()->dataDirectory() + QStringLiteral("setting");
    // The database is opened and its tables created before loadSettings, and the login and
    // password are stored only after that.
    openDefaultDatabase(fileName);
    createDatabase();
    Setting::instance()->loadSettings();
    Setting::instance()->setValue(QStringLiteral("login"), QStringLiteral("ivanov"), true);
    Setting::instance()->setValue(QStringLiteral("password"), QStringLiteral("secret"), true);

    GigCore *core = GigCore::instance();
    std::printf("sizes: %d countries, %d cities, %d groups, %d specialisations, 4 x %d projects (listings of %d), "
                "%d folders x %d contacts\n",
                sizes.countries, sizes.cities, sizes.profGroups, sizes.professions, sizes.projectsPerSection,
                sizes.listingLength, sizes.folders, sizes.contactsPerFolder);
    std::printf("%-28s %10s %8s %10s %10s %12s %14s\n", "cycle", "ms", "status", "projects", "contacts", "peak KiB",
                "GUI write ms");
    // Each row counts the tables again after the cycle, so it shows what the cycle left behind.
    auto report = [&](const char *name, const CycleFigures &f) {
        std::printf("%-28s %10.1f %8d %10d %10d %12ld %14.1f\n", name, f.ms, core->status(), count("Projects"),
                    count("Contacts"), peakMemoryKiB(), f.longestSettingWriteMs);
        std::fflush(stdout);
    };

    report("full (with authentication)", runCycle(core));
    for (int i = 1; i <= 3; ++i)
        report(qPrintable(QStringLiteral("light %1").arg(i)), runCycle(core));
    Setting::instance()->setValue(QStringLiteral("count_city"), 0, false);
    report("full (authorised)", runCycle(core));
    std::printf("images fetched: %d\n", int(server.imageRequests().size()));

    // news between cycles: old projects drop off the listings
    std::printf("\n%-8s %10s %12s %12s %10s %10s %14s\n", "cycles", "projects", "read marks", "attachments",
                "db KiB", "log KiB", "GUI write ms");
    double longestWrite = 0;
    // Each of the 50 cycles adds 20 projects to each of sections 1, 2 and 4 (60 in all) and one
    // message to the first contact, 3000 projects overall against listings of 100.
    for (int cycle = 1; cycle <= 50; ++cycle) {
        for (int n = 0; n < 20; ++n) {
            for (int section : {1, 2, 4})
                server.addProject(section);
        }
        server.addMessage(server.data().contacts.firstKey(), QStringLiteral("one more"));
        const CycleFigures figures = runCycle(core);
        // longestWrite is the maximum over all cycles so far, not just the row's cycle.
        longestWrite = qMax(longestWrite, figures.longestSettingWriteMs);
        // A failed cycle is reported and the run goes on.
        if (core->status() != 0)
            std::fprintf(stderr, "cycle %d failed\n", cycle);
        // Rows are printed for cycles 1, 10, 20, 30, 40 and 50.
        if (cycle == 1 || cycle % 10 == 0) {
            std::printf("%-8d %10d %12d %12d %10.0f %10.0f %14.1f\n", cycle, count("Projects"), count("ReadProjects"),
                        count("Attach"), fileKiB(fileName), fileKiB(fileName + QStringLiteral("-wal")), longestWrite);
            std::fflush(stdout);
        }
    }
    return 0;
}
