// The built program driven from outside as a user drives it: the test
// marketplace and gigbell run as separate processes on the current display,
// xdotool moves the pointer, clicks and types at screen positions taken from
// the windows' geometry, and the test looks at what the user would see (the
// screen, the sound card's output) and afterwards at the database and the
// marketplace's request log.

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <csignal>
#include <sys/prctl.h>

namespace {

struct Window
{
    qulonglong id = 0;
    QRect geometry;
};

// the fixed forms: positions of what the user clicks, from the window's top-left
// the settings dialog: 528 wide, at least 440 tall (it grows for its longer
// texts); Save sits at its bottom right
const int settingsWidth = 528;
const int settingsLeastHeight = 440;
const QPoint loginField(193, 38);
const QPoint passwordField(331, 38);
const QPoint verifyButton(451, 38);
const QRect saveButtonFromBottom(421, -36, 94, 25);
const QSize popupSize(320, 129);
const QPoint popupTitle(60, 17);
const QPoint popupClose(306, 17);
const QPoint projectsTab(78, 66);
const QPoint messagesTab(204, 66);
const QPoint backButton(296, 111);
// the back button shares its row with the search field
const QRect backArrowArea(182, 102, 26, 18);

bool isSettingsDialog(const QRect &geometry)
{
    return geometry.width() == settingsWidth && geometry.height() >= settingsLeastHeight;
}

// where Save is on the screen
QRect saveButtonOf(const QRect &dialog)
{
    return saveButtonFromBottom.translated(dialog.bottomLeft() + QPoint(0, 1));
}

bool isGreen(QRgb c)
{
    return qGreen(c) - qRed(c) > 40 && qGreen(c) - qBlue(c) > 40;
}

bool isRed(QRgb c)
{
    return qRed(c) - qGreen(c) > 50 && qRed(c) - qBlue(c) > 50;
}

// the white and pale yellow of the cards (the list's own background is grey)
bool isCard(QRgb c)
{
    return qRed(c) >= 248 && qGreen(c) >= 236;
}

double share(const QImage &image, const QRect &rect, const std::function<bool(QRgb)> &test)
{
    const QRect area = rect & image.rect();
    if (area.isEmpty())
        return 0;
    int hits = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            hits += test(image.pixel(x, y)) ? 1 : 0;
    }
    return double(hits) / (area.width() * area.height());
}

// a window on screen shows something: many colours, none of them covering nearly all of it
bool showsSomething(const QImage &image, const QRect &rect)
{
    const QRect area = rect & image.rect();
    if (area.width() < 10 || area.height() < 10)
        return false;
    QHash<QRgb, int> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++colours[image.pixel(x, y) & 0xf0f0f0];
    }
    int most = 0;
    for (int n : colours)
        most = qMax(most, n);
    return colours.size() >= 8 && most < 0.9 * area.width() * area.height();
}

// Tells when a part of the screen has stopped changing: the same picture
// three polls in a row (a list being built changes from poll to poll).
class Settle
{
public:
    bool still(const QImage &shot, const QRect &rect)
    {
        const QImage part = shot.copy(rect);
        m_same = part == m_last ? m_same + 1 : 0;
        m_last = part;
        return m_same >= 2;
    }

private:
    QImage m_last;
    int m_same = 0;
};

// a child started this way dies with the test, even when the test itself
// dies (the display going away aborts it before any clean-up)
void diesWithTest(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

public:
    explicit TestEndToEnd(bool haveDisplay) : m_haveDisplay(haveDisplay) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newsFromFirstStartToExit();
    void serverDownThenBack();
    void newsAsDesktopNotifications();

private:
    // processes
    bool startMarketplace(quint16 port);
    void stopMarketplace();
    void startGigbell(const QString &logName = QStringLiteral("gigbell"));
    bool startNotificationServer(QString *why);
    QString onPrivateBus(const QStringList &arguments, bool *ok = nullptr);
    QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr);

    // the desktop
    QList<Window> windows();
    Window mainWindow();
    QList<Window> popups();
    void click(const QPoint &screenPoint, int button = 1);
    void type(const QString &text);
    QImage screen();
    QString keep(const QImage &shot, const QString &name);
    QString statusColour(const QImage &shot, const Window &main);
    QPoint updateIcon(const QImage &shot, const Window &main);
    QRect listArea(const Window &main) const;

    // steps shared by the scenarios
    bool waitForSettledList(const Window &main, const QString &colour, QImage *shot);
    bool waitForWindow(const std::function<bool(const Window &)> &pick, Window *found, QImage *shot, int timeoutMs);
    void firstStartWithDemoAccount();
    void waitForConnectedList(const QString &shotName);
    void connectedAfterFirstStart(const QString &shot);
    void closePopups(int expected);
    void startSoundCapture();
    int soundPeak(int lastBytes = -1);
    void waitForQuiet();

    // what stays behind
    QStringList requests();
    QVariant dbValue(const QString &sql);

    bool m_haveDisplay;
    QString m_artifacts;
    QString m_prefix;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_runtime;
    QProcess m_marketplace;
    QProcess m_gigbell;
    QProcess m_recorder;
    QProcess m_bus;
    QProcess m_dunst;
    QString m_busAddress;
    QByteArray m_recorded;
    quint16 m_port = 0;
    QString m_requestLog;
};

