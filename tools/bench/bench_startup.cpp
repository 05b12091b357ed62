// Start-up and idle of the program beside a bare Qt Widgets window with a
// tray icon, built as its own program (bench-bare) with the same flags:
//   bench-startup [pairs]          three starts, each measured in pairs
//   bench-startup --idle [seconds] CPU time and wake-ups in the tray (60 s)
// The three starts: the first start (no account), a configured account with
// stored data (the usual start), and the same until its first cycle has
// listed the projects. A start is timed from starting the child to its report
// that the window is exposed and the tray icon visible; the sides alternate
// within each pair, which comes first changing from pair to pair. The data
// come from the test marketplace (test-marketplace), started on 127.0.0.1.
// Figures are wall-clock: on a shared machine they wander; the ratios of
// each pair, taken in the same moment, wander less.

#include "appidentity.h"
#include "benchfigures.h"
#include "gigcore.h"
#include "gitemproject.h"
#include "mainwidget.h"
#include "multimedia.h"
#include "readyprobe.h"
#include "namedmutex.h"
#include "setting.h"
#include "singleinstance.h"
#include "startup.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

long peakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// ---- the child: the program's own start-up code -------------------------------

// kind: "first", "configured" and "show" report at the first paint (the last
// staying on screen); "cycle" once the
// first cycle is done and its list built; "idle" then hides the window to the
// tray and stays, after its news sound has played
void reportWhenReady(const QByteArray &kind)
{
    if (kind == "first" || kind == "configured" || kind == "show") {
        // the moment of the first paint, as for the bare window
        new ReadyProbe(
            [](QWidget **window, QSystemTrayIcon **tray) {
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    if (auto *main = qobject_cast<MainWidget *>(widget)) {
                        if (!main->isVisible())
                            main->show();  // the program starts in the tray: bring it up as the user would
                        *window = main;
                        *tray = main->tray();
                        return true;
                    }
                }
                return false;
            },
            [kind] {
                std::printf("ready %ld 0\n", peakRssKb());
                std::fflush(stdout);
                if (kind != "show")  // "show" stays on screen, for a look at it
                    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            });
        return;
    }
    auto *timer = new QTimer;
    auto *cycleDone = new bool(false);
    auto *soundPlayed = new bool(false);
    QObject::connect(GigCore::instance(), &GigCore::dataUpdate, [cycleDone] { *cycleDone = true; });
    QObject::connect(Multimedia::instance(), &Multimedia::played, [soundPlayed] { *soundPlayed = true; });
    QObject::connect(timer, &QTimer::timeout, [timer, kind, cycleDone, soundPlayed] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<MainWidget *>(widget);
            if (!window)
                continue;
            if (!window->isVisible())
                window->show();  // the program starts in the tray: bring it up as the user would
            QSystemTrayIcon *tray = window->tray();
            if (!window->windowHandle() || !window->windowHandle()->isExposed() || !tray || !tray->isVisible()
                || tray->geometry().isEmpty())
                return;
            const bool waitsForCycle = kind == "cycle" || kind == "idle";
            if (waitsForCycle && (!*cycleDone || window->isBuildingList()))
                return;
            if (kind == "idle") {
                // news already announced by an earlier start bring no sound:
                // the news sound is played all the same, as a cycle with news would
                if (!*soundPlayed)
                    Multimedia::instance()->play(QStringLiteral(BENCH_SOUND));
                if (Multimedia::instance()->hasOutput())
                    return;
            }
            timer->stop();
            const int cards = int(window->findChildren<GItemProject *>().size());
            std::printf("ready %ld %d\n", peakRssKb(), cards);
            std::fflush(stdout);
            if (kind == "idle")
                window->hide();
            else if (kind != "show")  // "show" stays on screen, for a look at it
                QCoreApplication::exit(0);
            return;
        }
    });
    timer->start(1);
}

int runProgram(int argc, char **argv, const QByteArray &kind)
{
    Startup::newDatabase = false;
    NamedMutex mutex(QStringLiteral("GigbellMUTEX"));
    QApplication app(argc, argv);
    SingleInstance instance;
    reportWhenReady(kind);
    return Startup::run(app, instance);
}

// a configured user; with an account, the data of one cycle stored
int prepare(bool account)
{
    Setting::instance();  // creates the data directory
    if (!TestSupport::createDatabaseFile(TestSupport::databasePath()))
        return 1;
    Setting::instance()->loadSettings();
    Setting::instance()->setValue(QStringLiteral("first_start"), false, false);
    if (!account)
        return 0;
    Setting::instance()->setValue(QStringLiteral("login"), QStringLiteral("ivanov"), true);
    Setting::instance()->setValue(QStringLiteral("password"), QStringLiteral("secret"), true);
    Setting::instance()->setValue(QStringLiteral("sound_notification"), true, false);
    // the standard sound lies beside the program, not beside the benchmark:
    // the same file, given as the user's sound
    Setting::instance()->setValue(QStringLiteral("standart_song"), false, false);
    Setting::instance()->setValue(QStringLiteral("user_song"), QStringLiteral(BENCH_SOUND), false);
    bool done = false;
    QObject::connect(GigCore::instance(), &GigCore::dataUpdate, [&done] { done = true; });
    GigCore::instance()->update();
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done && GigCore::instance()->status() == 0 ? 0 : 1;
}

