// The main window opened on a large store, as at a start: how long its
// construction takes, and the longest time the event loop is then kept from
// turning until the list is built and the unread counts have come, for the
// project view and after a switch to the message view (needs a display):
//   bench-startstall [projects per section]

#include "benchstore.h"
#include "mainwidget.h"
#include "setting.h"
#include "stallmeter.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// runs the event loop until the window's list is built and its counts have come
double settle(MainWidget &window, StallMeter &meter)
{
    QElapsedTimer timer;
    timer.start();
    meter.start();
    QTest::qWait(50);
    if (!QTest::qWaitFor([&window] { return !window.isBuildingList() && !window.isCounting(); }, 60000))
        std::fprintf(stderr, "the list was not built within a minute\n");
    QTest::qWait(300);
    meter.stop();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int perSection = argc > 1 ? QByteArray(argv[1]).toInt() : 3000;
    QTemporaryDir home;
    QTemporaryDir runtime;
    TestSupport::useHome(home.path(), runtime.path());
    Setting::instance();
    if (!TestSupport::createDatabaseFile(TestSupport::databasePath()))
        return 1;
    Setting::instance()->loadSettings();
    fillStore(perSection);

    StallMeter meter;
    QElapsedTimer timer;
    timer.start();
    auto *window = new MainWidget;
    window->show();
    const double constructionMs = timer.nsecsElapsed() / 1e6;
    const double projectsReadyMs = settle(*window, meter);
    const double projectsStallMs = meter.stop();

    timer.restart();
    window->changeType_topmenu(GTopMenu::PrivateMessages);
    const double switchMs = timer.nsecsElapsed() / 1e6;
    settle(*window, meter);
    const double messagesStallMs = std::max(switchMs, meter.stop());

    std::printf("%d projects a section (%d stored)\n", perSection, perSection * 4);
    std::printf("construction and show        %8.1f ms\n", constructionMs);
    std::printf("list and counts ready after  %8.1f ms, longest stall meanwhile %6.1f ms\n", projectsReadyMs,
                projectsStallMs);
    std::printf("message view: switch         %8.1f ms, longest stall with it    %6.1f ms\n", switchMs,
                messagesStallMs);
    delete window;
    return 0;
}