void TestEndToEnd::initTestCase()
{
    if (!m_haveDisplay)
        QSKIP("DISPLAY is not set: this test drives the program on a running X display with a tray and a "
              "sound server (scripts/test.sh provides them)");
    for (const char *tool : {"xdotool", "pactl", "parec"}) {
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps.sh").arg(tool)));
    }
    bool soundServer = false;
    run(QStringLiteral("pactl"), {QStringLiteral("info")}, &soundServer);
    QVERIFY2(soundServer, "no sound server on this session (scripts/session-services.sh start_sound)");
    QVERIFY2(QFile::exists(QStringLiteral(GIGBELL_EXECUTABLE)), GIGBELL_EXECUTABLE);
    QVERIFY2(QFile::exists(QStringLiteral(MARKETPLACE_EXECUTABLE)), MARKETPLACE_EXECUTABLE);

    for (QProcess *process : {&m_gigbell, &m_recorder, &m_marketplace, &m_bus, &m_dunst})
        diesWithTest(*process);
    m_artifacts = QStringLiteral(E2E_ARTIFACTS);
    QDir(m_artifacts).removeRecursively();
    QVERIFY(QDir().mkpath(m_artifacts));
    qInfo("screenshots and logs go to %s", qPrintable(m_artifacts));
}

void TestEndToEnd::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_runtime->isValid());
    m_prefix = QString::fromLatin1(QTest::currentTestFunction());
    m_requestLog = m_artifacts + QLatin1Char('/') + m_prefix + QLatin1String("-requests.log");
    m_recorded.clear();
    m_busAddress.clear();
}

// every process this test started ends here, whatever way the test went
void TestEndToEnd::cleanup()
{
    for (QProcess *process : {&m_gigbell, &m_recorder, &m_marketplace, &m_dunst, &m_bus}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

// ---- processes ------------------------------------------------------------

bool TestEndToEnd::startMarketplace(quint16 port)
{
    // a port just given up may still be held for a moment: try again, bounded
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        m_marketplace.setProcessChannelMode(QProcess::SeparateChannels);
        m_marketplace.start(QStringLiteral(MARKETPLACE_EXECUTABLE),
                            {QStringLiteral("--port"), QString::number(port), QStringLiteral("--new-every"),
                             QStringLiteral("2"), QStringLiteral("--log"), m_requestLog});
        if (!m_marketplace.waitForStarted(5000))
            return false;
        const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
        QByteArray out;
        while (m_marketplace.state() == QProcess::Running && !deadline.hasExpired()) {
            m_marketplace.waitForReadyRead(200);
            out += m_marketplace.readAllStandardOutput();
            const QRegularExpressionMatch match = listening.match(QString::fromLatin1(out));
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                return true;
            }
        }
        m_marketplace.waitForFinished(1000);
        QTest::qWait(250);
    }
    return false;
}

void TestEndToEnd::stopMarketplace()
{
    m_marketplace.terminate();
    if (!m_marketplace.waitForFinished(5000)) {
        m_marketplace.kill();
        m_marketplace.waitForFinished(5000);
    }
}

