// Runs the main window against a test marketplace with the news sent to the
// desktop's notification server, saves the screen with the bubbles, clicks
// the newest bubble with xdotool and saves the window it opened.

#include "fontsubstitutes.h"
#include "gigcore.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "notifierchoice.h"
#include "setting.h"
#include "testsupport.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

namespace {

bool saveScreen(const QString &path)
{
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf(saved ? "saved %s\n" : "cannot write %s\n", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    TestSupport::installCatalogue();
    if (argc < 2) {
        std::fprintf(stderr, "usage: notify-shots <folder> [x y of the bubble to click]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    MarketplaceSizes sizes;
    sizes.projectsPerSection = 5;
    sizes.folders = 1;
    sizes.contactsPerFolder = 4;
    sizes.newMessages = 3;
    MarketplaceFixture fixture(sizes);
    if (!fixture.isReady())
        return 1;
    Setting::instance()->setValue(QStringLiteral("sound_notification"), false, false);
    Setting::instance()->setValue(QLatin1String(NotifierChoice::styleKey), int(NotifierChoice::Desktop), false);

    // the window stays in the tray: the first cycle's news go to the server
    MainWidget window;
    QSignalSpy first(GigCore::instance(), &GigCore::dataUpdate);
    first.wait(30000);
    QTest::qWait(2500);
    bool ok = saveScreen(folder + QStringLiteral("/dunst-bubbles.png"));

    // a click on a bubble (dunst: mouse_left_click = do_action) opens its item
    const QString x = argc > 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("1100");
    const QString y = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("60");
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), x, y, QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(2500);
    ok = saveScreen(folder + QStringLiteral("/dunst-clicked.png")) && ok;
    return ok ? 0 : 1;
}
