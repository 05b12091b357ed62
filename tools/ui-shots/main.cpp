// Shows the program's windows in their states against a test marketplace and
// saves a picture of each, for looking at them and for the README:
//   ui-shots <folder> [seconds]
// With seconds the windows stay on screen that long at the end, so that a
// screen grab of the whole desktop (pop-ups, tray) can be taken meanwhile.

#include "about.h"
#include "gbuttonrect.h"
#include "gigcore.h"
#include "gitempreviewproject.h"
#include "gtopmenu.h"
#include "gtopmenuitem.h"
#include "statuswidget.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "setting.h"
#include "fontsubstitutes.h"
#include "testsupport.h"

#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <cstdio>

namespace {

QString folder;

void save(QWidget *widget, const QString &name)
{
    QTest::qWait(300);
    const QString path = folder + QLatin1Char('/') + name + QLatin1String(".png");
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The windows where they stand on the screen, on a plain desktop cut to
// just around them: the picture at the top of the README.
void saveScene(const QList<QWidget *> &windows, const QString &name)
{
    QTest::qWait(300);
    QRect area;
    for (QWidget *window : windows) {
        if (window->isVisible())
            area |= window->frameGeometry();
    }
    area.adjust(-24, -24, 24, 24);
    const qreal ratio = windows.first()->devicePixelRatioF();
    QImage scene((area.size() * ratio), QImage::Format_RGB32);
    scene.setDevicePixelRatio(ratio);
    QPainter painter(&scene);
    QLinearGradient desktop(0, 0, 0, area.height());
    desktop.setColorAt(0, QColor(0x5d, 0x7f, 0x9e));
    desktop.setColorAt(1, QColor(0x2f, 0x4a, 0x63));
    painter.fillRect(QRect(QPoint(0, 0), area.size()), desktop);
    for (QWidget *window : windows) {
        if (!window->isVisible())
            continue;
        // without a window manager there are no frames: a soft shadow and a
        // hairline set the windows off the desktop
        const QRect at(window->geometry().topLeft() - area.topLeft(), window->size());
        for (int spread = 6; spread > 0; --spread)
            painter.fillRect(at.adjusted(-spread + 2, -spread + 3, spread + 2, spread + 3), QColor(0, 0, 0, 14));
        painter.drawPixmap(at.topLeft(), window->grab());
        painter.setPen(QColor(0, 0, 0, 90));
        painter.drawRect(at.adjusted(-1, -1, 0, 0));
    }
    painter.end();
    const QString path = folder + QLatin1Char('/') + name + QLatin1String(".png");
    if (!scene.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

bool cycle(MainWidget &window)
{
    QSignalSpy spy(GigCore::instance(), &GigCore::dataUpdate);
    window.updateMainTimer();
    return spy.wait(30000);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    TestSupport::installCatalogue();  // the program shows its translated texts
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui-shots <folder> [seconds]\n");
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    const int stay = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;

    MarketplaceSizes sizes;
    sizes.projectsPerSection = 12;
    MarketplaceFixture fixture(sizes);
    if (!fixture.isReady())
        return 1;
    TestMarketplace &server = fixture.server();
    // pictures only: no sound (there may be no sound server)
    Setting::instance()->setValue(QStringLiteral("sound_notification"), false, false);

    MainWidget window;
    window.show();
    QSignalSpy first(GigCore::instance(), &GigCore::dataUpdate);
    first.wait(30000);
    QTest::qWait(1500);
    save(&window, QStringLiteral("main-connected"));
    if (auto *header = window.findChild<QWidget *>(QStringLiteral("gframetop")))
        save(header, QStringLiteral("header"));

    // the keyboard's focus, moved with Tab: on the top menu's tabs, the
    // filter switch, a left-menu entry (the chosen one, then a plain one),
    // then on "Mark all"
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "the window did not become active: no focus shots\n");
    if (auto *top = window.findChild<GTopMenu *>()) {
        const auto tab = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(100);
        };
        // the top menu's tabs (the chosen one, then the other), from the
        // update button: Tab goes round to them
        window.findChild<QWidget *>(QStringLiteral("updateLabel"))->setFocus(Qt::TabFocusReason);
        tab();
        save(&window, QStringLiteral("focus-top-menu-chosen"));
        save(top, QStringLiteral("focus-top-menu-chosen-close"));
        tab();
        save(&window, QStringLiteral("focus-top-menu"));
        save(top, QStringLiteral("focus-top-menu-close"));
        tab();
        save(&window, QStringLiteral("focus-filter"));
        if (QWidget *focused = QApplication::focusWidget())
            save(focused->parentWidget(), QStringLiteral("focus-filter-close"));
        tab();
        save(&window, QStringLiteral("focus-left-menu-chosen"));
        tab();
        save(&window, QStringLiteral("focus-left-menu"));
        for (int i = 0; i < 10 && !qobject_cast<GButtonRect *>(QApplication::focusWidget()); ++i)
            tab();
        save(&window, QStringLiteral("focus-mark-all"));
        if (QWidget *focused = QApplication::focusWidget())
            save(focused->parentWidget()->parentWidget(), QStringLiteral("focus-mark-all-close"));
        // a click elsewhere takes the eye back to the pointer
        window.findChild<QScrollArea *>(QStringLiteral("scrollArea"))->setFocus(Qt::MouseFocusReason);
    }

    window.menu()->popup(QPoint(900, 60));
    save(window.menu(), QStringLiteral("tray-menu"));
    window.menu()->hide();

    About about(&window);
    about.show();
    save(&about, QStringLiteral("about"));
    about.close();

    server.setFault(TestMarketplace::Fault::Http500);
    cycle(window);
    save(&window, QStringLiteral("main-disconnected"));
    // the indicator's tool tip says why, and the tray shows the lost connection
    if (QWidget *indicator = window.connectionStatus()) {
        QToolTip::showText(indicator->mapToGlobal(QPoint(indicator->width() / 2, indicator->height() / 2)),
                           indicator->toolTip(), indicator);
        QTest::qWait(800);
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QString path = folder + QLatin1String("/desktop-disconnected.png");
            if (!screen->grabWindow(0).save(path))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
        QToolTip::hideText();
    }
    server.setFault(TestMarketplace::Fault::None);

    // news: the pop-ups come up after the next cycle
    for (int section : {1, 2, 4})
        server.addProject(section);
    cycle(window);
    QTest::qWait(1500);
    save(&window, QStringLiteral("main-news"));
    if (window.projectPopUp()->isVisible())
        save(window.projectPopUp(), QStringLiteral("popup-projects"));
    if (window.messagePopUp()->isVisible())
        save(window.messagePopUp(), QStringLiteral("popup-messages"));
    // the whole screen as the user sees it: the window, both pop-ups, the tray
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QString path = folder + QLatin1String("/desktop.png");
        if (!screen->grabWindow(0).save(path))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    saveScene({&window, window.messagePopUp(), window.projectPopUp()}, QStringLiteral("readme"));

    // a project's preview, then the message view
    QMetaObject::invokeMethod(&window, "toolproject_title_clicked", Q_ARG(int, window.projectPopUp()->items().isEmpty() ? 0 : window.projectPopUp()->items().first().id));
    save(&window, QStringLiteral("main-preview"));
    // the same preview in a window as large as the screen
    const QRect before = window.geometry();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    QTest::qWait(500);
    save(&window, QStringLiteral("main-preview-maximised"));
    // a description longer than the screen: the list scrolls, the card
    // stays clear of the scroll bar
    if (auto *preview = window.findChild<GItemPreviewProject *>()) {
        QStringList paragraphs;
        for (int i = 1; i <= 40; ++i)
            paragraphs << QStringLiteral("<p>%1. Подробное описание задачи: макеты, сроки, этапы оплаты и требования к исполнителю.</p>").arg(i);
        preview->setFullText(paragraphs.join(QString()));
        preview->resize(preview->width() - 1, preview->height());
        QTest::qWait(500);
        save(&window, QStringLiteral("main-preview-maximised-long"));
    }
    window.setGeometry(before);
    // "back to projects list" under the pointer
    if (auto *back = window.findChild<QWidget *>(QStringLiteral("BackItemProject"))) {
        QTest::mouseMove(back, back->rect().center());
        QTest::qWait(300);
        save(back->parentWidget(), QStringLiteral("button-hovered"));
        QTest::mouseMove(&window, QPoint(5, window.height() - 5));
        // and reached with Tab
        back->setFocus(Qt::TabFocusReason);
        save(&window, QStringLiteral("focus-back"));
        window.findChild<QScrollArea *>(QStringLiteral("scrollArea"))->setFocus(Qt::MouseFocusReason);
    }
    QMetaObject::invokeMethod(&window, "on_actPrivateMessage_clicked");
    save(&window, QStringLiteral("main-messages"));
    // the inbox chosen: it stays chosen across the next cycle
    QMetaObject::invokeMethod(&window, "item_left_menu_cange", Q_ARG(int, 1));
    cycle(window);
    save(&window, QStringLiteral("main-messages-inbox-after-cycle"));
    window.resize(900, 640);
    save(&window, QStringLiteral("main-messages-wide"));
    QMetaObject::invokeMethod(&window, "on_actProject_clicked");
    QTest::qWait(1500);
    save(&window, QStringLiteral("main-projects-wide"));
    // the end of the list: the last card, then nothing but the list's margin
    if (auto *bar = window.findChild<QScrollArea *>(QStringLiteral("scrollArea"))->verticalScrollBar())
        bar->setValue(bar->maximum());
    save(&window, QStringLiteral("main-projects-end"));

    if (stay > 0)
        QTest::qWait(stay * 1000);
    return 0;
}