void TestEndToEnd::startGigbell(const QString &logName)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // the session's sound server stays reachable under the fresh runtime directory
    const QString socket = env.value(QStringLiteral("XDG_RUNTIME_DIR")) + QLatin1String("/pulse/native");
    if (!env.contains(QStringLiteral("PULSE_SERVER")) && QFile::exists(socket))
        env.insert(QStringLiteral("PULSE_SERVER"), QLatin1String("unix:") + socket);
    const QString cookie = QDir::homePath() + QLatin1String("/.config/pulse/cookie");
    if (!env.contains(QStringLiteral("PULSE_COOKIE")) && QFile::exists(cookie))
        env.insert(QStringLiteral("PULSE_COOKIE"), cookie);
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->path() + QLatin1String("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home->path() + QLatin1String("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    env.insert(QStringLiteral("GIGBELL_SITE"), QStringLiteral("127.0.0.1:%1").arg(m_port));
    // test passwords stay out of the desktop's keyring
    env.insert(QStringLiteral("GIGBELL_KEYRING"), QStringLiteral("off"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!m_busAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    m_gigbell.setProcessEnvironment(env);
    m_gigbell.setProcessChannelMode(QProcess::MergedChannels);
    m_gigbell.setStandardOutputFile(m_artifacts + QLatin1Char('/') + m_prefix + QLatin1Char('-') + logName
                                  + QLatin1String(".log"));
    m_gigbell.start(QStringLiteral(GIGBELL_EXECUTABLE), QStringList());
    QVERIFY2(m_gigbell.waitForStarted(10000), qPrintable(m_gigbell.errorString()));
}

// A session bus of the test's own with dunst as its notification server;
// a click on a bubble runs its default action, as on GNOME and Plasma.
bool TestEndToEnd::startNotificationServer(QString *why)
{
    for (const char *tool : {"dbus-daemon", "dunst", "dunstctl"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            *why = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
            return false;
        }
    }
    m_bus.setProcessChannelMode(QProcess::SeparateChannels);
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=" PRIVATE_BUS_CONF),
                                                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QByteArray out;
    const bool busUp = m_bus.waitForStarted(5000) && QTest::qWaitFor([&] {
        m_bus.waitForReadyRead(100);
        out += m_bus.readAllStandardOutput();
        return out.contains('\n') || m_bus.state() != QProcess::Running;
    }, 10000) && m_bus.state() == QProcess::Running;
    if (!busUp) {
        *why = QStringLiteral("dbus-daemon did not start: %1").arg(QString::fromLocal8Bit(m_bus.readAllStandardError()));
        return false;
    }
    m_busAddress = QString::fromLatin1(out).trimmed();

    const QString config = m_home->path() + QLatin1String("/dunstrc");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("cannot write %1").arg(config);
        return false;
    }
    file.write("[global]\n"
               "    origin = top-right\n"
               "    offset = 10x40\n"
               "    width = 360\n"
               "    font = DejaVu Sans 10\n"
               "    frame_width = 1\n"
               "    mouse_left_click = do_action, close_current\n"
               "    mouse_right_click = close_all\n");
    file.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    m_dunst.setProcessEnvironment(env);
    m_dunst.setProcessChannelMode(QProcess::MergedChannels);
    m_dunst.setStandardOutputFile(m_artifacts + QLatin1Char('/') + m_prefix + QLatin1String("-dunst.log"));
    m_dunst.start(QStringLiteral("dunst"), {QStringLiteral("-config"), config});
    // dunst answers once it owns the notification service
    bool answers = false;
    const bool dunstUp = m_dunst.waitForStarted(5000) && QTest::qWaitFor([&] {
        onPrivateBus({QStringLiteral("count")}, &answers);
        return answers || m_dunst.state() != QProcess::Running;
    }, 10000) && answers;
    if (!dunstUp) {
        *why = QStringLiteral("dunst did not start (see %1-dunst.log)").arg(m_prefix);
        return false;
    }
    return true;
}

// dunstctl on the test's own bus
QString TestEndToEnd::onPrivateBus(const QStringList &arguments, bool *ok)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("dunstctl"), arguments);
    const bool finished = process.waitForStarted(5000) && process.waitForFinished(10000);
    if (!finished)
        process.kill();
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString TestEndToEnd::run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForStarted(5000) && process.waitForFinished(10000);
    if (!finished)
        process.kill();
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// ---- the desktop ----------------------------------------------------------

// the program's windows that are on screen now
QList<Window> TestEndToEnd::windows()
{
    QList<Window> found;
    if (m_gigbell.state() != QProcess::Running)
        return found;
    const QString ids = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--pid"), QString::number(m_gigbell.processId())});
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const QString shell = run(QStringLiteral("xdotool"),
                                  {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id.trimmed()}, &ok);
        if (!ok)
            continue;  // gone meanwhile
        QHash<QString, int> values;
        for (const QString &line : shell.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const int eq = int(line.indexOf(QLatin1Char('=')));
            if (eq > 0)
                values.insert(line.left(eq), line.mid(eq + 1).toInt());
        }
        found << Window{id.trimmed().toULongLong(),
                        QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"))};
    }
    return found;
}

Window TestEndToEnd::mainWindow()
{
    for (const Window &window : windows()) {
        if (window.geometry.width() >= 600 && window.geometry.height() >= 400)
            return window;
    }
    return Window();
}

// the pop-ups on screen, lowest first (the project pop-up sits below the message pop-up)
QList<Window> TestEndToEnd::popups()
{
    QList<Window> found;
    for (const Window &window : windows()) {
        if (window.geometry.size() == popupSize)
            found << window;
    }
    std::sort(found.begin(), found.end(),
              [](const Window &a, const Window &b) { return a.geometry.y() > b.geometry.y(); });
    return found;
}

void TestEndToEnd::click(const QPoint &screenPoint, int button)
{
    bool ok = false;
    // "mousemove --sync" waits for the pointer to move: to the point it is
    // on already it would wait for ever (a second click at the same place)
    if (QCursor::pos() == screenPoint) {
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QString::number(screenPoint.x() + 3), QString::number(screenPoint.y() + 3)},
            &ok);
        QVERIFY2(ok, "xdotool could not move the pointer");
    }
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                    QString::number(screenPoint.x()), QString::number(screenPoint.y()),
                                    QStringLiteral("click"), QString::number(button)}, &ok);
    QVERIFY2(ok, "xdotool could not click");
}

void TestEndToEnd::type(const QString &text)
{
    bool ok = false;
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}, &ok);
    QVERIFY2(ok, "xdotool could not type");
}

