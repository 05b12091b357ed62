// Many update cycles of the real main window against a bundled test
// marketplace that has news at every cycle, with update requests arriving
// while each cycle runs (the window's update and the core's own). Prints,
// per cycle, the resident memory, the open file descriptors, the threads and
// the size of the database with its log, and at the end how far the memory
// of the last 100 cycles spreads:
//   bench-soak [cycles] [pause between cycles in ms] [static]
// "static" leaves out the news: the same data at every cycle. With
// GIGBELL_SOAK_NO_CLEANUP set the program ends without destroying anything,
// so that a heap profiler lists what the cycles left allocated.
// Needs a display (a tray host is not needed).

#include "gigcore.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "setting.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

// a line of /proc/self/status, in its own unit (kB for the sizes)
long statusValue(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int openFileDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size());
}

// what the program holds on the heap, as against what the process keeps of it
long heapInUseKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

qint64 databaseBytes()
{
    const QString file = TestSupport::databasePath();
    return QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const int pause = argc > 2 ? std::max(0, atoi(argv[2])) : 0;
    const bool news = !(argc > 3 && qstrcmp(argv[3], "static") == 0);

    MarketplaceSizes sizes;
    sizes.projectsPerSection = 60;
    sizes.folders = 3;
    sizes.contactsPerFolder = 10;
    sizes.listingLength = 60;   // old projects drop off as new ones come
    MarketplaceFixture fixture(sizes);
    if (!fixture.isReady())
        return 1;
    TestMarketplace &server = fixture.server();
    // slow enough that requests can arrive while a reply is on its way
    server.setDelay(40);
    Setting::instance()->setValue(QStringLiteral("sound_notification"), false, false);
    Setting::instance()->setValue(QStringLiteral("pop_window"), true, false);
    Setting::instance()->setValue(QStringLiteral("popup_dasable_notification"), true, false);

    MainWidget window;
    window.show();
    GigCore *core = GigCore::instance();
    {
        QSignalSpy first(core, &GigCore::dataUpdate);
        if (!first.wait(60000) && first.isEmpty()) {
            std::fprintf(stderr, "the first update cycle did not end\n");
            return 1;
        }
    }
    while (window.isBuildingList())
        QTest::qWait(10);

    // asked: update requests made while the cycle ran; ends: dataUpdate()s the cycle gave (1: none overlapped)
    std::printf("%6s %9s %9s %5s %7s %10s %6s %5s %4s\n", "cycle", "RSS kB", "heap kB", "fds", "threads", "db bytes",
                "status", "asked", "ends");
    QList<long> rss;
    QRandomGenerator random(19);
    int failed = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        // news: a project in every section and a message, as a busy day brings
        if (news) {
            server.addProject(1);
            server.addProject(2);
            server.addProject(4);
        }
        if (news && cycle % 2 == 0)
            server.addMessage(server.data().contacts.first().uid, QStringLiteral("Сообщение %1").arg(cycle));

        QSignalSpy ended(core, &GigCore::dataUpdate);
        QMetaObject::invokeMethod(&window, "updateMainTimer");
        // clicks while the cycle runs: the window's update and the core's own
        int asked = 0;
        for (int click = 0; click < 3 && core->isRunning(); ++click) {
            QTest::qWait(int(random.bounded(20, 90)));
            QMetaObject::invokeMethod(&window, "updateMainTimer");
            core->update();
            ++asked;
        }
        if (ended.isEmpty() && !ended.wait(60000)) {
            std::fprintf(stderr, "cycle %d did not end\n", cycle);
            return 1;
        }
        // the list the window rebuilds after the cycle, and anything queued behind it
        while (window.isBuildingList() || core->isRunning())
            QTest::qWait(5);
        QTest::qWait(pause > 0 ? pause : 20);
        if (core->status() != 0)
            ++failed;

        const long kB = statusValue("VmRSS");
        rss << kB;
        std::printf("%6d %9ld %9ld %5d %7ld %10lld %6d %5d %4lld\n", cycle, kB, heapInUseKiB(), openFileDescriptors(),
                    statusValue("Threads"), databaseBytes(), core->status(), asked, qlonglong(ended.size()));
        std::fflush(stdout);
    }

    const QList<long> last = rss.mid(std::max(0, int(rss.size()) - 100));
    const auto [low, high] = std::minmax_element(last.begin(), last.end());
    std::printf("\n%d cycles, %d failed; RSS of the last %lld cycles: %ld .. %ld kB, spread %ld kB "
                "(first cycle %ld kB)\n",
                cycles, failed, qlonglong(last.size()), *low, *high, *high - *low, rss.first());
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("GIGBELL_SOAK_NO_CLEANUP"))
        std::_Exit(failed == 0 ? 0 : 2);
    return failed == 0 ? 0 : 2;
}
