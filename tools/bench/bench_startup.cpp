// Start-up of the program beside a bare Qt Widgets window with a tray icon,
// both built with the same flags and measured in the same run:
//   bench-startup [runs]
// For each run a child process is started; it reports when its main window is
// on screen and its tray icon is visible, and its peak resident size. The
// figure is the wall time from starting the child to that report.

#include "benchfigures.h"
#include "mainwidget.h"
#include "namedmutex.h"
#include "setting.h"
#include "singleinstance.h"
#include "startup.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Watches for a shown window of the class and a visible tray icon, then
// reports and ends the process.
void reportWhenReady(const char *windowClass)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, windowClass] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->inherits(windowClass))
                continue;
            if (!widget->isVisible())
                widget->show();  // the program starts in the tray: bring it up as the user would
            QSystemTrayIcon *tray = widget->findChild<QSystemTrayIcon *>();
            if (widget->windowHandle() && widget->windowHandle()->isExposed() && tray && tray->isVisible()
                && !tray->geometry().isEmpty()) {
                timer->stop();
                std::printf("ready %ld\n", peakRssKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }
        }
    });
    timer->start(1);
}

int runProgram(int argc, char **argv)
{
    Startup::newDatabase = false;
    NamedMutex mutex(QStringLiteral("GigbellMUTEX"));
    QApplication app(argc, argv);
    SingleInstance instance;
    reportWhenReady("MainWidget");
    return Startup::run(app, instance);
}

int runBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    // the least a real window has: a title and a line of text
    QWidget window;
    window.setObjectName(QStringLiteral("BareWindow"));
    window.setWindowTitle(QStringLiteral("Gigbell"));
    window.resize(625, 500);
    QLabel label(QStringLiteral("Gigbell"), &window);
    QSystemTrayIcon tray(&window);
    QPixmap icon(22, 22);
    icon.fill(Qt::darkGreen);
    tray.setIcon(QIcon(icon));
    tray.show();
    window.show();
    reportWhenReady("QWidget");
    return app.exec();
}

int prepare()
{
    // a configured user without an account: no cycle runs while measuring
    Setting::instance();  // creates the data directory
    if (!TestSupport::createDatabaseFile(TestSupport::databasePath()))
        return 1;
    Setting::instance()->loadSettings();
    Setting::instance()->setValue(QStringLiteral("first_start"), false, false);
    return 0;
}

struct Sample
{
    double ms = 0;
    long rssKb = 0;
};

bool measure(const QString &mode, Sample *sample)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    while (child.waitForReadyRead(20000)) {
        const QByteArray line = child.readLine();
        if (line.startsWith("ready ")) {
            sample->ms = clock.nsecsElapsed() / 1e6;
            sample->rssKb = line.mid(6).trimmed().toLong();
            child.waitForFinished(5000);
            return true;
        }
    }
    child.kill();
    child.waitForFinished();
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--program")
        return runProgram(argc, argv);
    if (mode == "--bare")
        return runBare(argc, argv);
    if (mode == "--prepare") {
        QCoreApplication app(argc, argv);
        return prepare();
    }

    QCoreApplication app(argc, argv);
    const int runs = mode.toInt() > 0 ? mode.toInt() : 15;
    QTemporaryDir home;
    QTemporaryDir runtime;
    TestSupport::useHome(home.path(), runtime.path());
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--prepare")}) != 0) {
        std::fprintf(stderr, "cannot prepare the user's data\n");
        return 1;
    }

    QList<double> programMs, bareMs;
    long programRss = 0, bareRss = 0;
    // alternate, so that both meet the same machine
    for (int i = 0; i < runs; ++i) {
        Sample program, bare;
        if (!measure(QStringLiteral("--program"), &program) || !measure(QStringLiteral("--bare"), &bare)) {
            std::fprintf(stderr, "a child did not report (no display or tray?)\n");
            return 1;
        }
        programMs << program.ms;
        bareMs << bare.ms;
        programRss = std::max(programRss, program.rssKb);
        bareRss = std::max(bareRss, bare.rssKb);
    }
    const double p = median(programMs), b = median(bareMs);
    std::printf("start-up to window shown and tray icon visible, median of %d runs\n", runs);
    std::printf("  %-22s %8.1f ms   peak RSS %7.1f MB\n", "gigbell", p, programRss / 1024.0);
    std::printf("  %-22s %8.1f ms   peak RSS %7.1f MB\n", "bare window + tray", b, bareRss / 1024.0);
    std::printf("  time ratio %.2f (target <= 1.30), RSS difference %.1f MB (target <= 20)\n", p / b,
                (programRss - bareRss) / 1024.0);
    return 0;
}