// ---- the parent ---------------------------------------------------------------

// the user's home and runtime folder of the children to come: one of each a
// kind of start
void useHome(const QString &home)
{
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    static bool first = true;
    if (first) {
        // the session's sound server is found from the session's own folders
        first = false;
        TestSupport::useHome(home, runtime);
        return;
    }
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
}

struct Sample
{
    double ms = 0;
    long rssKb = 0;
    int cards = 0;
};

// starts the child and waits for its report; a child asked to stay is left running
bool measure(const QString &program, const QStringList &arguments, const QString &home, Sample *sample,
             QProcess *child)
{
    useHome(home);
    child->setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child->start(program, arguments);
    while (child->waitForReadyRead(60000)) {
        while (child->canReadLine()) {
            const QList<QByteArray> words = child->readLine().trimmed().split(' ');
            if (words.value(0) != "ready")
                continue;
            sample->ms = clock.nsecsElapsed() / 1e6;
            sample->rssKb = words.value(1).toLong();
            sample->cards = words.value(2).toInt();
            if (!arguments.contains(QStringLiteral("idle")) && !arguments.contains(QStringLiteral("--stay")))
                child->waitForFinished(5000);
            return true;
        }
    }
    child->kill();
    child->waitForFinished();
    return false;
}

bool measureOnce(const QString &program, const QStringList &arguments, const QString &home, Sample *sample)
{
    QProcess child;
    return measure(program, arguments, home, sample, &child);
}

// CPU time and context switches of each thread of a process so far
struct ThreadUse
{
    qint64 cpuNs = 0;
    long switches = 0;
    QByteArray name;
};

QHash<QString, ThreadUse> threadUse(qint64 pid)
{
    QHash<QString, ThreadUse> threads;
    const QString taskDir = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(taskDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ThreadUse &use = threads[task];
        // nanoseconds on a CPU, the first field
        QFile schedstat(taskDir + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            use.cpuNs = schedstat.readAll().split(' ').value(0).toLongLong();
        // without scheduler statistics: user and system time in clock ticks
        // (the fields after the command's parenthesis, 12th and 13th)
        QFile stat(taskDir + QLatin1Char('/') + task + QStringLiteral("/stat"));
        if (use.cpuNs == 0 && stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            use.cpuNs = (fields.value(11).toLongLong() + fields.value(12).toLongLong()) * 1000000000LL
                / sysconf(_SC_CLK_TCK);
        }
        QFile comm(taskDir + QLatin1Char('/') + task + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly))
            use.name = comm.readAll().trimmed();
        QFile status(taskDir + QLatin1Char('/') + task + QStringLiteral("/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                    use.switches += line.mid(line.indexOf(':') + 1).trimmed().toLong();
            }
        }
    }
    return threads;
}

// what the threads used between two looks: threads that came meanwhile count
// whole; what threads that ended meanwhile used is lost (their number is told)
struct ProcessUse
{
    double cpuMs = 0;
    long switches = 0;
    int threadsEnded = 0;
    int threadsStarted = 0;
    QByteArrayList ended;
};

ProcessUse usedBetween(const QHash<QString, ThreadUse> &before, const QHash<QString, ThreadUse> &after)
{
    ProcessUse use;
    for (auto thread = after.constBegin(); thread != after.constEnd(); ++thread) {
        const ThreadUse earlier = before.value(thread.key());
        if (!before.contains(thread.key()))
            ++use.threadsStarted;
        use.cpuMs += (thread.value().cpuNs - earlier.cpuNs) / 1e6;
        use.switches += thread.value().switches - earlier.switches;
    }
    for (auto thread = before.constBegin(); thread != before.constEnd(); ++thread) {
        if (!after.contains(thread.key())) {
            ++use.threadsEnded;
            use.ended << thread.value().name;
        }
    }
    return use;
}