QImage TestEndToEnd::screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QString TestEndToEnd::keep(const QImage &shot, const QString &name)
{
    const QString path = m_artifacts + QLatin1Char('/') + m_prefix + QLatin1Char('-') + name + QLatin1String(".png");
    if (shot.save(path))
        qInfo("screenshot: %s", qPrintable(path));
    return path;
}

// the connection indicator's dot sits at the left end of the status bar
QString TestEndToEnd::statusColour(const QImage &shot, const Window &main)
{
    const QRect g = main.geometry;
    const QRect dot(g.left() + 2, g.bottom() - 22, 24, 20);
    if (share(shot, dot, isRed) > 0.1)
        return QStringLiteral("red");
    if (share(shot, dot, isGreen) > 0.1)
        return QStringLiteral("green");
    return QStringLiteral("other");
}

// the green update icon follows the indicator's text, whose width depends on the state
QPoint TestEndToEnd::updateIcon(const QImage &shot, const Window &main)
{
    const QRect bar(main.geometry.left() + 30, main.geometry.bottom() - 24, 370, 24);
    int first = -1;
    for (int x = bar.left(); x <= bar.right() && first < 0; ++x) {
        for (int y = bar.top(); y <= bar.bottom() && first < 0; ++y)
            first = isGreen(shot.pixel(x, y)) ? x : -1;
    }
    if (first < 0)
        return QPoint();
    // the icon's extent: its green pixels within an icon's width of the first
    QRect icon;
    for (int x = first; x < first + 24; ++x) {
        for (int y = bar.top(); y <= bar.bottom(); ++y) {
            if (isGreen(shot.pixel(x, y)))
                icon |= QRect(x, y, 1, 1);
        }
    }
    return icon.center();
}

// the list beside the left menu, above the status bar, clear of the pop-ups' corner
QRect TestEndToEnd::listArea(const Window &main) const
{
    const QRect g = main.geometry;
    return QRect(g.left() + 190, g.top() + 130, 440, g.height() - 180);
}

// ---- steps ----------------------------------------------------------------

// Waits until the indicator shows the colour over a list of cards that has
// stopped changing; the last look at the screen is left in shot.
bool TestEndToEnd::waitForSettledList(const Window &main, const QString &colour, QImage *shot)
{
    Settle settle;
    return QTest::qWaitFor([&] {
        *shot = screen();
        return statusColour(*shot, main) == colour && share(*shot, listArea(main), isCard) > 0.3
            && settle.still(*shot, main.geometry);
    }, 30000);
}

// Waits until a window the caller picks is on screen and painted; the last
// look at the screen is left in shot.
bool TestEndToEnd::waitForWindow(const std::function<bool(const Window &)> &pick, Window *found, QImage *shot,
                                 int timeoutMs)
{
    return QTest::qWaitFor([&] {
        for (const Window &window : windows()) {
            if (pick(window))
                *found = window;
        }
        *shot = screen();
        return found->id != 0 && showsSomething(*shot, found->geometry);
    }, timeoutMs);
}

void TestEndToEnd::firstStartWithDemoAccount()
{
    // with no login stored the settings dialog comes first, alone
    Window dialog;
    QImage shot;
    const bool shown = waitForWindow([](const Window &window) { return isSettingsDialog(window.geometry); },
                                     &dialog, &shot, 20000);
    keep(shot, QStringLiteral("1-settings"));
    QVERIFY2(shown, "the settings dialog did not come up at the first start");
    const QPoint at = dialog.geometry.topLeft();
    QVERIFY2(share(shot, saveButtonOf(dialog.geometry), isGreen) < 0.2, "Save is enabled before the account was checked");

    click(at + loginField);
    type(QStringLiteral("demo"));
    click(at + passwordField);
    type(QStringLiteral("demo"));
    click(at + verifyButton);
    // the server accepted the account: Save turns green
    QVERIFY2(QTest::qWaitFor([&] { return share(screen(), saveButtonOf(dialog.geometry), isGreen) > 0.3; }, 20000),
             "Save did not become enabled after Verify");
    keep(screen(), QStringLiteral("2-settings-verified"));
    click(saveButtonOf(dialog.geometry).center());
    QVERIFY2(QTest::qWaitFor([&] { return mainWindow().id != 0; }, 20000),
             "the main window did not appear after Save");
    for (const Window &window : windows())
        QVERIFY2(!isSettingsDialog(window.geometry), "the settings dialog stayed open");
}

// the first cycle ends with a green indicator and cards in the list
void TestEndToEnd::waitForConnectedList(const QString &shotName)
{
    Window main;
    QImage shot;
    Settle settle;
    const bool done = QTest::qWaitFor([&] {
        main = mainWindow();
        shot = screen();
        return main.id != 0 && statusColour(shot, main) == QLatin1String("green")
      && share(shot, listArea(main), isCard) > 0.3 && settle.still(shot, main.geometry);
    }, 30000);
    keep(shot, shotName);
    QVERIFY2(done, "the main window did not fill with projects on a green indicator");
    QVERIFY2(showsSomething(shot, main.geometry), "the main window is blank");
}

void TestEndToEnd::closePopups(int expected)
{
    QVERIFY2(QTest::qWaitFor([&] { return popups().size() == expected; }, 20000),
             qPrintable(QStringLiteral("not %1 pop-ups on screen").arg(expected)));
    for (const Window &popup : popups())
        click(popup.geometry.topLeft() + popupClose);
    QVERIFY2(QTest::qWaitFor([&] { return popups().isEmpty(); }, 10000), "the pop-ups did not close");
}

// everything the sound card plays, from its monitor; parec may take a while
// to deliver its first samples, and a sound played before that goes unheard
void TestEndToEnd::startSoundCapture()
{
    if (m_recorder.state() != QProcess::NotRunning) {
        m_recorder.kill();
        m_recorder.waitForFinished(5000);
    }
    m_recorded.clear();
    m_recorder.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"), QStringLiteral("--rate=8000"),
                      QStringLiteral("--latency-msec=50")});
    QVERIFY2(m_recorder.waitForStarted(5000), "parec did not start");
    QVERIFY2(QTest::qWaitFor([&] {
                 soundPeak();
                 return m_recorded.size() >= 1600;  // a tenth of a second
             }, 10000),
             "parec records nothing");
}

// the loudest sample heard since the capture started, or in its last bytes
int TestEndToEnd::soundPeak(int lastBytes)
{
    m_recorded += m_recorder.readAllStandardOutput();
    const int from = lastBytes < 0 ? 0 : qMax(0, int(m_recorded.size()) - lastBytes) / 2;
    int peak = 0;
    const auto *samples = reinterpret_cast<const qint16 *>(m_recorded.constData());
    for (int i = from; i < m_recorded.size() / 2; ++i)
        peak = qMax(peak, std::abs(int(samples[i])));
    return peak;
}

// Listens until the first cycle's sound has ended (the last half second is
// silent), so that only what is played from now on counts.
void TestEndToEnd::waitForQuiet()
{
    startSoundCapture();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(QTest::qWaitFor([&] {
                 const int peak = soundPeak(8000);  // the last half second
                 return m_recorded.size() >= 8000 && peak < 1000;
             }, 15000),
             "the sound of the first cycle did not end");
    m_recorded.clear();
}

// ---- what stays behind ----------------------------------------------------

// the first call of every request body the marketplace received, in order
QStringList TestEndToEnd::requests()
{
    QFile file(m_requestLog);
    QStringList calls;
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    const QRegularExpression call(QStringLiteral("<call><f:(\\w+)"));
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QRegularExpressionMatch match = call.match(QString::fromLatin1(line));
        if (match.hasMatch())
            calls << match.captured(1);
    }
    return calls;
}