// the test marketplace as a child; returns its site for GIGBELL_SITE
QString startMarketplace(QProcess *server)
{
    server->start(QStringLiteral(TEST_MARKETPLACE_PROGRAM),
                  {QStringLiteral("--account"), QStringLiteral("ivanov:secret")});
    if (!server->waitForReadyRead(20000))
        return QString();
    // "listening on http://127.0.0.1:<port>/"
    QString address = QString::fromUtf8(server->readLine()).trimmed().section(QLatin1Char(' '), 2);
    address.remove(QStringLiteral("http://"));
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

bool prepareHome(const QString &home, bool account)
{
    QProcess child;
    useHome(home);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--prepare"), account ? QStringLiteral("account") : QStringLiteral("none")});
    return child.waitForFinished(90000) && child.exitCode() == 0;
}

int measureStarts(int pairs, const QString &firstHome, const QString &configuredHome)
{
    struct Start
    {
        const char *name;
        const char *kind;
        QString home;
    };
    const QList<Start> starts = {{"first start (no account)", "first", firstHome},
                                 {"configured, stored data", "configured", configuredHome},
                                 {"first cycle done", "cycle", configuredHome}};
    std::printf("start-up to window exposed and tray icon visible, %d pairs each, sides alternating\n", pairs);
    std::printf("(wall-clock on this machine: a loaded machine makes both sides slower)\n");
    for (const Start &start : starts) {
        QList<double> programMs, bareMs, timeRatios, rssDifferences;
        QList<double> programRss, bareRss;
        int cards = 0;
        for (int i = 0; i < pairs; ++i) {
            Sample program, bare;
            const bool programFirst = i % 2 == 0;
            bool ok = true;
            for (int side = 0; side < 2 && ok; ++side) {
                if ((side == 0) == programFirst)
                    ok = measureOnce(QCoreApplication::applicationFilePath(),
                                     {QStringLiteral("--program"), QLatin1String(start.kind)}, start.home, &program);
                else
                    ok = measureOnce(QStringLiteral(BENCH_BARE_PROGRAM), {}, start.home, &bare);
            }
            if (!ok) {
                std::fprintf(stderr, "a child did not report (no display or tray?)\n");
                return 1;
            }
            programMs << program.ms;
            bareMs << bare.ms;
            timeRatios << program.ms / bare.ms;
            programRss << program.rssKb / 1024.0;
            bareRss << bare.rssKb / 1024.0;
            rssDifferences << (program.rssKb - bare.rssKb) / 1024.0;
            cards = program.cards;
        }
        std::printf("%s%s\n", start.name,
                    QByteArray(start.kind) == "cycle" ? qPrintable(QStringLiteral(" (%1 cards listed)").arg(cards))
                                                      : "");
        std::printf("  gigbell %8.1f ms  peak RSS %6.1f MB | bare %8.1f ms  peak RSS %6.1f MB\n", median(programMs),
                    median(programRss), median(bareMs), median(bareRss));
        std::printf("  time ratio per pair: median %.2f (min %.2f, max %.2f); RSS difference median %+.1f MB\n",
                    median(timeRatios), *std::min_element(timeRatios.begin(), timeRatios.end()),
                    *std::max_element(timeRatios.begin(), timeRatios.end()), median(rssDifferences));
    }
    return 0;
}

int measureIdle(int seconds, const QString &configuredHome)
{
    std::printf("idle in the tray for %d s after a cycle with news and its sound, beside the bare app\n", seconds);
    for (int side = 0; side < 2; ++side) {
        QProcess child;
        Sample sample;
        const bool program = side == 0;
        const bool ok = program
            ? measure(QCoreApplication::applicationFilePath(), {QStringLiteral("--program"), QStringLiteral("idle")},
                      configuredHome, &sample, &child)
            : measure(QStringLiteral(BENCH_BARE_PROGRAM), {QStringLiteral("--stay")}, configuredHome, &sample, &child);
        if (!ok) {
            std::fprintf(stderr, "a child did not report (no display, tray or sound?)\n");
            return 1;
        }
        QThread::sleep(3);  // the hide, the sound's end and what follows them settle
        const QHash<QString, ThreadUse> before = threadUse(child.processId());
        QThread::sleep(seconds);
        const ProcessUse use = usedBetween(before, threadUse(child.processId()));
        child.kill();
        child.waitForFinished();
        std::printf("  %-8s CPU %7.2f ms, context switches %5ld (%d threads, %d started, %d ended meanwhile%s%s)\n",
                    program ? "gigbell" : "bare", use.cpuMs, use.switches, int(before.size()), use.threadsStarted,
                    use.threadsEnded, use.ended.isEmpty() ? "" : ": ", use.ended.join(", ").constData());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--program")
        return runProgram(argc, argv, argc > 2 ? QByteArray(argv[2]) : QByteArray("first"));
    if (mode == "--prepare") {
        QCoreApplication app(argc, argv);
        AppIdentity::apply();
        return prepare(argc > 2 && QByteArray(argv[2]) == "account");
    }

    QCoreApplication app(argc, argv);
    const bool idle = mode == "--idle";
    const int count = QByteArray(idle ? (argc > 2 ? argv[2] : "") : argv[argc > 1 ? 1 : 0]).toInt();

    QProcess server;
    const QString site = startMarketplace(&server);
    if (site.isEmpty()) {
        std::fprintf(stderr, "the test marketplace did not start\n");
        return 1;
    }
    qputenv("GIGBELL_SITE", site.toLatin1());
    QTemporaryDir firstHome;
    QTemporaryDir configuredHome;
    if (!prepareHome(firstHome.path(), false) || !prepareHome(configuredHome.path(), true)) {
        std::fprintf(stderr, "cannot prepare the user's data\n");
        return 1;
    }
    const int result = idle ? measureIdle(count > 0 ? count : 60, configuredHome.path())
                            : measureStarts(count > 0 ? count : 15, firstHome.path(), configuredHome.path());
    server.kill();
    server.waitForFinished();
    return result;
}