// one value from the program's database, opened read-only
QVariant TestEndToEnd::dbValue(const QString &sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e"));
        db.setDatabaseName(m_home->path() + QLatin1String("/Gigbell/setting"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                value = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("e2e"));
    return value;
}

// The marketplace and the program started, the first-start dialog filled
// with the demo account, the list shown connected and the first pop-ups closed.
void TestEndToEnd::connectedAfterFirstStart(const QString &shot)
{
    QVERIFY2(startMarketplace(0), "the test marketplace did not start");
    startGigbell();
    firstStartWithDemoAccount();
    if (QTest::currentTestFailed())
        return;
    waitForConnectedList(shot);
    if (QTest::currentTestFailed())
        return;
    closePopups(2);
}

// ---- scenarios ------------------------------------------------------------

// First start, account check, projects, news with pop-ups and sound, a
// project's preview from a pop-up, the messages, and Exit from the tray.
void TestEndToEnd::newsFromFirstStartToExit()
{
    connectedAfterFirstStart(QStringLiteral("3-projects"));
    if (QTest::currentTestFailed())
        return;
    const int firstCycleRequests = int(requests().size());
    waitForQuiet();
    if (QTest::currentTestFailed())
        return;

    // news: the marketplace adds projects and a message every 2 s; the user
    // asks for an update until the projects pop-up announces some
    bool news = false;
    for (int attempt = 0; attempt < 10 && !news; ++attempt) {
        const Window main = mainWindow();
        const QPoint icon = updateIcon(screen(), main);
        QVERIFY2(!icon.isNull(), "no update icon in the status bar");
        click(icon);
        // every successful cycle announces the unread messages again
        QVERIFY2(QTest::qWaitFor([&] { return !popups().isEmpty(); }, 20000), "no pop-up after an update");
        news = QTest::qWaitFor([&] { return popups().size() == 2; }, 1000);
        if (!news) {
            closePopups(1);
            QTest::qWait(1000);  // the next batch of news is at most 2 s away
        }
    }
    QVERIFY2(news, "no new projects were announced");
    const bool heard = QTest::qWaitFor([&] { return soundPeak() > 1000; }, 15000);
    if (!heard) {
        // what the sound server knows of the program's streams, for the one looking into it
        QFile streams(m_artifacts + QLatin1Char('/') + m_prefix + QLatin1String("-sink-inputs.txt"));
        if (streams.open(QIODevice::WriteOnly))
            streams.write(run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")}).toUtf8());
    }
    QVERIFY2(heard,
             qPrintable(QStringLiteral("no sound was played (peak %1 in %2 bytes)")
                            .arg(soundPeak()).arg(m_recorded.size())));
    m_recorder.kill();
    m_recorder.waitForFinished(5000);

    QList<Window> shown;
    QImage shot;
    bool ok = QTest::qWaitFor([&] {
        shown = popups();
        shot = screen();
        return shown.size() == 2 && showsSomething(shot, shown.at(0).geometry)
               && showsSomething(shot, shown.at(1).geometry);
    }, 10000);
    keep(shot, QStringLiteral("4-news"));
    QVERIFY2(ok, "the pop-ups are not both on screen and painted");

    // the project pop-up's title opens the newest project's preview: the
    // button above the list becomes the green-arrowed "back", the list one
    // card with the list's grey below it
    click(shown.first().geometry.topLeft() + popupTitle);
    Window main;
    Settle settle;
    auto backArrow = [&] { return share(shot, backArrowArea.translated(main.geometry.topLeft()), isGreen); };
    auto listBottom = [&] {
        const QRect list = listArea(main);
        return share(shot, QRect(list.left(), list.bottom() - 50, list.width(), 50), isCard);
    };
    ok = QTest::qWaitFor([&] {
        main = mainWindow();
        shot = screen();
        return main.id != 0 && backArrow() > 0.05 && listBottom() < 0.05 && settle.still(shot, main.geometry);
    }, 15000);
    keep(shot, QStringLiteral("5-preview"));
    QVERIFY2(ok, "the project's preview did not open");

    click(main.geometry.topLeft() + backButton);
    ok = QTest::qWaitFor([&] {
        shot = screen();
        return backArrow() < 0.01 && listBottom() > 0.3 && settle.still(shot, main.geometry);
    }, 15000);
    keep(shot, QStringLiteral("6-back-to-list"));
    QVERIFY2(ok, "the list did not come back after the preview");

    // the messages tab: its pill turns green, the projects' does not stay so
    const QRect tabPill(-40, -8, 80, 16);
    click(main.geometry.topLeft() + messagesTab);
    ok = QTest::qWaitFor([&] {
        shot = screen();
        return share(shot, tabPill.translated(main.geometry.topLeft() + messagesTab), isGreen) > 0.3
               && share(shot, tabPill.translated(main.geometry.topLeft() + projectsTab), isGreen) < 0.05
               && share(shot, listArea(main), isCard) > 0.3 && settle.still(shot, main.geometry);
    }, 15000);
    keep(shot, QStringLiteral("7-messages"));
    QVERIFY2(ok, "the messages did not show");

    // Exit from the tray icon's menu ends the program normally
    Window tray;
    const QList<Window> before = windows();
    for (const Window &window : before) {
        if (window.geometry.width() <= 64 && window.geometry.height() <= 64 && window.geometry.width() > 4)
            tray = window;
    }
    QVERIFY2(tray.id != 0, "no tray icon on screen");
    click(tray.geometry.center(), 3);
    Window menu;
    ok = waitForWindow(
        [&](const Window &window) {
            const bool known = std::any_of(before.begin(), before.end(),
                                           [&](const Window &w) { return w.id == window.id; });
            return !known && window.geometry.height() > 100;
        },
        &menu, &shot, 10000);
    keep(shot, QStringLiteral("8-tray-menu"));
    QVERIFY2(ok, "the tray menu did not open");
    // "Exit" is the menu's last entry
    click(QPoint(menu.geometry.center().x(), menu.geometry.bottom() - 11));
    QVERIFY2(m_gigbell.waitForFinished(15000), "the program did not end after Exit");
    QCOMPARE(m_gigbell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_gigbell.exitCode(), 0);

    // the database the program left
    QCOMPARE(dbValue(QStringLiteral("select val from MainSettings where name = 'first_start'")).toString(),
             QStringLiteral("false"));
    const QString storedLogin = dbValue(QStringLiteral("select val from MainSettings where name = 'login'")).toString();
    QVERIFY2(!storedLogin.isEmpty() && storedLogin != QLatin1String("demo"), "the login is not stored encrypted");
    for (int section : {1, 2, 4, 5}) {
        QVERIFY2(dbValue(QStringLiteral("select count(*) from Projects where section_type = %1").arg(section)).toInt() > 0,
                 qPrintable(QStringLiteral("no projects of section %1").arg(section)));
    }
    QVERIFY(dbValue(QStringLiteral("select count(*) from Country")).toInt() > 0);
    QVERIFY(dbValue(QStringLiteral("select count(*) from Professions")).toInt() > 0);
    QVERIFY(dbValue(QStringLiteral("select count(*) from MessageFolder where id > 0")).toInt() > 0);
    QVERIFY(dbValue(QStringLiteral("select count(*) from Contacts")).toInt() > 0);
    QVERIFY(dbValue(QStringLiteral("select count(*) from Messages where statusRead = 0")).toInt() > 0);
    // every project of the all-sections list was announced once
    QCOMPARE(dbValue(QStringLiteral("select count(*) from Projects, ReadProjects where id_prj = Projects.ID "
                                    "and section_type = 5 and StatusShow = 0")).toInt(), 0);
    // the previewed project, the newest one, is read
    QCOMPARE(dbValue(QStringLiteral("select StatusRead from ReadProjects where id_prj = "
                                    "(select max(ID) from Projects where section_type = 5)")).toInt(), 1);

    // the requests: the account check, the login, a full cycle, then light ones
    const QStringList calls = requests();
    QVERIFY2(calls.size() > firstCycleRequests, qPrintable(calls.join(QLatin1Char(' '))));
    QStringList firstKinds;
    for (const QString &kind : calls.mid(0, firstCycleRequests)) {
        if (firstKinds.isEmpty() || firstKinds.last() != kind)
            firstKinds << kind;
    }
    QCOMPARE(firstKinds, QStringList({"checkAuth", "auth", "getTable", "getProjects", "getContacts"}));
    const QStringList later = calls.mid(firstCycleRequests);
    QVERIFY2(later.contains(QLatin1String("getProjects")) && later.contains(QLatin1String("getContacts"))
                 && !later.contains(QLatin1String("auth")) && !later.contains(QLatin1String("getTable")),
             qPrintable(later.join(QLatin1Char(' '))));
    QFile log(m_requestLog);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray body = log.readAll();
    QVERIFY(body.contains("<f:checkAuth><v-p>demo</v-p>"));
    QVERIFY(body.contains("<f:auth><v-p>demo</v-p>"));
    QVERIFY2(!body.contains("<v-p>demo</v-p></f:auth>"), "the password went out in clear");
    QVERIFY(body.contains("<f:getNewMessages>"));
}

// The marketplace goes away: the cycle fails, the indicator turns red and the
// lists stay; the marketplace comes back on its port: green again.
void TestEndToEnd::serverDownThenBack()
{
    connectedAfterFirstStart(QStringLiteral("3-connected"));
    if (QTest::currentTestFailed())
        return;

    const QString counts = QStringLiteral("select (select count(*) from Projects) || ' ' || "
                                          "(select count(*) from ReadProjects) || ' ' || "
                                          "(select count(*) from Contacts) || ' ' || (select count(*) from Messages)");
    const QString before = dbValue(counts).toString();
    QVERIFY2(!before.startsWith(QLatin1String("0 ")), qPrintable(before));

    const quint16 port = m_port;
    stopMarketplace();
    Window main = mainWindow();
    QImage shot = screen();
    QPoint icon = updateIcon(shot, main);
    QVERIFY2(!icon.isNull(), "no update icon in the status bar");
    click(icon);
    bool ok = waitForSettledList(main, QStringLiteral("red"), &shot);
    keep(shot, QStringLiteral("4-server-down"));
    QVERIFY2(ok, "the indicator did not turn red over a filled list");
    QCOMPARE(dbValue(counts).toString(), before);

    QVERIFY2(startMarketplace(port), "the test marketplace did not come back on its port");
    QCOMPARE(m_port, port);
    const int requestsBefore = int(requests().size());
    icon = updateIcon(screen(), main);
    QVERIFY2(!icon.isNull(), "no update icon in the status bar");
    click(icon);
    ok = waitForSettledList(main, QStringLiteral("green"), &shot);
    keep(shot, QStringLiteral("5-server-back"));
    QVERIFY2(ok, "the indicator did not turn green again");
    // a failed cycle logs in again before it asks for anything
    const QStringList calls = requests().mid(requestsBefore);
    QVERIFY2(!calls.isEmpty() && calls.first() == QLatin1String("auth") && calls.contains(QLatin1String("getProjects")),
             qPrintable(calls.join(QLatin1Char(' '))));
    QVERIFY(!dbValue(counts).toString().startsWith(QLatin1String("0 ")));

    // the header's Exit ends the program too
    click(QPoint(main.geometry.right() - 36, main.geometry.top() + 23));
    QVERIFY2(m_gigbell.waitForFinished(15000), "the program did not end after Exit");
    QCOMPARE(m_gigbell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_gigbell.exitCode(), 0);
}

// The user chose desktop notifications: news come as bubbles of the desktop's
// notification server (dunst on the test's own bus), no pop-up of Gigbell's
// own shows, and a click on a bubble opens the news in the main window.
void TestEndToEnd::newsAsDesktopNotifications()
{
    QString why;
    if (!startNotificationServer(&why))
        QSKIP(qPrintable(why));
    connectedAfterFirstStart(QStringLiteral("3-projects"));
    if (QTest::currentTestFailed())
        return;

    // the header's Exit; the choices are stored as the settings dialog stores
    // them: desktop notifications, and none for messages (every cycle announces
    // the unread ones again), so that the one bubble is the new projects'
    Window main = mainWindow();
    click(QPoint(main.geometry.right() - 36, main.geometry.top() + 23));
    QVERIFY2(m_gigbell.waitForFinished(15000), "the program did not end after Exit");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e-write"));
        db.setDatabaseName(m_home->path() + QLatin1String("/Gigbell/setting"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("insert or replace into MainSettings (name, val) "
                                          "values ('notification_style', '2')")));
        QVERIFY(query.exec(QStringLiteral("insert or replace into MainSettings (name, val) "
                                          "values ('pop_window_messages', 'false')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("e2e-write"));
    QCOMPARE(onPrivateBus({QStringLiteral("count"), QStringLiteral("displayed")}).trimmed(), QStringLiteral("0"));

    // the stored account connects at once and the window stays in the tray:
    // a double click on the tray icon brings it
    startGigbell(QStringLiteral("gigbell-desktop"));
    auto displayed = [&] {
        return onPrivateBus({QStringLiteral("count"), QStringLiteral("displayed")}).trimmed().toInt();
    };
    Window tray;
    QVERIFY2(QTest::qWaitFor([&] {
                 for (const Window &window : windows()) {
                     if (window.geometry.width() <= 64 && window.geometry.height() <= 64 && window.geometry.width() > 4)
                         tray = window;
                 }
                 return tray.id != 0;
             }, 20000),
             "no tray icon on screen");
    bool ok = false;
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                    QString::number(tray.geometry.center().x()), QString::number(tray.geometry.center().y()),
                                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                    QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}, &ok);
    QVERIFY2(ok, "xdotool could not double-click");
    waitForConnectedList(QStringLiteral("4-connected-again"));
    if (QTest::currentTestFailed())
        return;

    // the user asks for updates until new projects come as a bubble
    for (int attempt = 0; attempt < 10 && displayed() == 0; ++attempt) {
        main = mainWindow();
        const QPoint icon = updateIcon(screen(), main);
        QVERIFY2(!icon.isNull(), "no update icon in the status bar");
        click(icon);
        if (!QTest::qWaitFor([&] { return displayed() > 0; }, 5000))
            QTest::qWait(1000);  // the next batch of news is at most 2 s away
    }
    QVERIFY2(displayed() > 0, "no bubble for the new projects");
    QVERIFY2(popups().isEmpty(), "Gigbell showed its own pop-up beside the desktop's bubble");

    // dunst's bubbles: at the screen's top right, painted
    const QRect screenRect = QGuiApplication::primaryScreen()->geometry();
    const QRect bubbles(screenRect.right() - 10 - 360, screenRect.top() + 40, 360, 100);
    QImage shot;
    const bool painted = QTest::qWaitFor([&] {
        shot = screen();
        return showsSomething(shot, bubbles);
    }, 10000);
    keep(shot, QStringLiteral("5-bubbles"));
    QVERIFY2(painted, "no bubble on screen at the top right");

    // a click on the bubble runs its default action:
    // the project's preview opens, the button above the list gets its green back arrow
    const int before = displayed();
    click(bubbles.topLeft() + QPoint(180, 15));
    QVERIFY2(QTest::qWaitFor([&] { return displayed() < before; }, 10000), "the bubble did not close on a click");
    Settle settle;
    const bool open = QTest::qWaitFor([&] {
        main = mainWindow();
        shot = screen();
        return main.id != 0 && share(shot, backArrowArea.translated(main.geometry.topLeft()), isGreen) > 0.05
               && settle.still(shot, main.geometry);
    }, 15000);
    keep(shot, QStringLiteral("6-after-click"));
    QVERIFY2(open, "the bubble's click did not open the project's preview");
    QVERIFY2(popups().isEmpty(), "Gigbell showed its own pop-up after the bubble's click");

    // what dunst keeps of the closed bubbles: sent by Gigbell
    onPrivateBus({QStringLiteral("close-all")}, &ok);
    QVERIFY(ok);
    QString history;
    QVERIFY2(QTest::qWaitFor([&] {
                 history = onPrivateBus({QStringLiteral("history")});
                 return history.contains(QLatin1String("\"Gigbell\""));
             }, 10000),
             qPrintable(history.left(2000)));
    QFile historyFile(m_artifacts + QLatin1Char('/') + m_prefix + QLatin1String("-history.json"));
    if (historyFile.open(QIODevice::WriteOnly))
        historyFile.write(history.toUtf8());
    QVERIFY2(popups().isEmpty(), "Gigbell showed its own pop-up");
}

int main(int argc, char **argv)
{
    // without a display the test only reports that it skipped
    const bool haveDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", haveDisplay ? "xcb" : "offscreen");
    QGuiApplication app(argc, argv);
    TestEndToEnd test(haveDisplay);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e.moc"
