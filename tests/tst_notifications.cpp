// The news after an update cycle: the project and message pop-ups, their
// places, the announced marks, the tray icon and its tool tip, and what a
// click in a pop-up does. Real cycles against the test marketplace.

#include "alertrulestore.h"
#include "gigcore.h"
#include "gitempreviewproject.h"
#include "gtoolmessageform.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "multimedia.h"
#include "noticedetails.h"
#include "noticepolicy.h"
#include "ui_noticedetails.h"
#include "popupplacement.h"
#include "setting.h"
#include "testsupport.h"
#include "ui_mainwindow.h"
#include "viewtestsupport.h"

#include <QAction>
#include <QDialog>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace ViewTest;

namespace {

// Tests what the main window announces after an update cycle: the project and message pop-ups,
// where they are placed, the sound, the tray tool tip and icon, quiet hours and snooze, and what
// clicks in a pop-up do. A few cases run real cycles against the test marketplace. Most call
// setNews to rewrite ReadProjects, Messages and AnnouncedMessages and then announce to run the
// window's dataUpdate directly. PopUpPlacement, MainWidget::popUpText and NoticePolicy are checked
// with table-driven data. All cases share one window, one database and the Setting singleton, so
// each case resets the settings it changed, and init switches pop_window back on before every
// case.
const char sectionFive[] = "select distinct ID from Projects where section_type = 5 order by ID desc";
// unread messages of newer conversations in the inbox, one row each
const char inboxMessages[] =
    "select m.cont_id from Messages m, ConOnFolder c where c.id_cont = m.cont_id and m.statusRead = 0 "
    "and c.i_last_read < c.his_last_post and c.id_folder = -7 order by m.cont_id";

// Returns the ids in the order the pop-up holds its items. Cases compare them as lists, so order
// counts unless they sort first.
QList<int> itemIds(GToolMessage *popup)
{
    QList<int> ids;
    for (const GToolMessageItem &item : popup->items())
        ids << item.id;
    return ids;
}

// QIcon has no content comparison, so both icons are rendered at 22 by 22 in one pixel format and
// the images are compared.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// what is new: every section-5 project unannounced or none, every inbox
// message unread or none
void setNews(bool projects, bool messages)
{
    // Every project is marked as shown first, so after the next line only section-5 projects can
    // be news.
    exec(QStringLiteral("update ReadProjects set StatusShow = 1"));
    if (projects)
        exec(QStringLiteral("update ReadProjects set StatusShow = 0 where id_prj in (%1)").arg(sectionFive));
    // All messages are set read or all unread at once, so setNews(false, false) leaves nothing
    // new.
    exec(QStringLiteral("update Messages set statusRead = %1").arg(messages ? 0 : 1));
    // a message once announced is not news again: forget that too
    exec(QStringLiteral("delete from AnnouncedMessages"));
}

} // namespace

class TestNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void projectsAnnouncedOnce();
    void messagesAnnouncedOnce_data();
    void messagesAnnouncedOnce();
    void popUpText_data();
    void popUpText();
    void defaultCorners_data();
    void defaultCorners();
    void rememberedPositionsWrittenBack();
    void popUpStack_data();
    void popUpStack();
    void popUpsClearOfModalDialog();
    void popWindowOffShowsNothing();
    void soundRule_data();
    void soundRule();
    void userSoundWithoutFileSoundsStandard_data();
    void userSoundWithoutFileSoundsStandard();
    void toolTipAndIcon_data();
    void toolTipAndIcon();
    // before the clicks below, which leave no conversation newer than read
    void perKindSwitches_data();
    void perKindSwitches();
    void quietHours_data();
    void quietHours();
    void quietHoursThenOneAnnouncement();
    void snooze_data();
    void snooze();
    void quietEnds_data();
    void quietEnds();
    void detailsDialog();
    void titleClick_data();
    void titleClick();
    void markAllToRead_data();
    void markAllToRead();
    void alertRulesAtAnnouncement_data();
    void alertRulesAtAnnouncement();

private:
    bool cycle();
    void announce();

    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<MainWidget> m_window;
    QRect m_screen;
};

// Five projects per section, one server folder of six contacts and four new messages.
void TestNotifications::initTestCase()
{
    MarketplaceSizes sizes;
    sizes.projectsPerSection = 5;
    sizes.folders = 1;
    sizes.contactsPerFolder = 6;
    sizes.newMessages = 4;
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());
    // the pop-ups' corner is the one of the area that panels leave free
    m_screen = QGuiApplication::primaryScreen()->availableGeometry();

    // the first cycle runs with the window: everything in it is news
    m_window = windowAfterFirstCycle();
    QVERIFY(m_window);

    const QList<int> announced = numbers(sectionFive);
    QCOMPARE(announced.size(), 5);
    // The first cycle must already show both pop-ups, with the five section-5 projects in
    // newest-first order.
    QVERIFY(m_window->projectPopUp()->isVisible());
    QCOMPARE(itemIds(m_window->projectPopUp()), announced);
    // Announcing sets StatusShow, so after the first cycle exactly the five announced projects
    // carry 1.
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select count(*) from ReadProjects where StatusShow = 1")),
             QString::number(announced.size()));
    QVERIFY(m_window->messagePopUp()->isVisible());
}

// Runs before every case. pop_window is switched back on because popWindowOffShowsNothing and
// soundRule leave it off.
void TestNotifications::init()
{
    Setting::instance()->setValue(QStringLiteral("pop_window"), true, false);
}

// Runs one update through updateMainTimer and waits for it. Returns true only if exactly one cycle
// ran and the core ended with status 0.
bool TestNotifications::cycle()
{
    return m_fixture->runAndWait([this] { m_window->updateMainTimer(); }) == 1
        && GigCore::instance()->status() == 0;
}

void TestNotifications::announce()
{
    // as at the end of a good cycle
    QMetaObject::invokeMethod(m_window.get(), "dataUpdate");
}

void TestNotifications::projectsAnnouncedOnce()
{
    const QString otherSections =
        QStringLiteral("select count(*) from ReadProjects where StatusShow = 0 and id_prj not in (%1)").arg(sectionFive);
    const QString neverShown = MarketplaceFixture::value(otherSections);
    // The first cycle left ten projects outside section 5 unannounced, and that count must not
    // change by the end of the case.
    QCOMPARE(neverShown, QStringLiteral("10"));

    // nothing new: no project pop-up
    QVERIFY(cycle());
    QVERIFY(!m_window->projectPopUp()->isVisible());
    QVERIFY(m_window->projectPopUp()->items().isEmpty());

    // a new project, in the contest section and so in the all-sections list
    const int fresh = m_fixture->server().addProject(2);
    QVERIFY(cycle());
    QVERIFY(m_window->projectPopUp()->isVisible());
    QCOMPARE(itemIds(m_window->projectPopUp()), QList<int>{fresh});
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select StatusShow from ReadProjects where id_prj = %1").arg(fresh)),
             QStringLiteral("1"));

    // A further cycle with nothing new leaves the pop-up empty.
    QVERIFY(cycle());
    QVERIFY(m_window->projectPopUp()->items().isEmpty());
    // projects only of sections 1, 2 and 4 are never announced
    QCOMPARE(MarketplaceFixture::value(otherSections), neverShown);
}

void TestNotifications::messagesAnnouncedOnce_data()
{
    // how the user leaves the first announcement
    QTest::addColumn<QString>("closedBy");
    // The close cross is found by its object name. In the other row the pop-up stays up through
    // the next cycles.
    QTest::newRow("close cross") << "lbClose";
    QTest::newRow("left open") << QString();
}

void TestNotifications::messagesAnnouncedOnce()
{
    QFETCH(QString, closedBy);

    // No project news, every inbox message unread, and none recorded as announced.
    setNews(false, true);
    // There is one row per unread message, so a contact with two unread messages appears twice and
    // the pop-up must carry one item per message.
    const QList<int> unread = numbers(inboxMessages);
    QVERIFY(unread.size() >= 2);
    QSignalSpy sounds(Multimedia::instance(), &Multimedia::played);

    // the first cycle announces the unread messages, with the sound
    QVERIFY(cycle());
    GToolMessage *popup = m_window->messagePopUp();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QList<int> shown = itemIds(popup);
    // Sorted because inboxMessages is ordered by contact id and the pop-up's own order is not what
    // is tested here.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, unread);
    QCOMPARE(sounds.count(), 1);
    if (!closedBy.isEmpty()) {
        click(popup->findChild<QLabel *>(closedBy));
        QTRY_VERIFY(!popup->isVisible());
    }

    // the same messages, still unread: no pop-up, no sound
    for (int round = 0; round < 2; ++round) {
        // The messages are still unread but already recorded as announced, so neither the pop-up
        // nor the sound comes back in either round.
        QVERIFY(cycle());
        QVERIFY(!popup->isVisible());
        QVERIFY(popup->items().isEmpty());
    }
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(numbers(inboxMessages), unread);  // announced is not read

    // a new message is news, alone
    const int contact = unread.first();
    // A message added on the server for the first contact is the only news. It shows alone and
    // plays the sound a second time.
    m_fixture->server().addMessage(contact, QStringLiteral("one more"));
    QVERIFY(cycle());
    QVERIFY(popup->isVisible());
    QCOMPARE(itemIds(popup), QList<int>{contact});
    QCOMPARE(sounds.count(), 2);
    // Stopped so that the next case starts silent.
    Multimedia::instance()->stop();
}

void TestNotifications::popUpText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Strings of 129 and 130 copies of one repeated character test the length limit, which is
    // counted in characters.
    const QString s129(129, QChar(0x0436));
    const QString s130(130, QChar(0x0436));
    // Text of 130 characters or more is cut to 130 and gets three dots, so 129 is the longest text
    // shown whole.
    QTest::newRow("129 characters kept whole") << s129 << s129;
    QTest::newRow("130 characters get dots") << s130 << s130 + "...";
    QTest::newRow("longer cut after 130") << s130 + "tail" << s130 + "...";
    // Tags are removed by the shortest match from an opening bracket to the next closing one, even
    // across a line break. A bracket without a partner is kept.
    QTest::newRow("bold first word") << "<b>Hello</b> world" << "Hello world";
    QTest::newRow("several tags, shortest match") << "a <i>b</i> c <br/>d" << "a b c d";
    QTest::newRow("lone opening bracket") << "price < 500" << "price < 500";
    QTest::newRow("closing bracket only") << "5 > 3" << "5 > 3";
    QTest::newRow("tag over a line break") << "<a\nhref=\"x\">link</a>" << "link";
    // The cut comes before tag removal. 125 x's plus the six characters of the span tag make 131.
    // The cut at 130 leaves an unclosed fragment, and that fragment stays in front of the dots.
    QTest::newRow("tag cut at 130 stays") << QString(125, 'x') + "<span>" << QString(125, 'x') + "<span...";
    QTest::newRow("empty") << QString() << QString();
}

void TestNotifications::popUpText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(MainWidget::popUpText(text), shown);
}

void TestNotifications::defaultCorners_data()
{
    QTest::addColumn<bool>("projects");
    QTest::addColumn<bool>("messages");
    QTest::addColumn<int>("messageBottom");  // the message pop-up's top is H minus this

    // The project pop-up sits 330 from the right edge and 170 above the bottom edge of the
    // available area. The message pop-up takes that place when it is alone and goes 130 higher, to
    // 300, when both show. The only-projects row never reads its 0.
    QTest::newRow("only messages") << false << true << 170;
    QTest::newRow("both") << true << true << 300;
    QTest::newRow("only projects") << true << false << 0;
}

void TestNotifications::defaultCorners()
{
    QFETCH(bool, projects);
    QFETCH(bool, messages);
    QFETCH(int, messageBottom);

    setNews(projects, messages);
    announce();
    // w and h are the right and bottom edges of the available area, not its width and height.
    const int w = m_screen.x() + m_screen.width();
    const int h = m_screen.y() + m_screen.height();
    GToolMessage *projectPopup = m_window->projectPopUp();
    GToolMessage *messagePopup = m_window->messagePopUp();
    QCOMPARE(projectPopup->isVisible(), projects);
    QCOMPARE(messagePopup->isVisible(), messages);
    if (projects)
        QCOMPARE(projectPopup->pos(), QPoint(w - 330, h - 170));
    if (messages)
        QCOMPARE(messagePopup->pos(), QPoint(w - 330, h - messageBottom));
}

void TestNotifications::rememberedPositionsWrittenBack()
{
    Setting *setting = Setting::instance();
    GToolMessage *projectPopup = m_window->projectPopUp();
    GToolMessage *messagePopup = m_window->messagePopUp();
    // where the user dragged them
    projectPopup->setLastX(120);
    projectPopup->setLastY(240);
    messagePopup->setLastX(400);
    messagePopup->setLastY(80);

    setNews(true, true);
    announce();
    QCOMPARE(projectPopup->pos(), QPoint(120, 240));
    QCOMPARE(messagePopup->pos(), QPoint(400, 80));
    QCOMPARE(setting->getValue("last_x_prj", false).toInt(), 120);
    QCOMPARE(setting->getValue("last_y_prj", false).toInt(), 240);
    QCOMPARE(setting->getValue("last_x_msg", false).toInt(), 400);
    QCOMPARE(setting->getValue("last_y_msg", false).toInt(), 80);

    // Set back to 0 because the later placement cases expect computed places again.
    for (GToolMessage *popup : {projectPopup, messagePopup}) {
        popup->setLastX(0);
        popup->setLastY(0);
    }
}

// The stack of pop-ups in a given available area (another screen's, one
// beside a panel) and around a modal dialog that covers the corner.
void TestNotifications::popUpStack_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("dialog");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QPoint>>("corners");

    const QRect screen(0, 0, 1280, 1024);
    // With a 320 by 129 pop-up on a 1280 by 1024 area, the first corner is 950,854: 330 from the
    // right and 170 above the bottom. Each further pop-up sits 130 higher, so the second is at
    // 724.
    QTest::newRow("the screen's corner") << screen << QRect() << 2 << QList<QPoint>{{950, 854}, {950, 724}};
    // The same offsets from this area's own edges: the right edge at 3200 minus 330 gives 2870,
    // and the bottom at 1050 minus 170 gives 880.
    QTest::newRow("a second screen over a bottom panel") << QRect(1280, 0, 1920, 1050) << QRect() << 1
                                                         << QList<QPoint>{{2870, 880}};
    // Panels at the top and left do not move the corner, since the area still ends at 1280,1024.
    QTest::newRow("panels at the top and the left") << QRect(64, 32, 1216, 992) << QRect() << 2
                                                    << QList<QPoint>{{950, 854}, {950, 724}};
    // Negative coordinates work the same way: a right edge of 1720 gives 1390, and a bottom edge
    // of -30 gives -200.
    QTest::newRow("a screen above the primary one") << QRect(-200, -1080, 1920, 1050) << QRect() << 1
                                                    << QList<QPoint>{{1390, -200}};
    // A dialog away from the corner leaves the stack where it would be without it.
    QTest::newRow("a dialog clear of the corner") << screen << QRect(300, 300, 400, 300) << 2
                                                  << QList<QPoint>{{950, 854}, {950, 724}};
    // The dialog's top is at 700, so the stack starts 10 above it. 561 plus 129 is 690, and the
    // second pop-up is one pitch up at 431.
    QTest::newRow("a dialog over the corner: above it") << screen << QRect(700, 700, 500, 300) << 2
                                                        << QList<QPoint>{{950, 561}, {950, 431}};
    // Above this dialog there is no room, so the stack moves left. 370 plus 320 ends at 690, 10
    // short of the dialog's left edge at 700.
    QTest::newRow("a tall dialog: left of it") << screen << QRect(700, 100, 500, 900) << 2
                                               << QList<QPoint>{{370, 854}, {370, 724}};
    // Left of this dialog only 300 pixels are free for a 320-wide pop-up, and above it there is
    // nothing. The pop-up goes 10 below its bottom at 858, to 868, and 868 plus 129 still ends
    // within 1024.
    QTest::newRow("a tall dialog up to the right edge: below it") << screen << QRect(300, 0, 980, 858) << 1
                                                                   << QList<QPoint>{{950, 868}};
    // A dialog covering the whole area leaves no free place, so the plain corner is used.
    QTest::newRow("a dialog over the whole screen: the corner") << screen << screen << 1 << QList<QPoint>{{950, 854}};
}

void TestNotifications::popUpStack()
{
    QFETCH(QRect, available);
    QFETCH(QRect, dialog);
    QFETCH(int, count);
    QFETCH(QList<QPoint>, corners);
    const QSize size(320, 129);
    const QList<QPoint> stack = PopUpPlacement::stack(available, size, count, dialog);
    QCOMPARE(stack, corners);
    for (const QPoint &corner : stack) {
        QVERIFY(available.contains(QRect(corner, size)));
        // The overlap check is skipped when the dialog is the whole area, as in the last row.
        if (dialog.isValid() && dialog != available)
            QVERIFY(!dialog.intersects(QRect(corner, size)));
    }
}

// News that come while a modal dialog covers the corner go where they leave
// its buttons free; a dialog that comes up over the pop-ups moves them.
void TestNotifications::popUpsClearOfModalDialog()
{
    const QRect available = PopUpPlacement::availableArea();
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // The dialog sits 20 pixels in from the right and bottom edges, over the default corner.
    dialog.setGeometry(available.x() + available.width() - 520, available.y() + available.height() - 320, 500, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Confirms that this dialog is the active modal widget before the news arrive.
    QCOMPARE(QApplication::activeModalWidget(), &dialog);

    setNews(true, true);
    announce();
    GToolMessage *projectPopup = m_window->projectPopUp();
    GToolMessage *messagePopup = m_window->messagePopUp();
    QVERIFY(projectPopup->isVisible() && messagePopup->isVisible());
    for (GToolMessage *popup : {projectPopup, messagePopup}) {
        QVERIFY2(!popup->frameGeometry().intersects(dialog.frameGeometry()), qPrintable(QString("%1,%2").arg(popup->x()).arg(popup->y())));
        QVERIFY(available.contains(popup->frameGeometry()));
    }
    // Wherever the stack goes, the message pop-up stays exactly one pitch above the project
    // pop-up.
    QCOMPARE(messagePopup->pos(), projectPopup->pos() - QPoint(0, PopUpPlacement::pitch));
    dialog.close();

    // a dialog that comes up later over the shown pop-ups moves them away
    setNews(true, true);
    announce();
    // With the first dialog closed, the pop-ups go back to the plain stack of two. QTRY lets the
    // move finish inside the event loop.
    QTRY_COMPARE(projectPopup->pos(), PopUpPlacement::stack(available, projectPopup->size(), 2).first());
    QDialog later;
    later.setWindowModality(Qt::ApplicationModal);
    // This dialog is 40 pixels larger than the project pop-up on every side and comes up after the
    // pop-ups have appeared. Both pop-ups must end up clear of it.
    later.setGeometry(projectPopup->geometry().adjusted(-40, -40, 40, 40));
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QTRY_VERIFY(!projectPopup->frameGeometry().intersects(later.frameGeometry()));
    QVERIFY(!messagePopup->frameGeometry().intersects(later.frameGeometry()));
    later.close();
}

void TestNotifications::popWindowOffShowsNothing()
{
    // With pop_window off, announcing must show neither pop-up.
    Setting::instance()->setValue(QStringLiteral("pop_window"), false, false);
    setNews(true, true);
    announce();
    QVERIFY(!m_window->projectPopUp()->isVisible());
    QVERIFY(!m_window->messagePopUp()->isVisible());
    // announced again next time
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select count(*) from ReadProjects where StatusShow = 0 and id_prj in (%1)")
                                           .arg(sectionFive)),
             QString::number(numbers(sectionFive).size()));
}

void TestNotifications::soundRule_data()
{
    QTest::addColumn<bool>("news");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<bool>("popUps");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("played");  // "standard", "user" or none

    // Sound depends on sound_notification and on there being news, not on pop_window.
    // standart_song chooses the standard sound over user_song.
    QTest::newRow("standard sound") << true << true << true << true << "standard";
    QTest::newRow("user's sound") << true << true << true << false << "user";
    QTest::newRow("pop-ups off still sound") << true << true << false << true << "standard";
    QTest::newRow("sound off") << true << false << true << true << QString();
    QTest::newRow("nothing new") << false << true << true << true << QString();
}

void TestNotifications::soundRule()
{
    QFETCH(bool, news);
    QFETCH(bool, soundOn);
    QFETCH(bool, popUps);
    QFETCH(bool, standard);
    QFETCH(QString, played);

    Setting *setting = Setting::instance();
    // A real file from the test data, so the user's choice has something to play.
    const QString userSong = QFINDTESTDATA("sound/default.wav");
    setting->setValue(QStringLiteral("sound_notification"), soundOn, false);
    setting->setValue(QStringLiteral("pop_window"), popUps, false);
    setting->setValue(QStringLiteral("standart_song"), standard, false);
    setting->setValue(QStringLiteral("user_song"), userSong, false);
    Multimedia::instance()->stop();
    setNews(news, news);
    announce();
    QCOMPARE(Multimedia::instance()->isPlaying(), !played.isEmpty());
    if (!played.isEmpty())
        QCOMPARE(Multimedia::instance()->currentFile(),
                 played == QLatin1String("standard") ? Multimedia::standardSound() : userSong);
    Multimedia::instance()->stop();
    // Sound is switched off again so that later cases that do not set it stay silent.
    setting->setValue(QStringLiteral("sound_notification"), false, false);
}

void TestNotifications::userSoundWithoutFileSoundsStandard_data()
{
    QTest::addColumn<QString>("userSong");
    QTest::newRow("none chosen") << QString();
    QTest::newRow("file gone") << "/nonexistent/gigbell/bell.wav";
}

void TestNotifications::userSoundWithoutFileSoundsStandard()
{
    QFETCH(QString, userSong);

    // stored by an older version: the user's sound, with nothing to play
    Setting *setting = Setting::instance();
    setting->setValue(QStringLiteral("sound_notification"), true, false);
    setting->setValue(QStringLiteral("pop_window"), true, false);
    // standart_song is false and user_song is empty or missing, yet the standard sound must play
    // rather than nothing.
    setting->setValue(QStringLiteral("standart_song"), false, false);
    setting->setValue(QStringLiteral("user_song"), userSong, false);
    Multimedia::instance()->stop();
    setNews(true, true);
    announce();
    QVERIFY(Multimedia::instance()->isPlaying());
    QCOMPARE(Multimedia::instance()->currentFile(), Multimedia::standardSound());
    Multimedia::instance()->stop();
    setting->setValue(QStringLiteral("sound_notification"), false, false);
    // Puts the standard choice back for later cases.
    setting->setValue(QStringLiteral("standart_song"), true, false);
}

void TestNotifications::toolTipAndIcon_data()
{
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("projects");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("title");

    const QString plain = ":/image/image/tray_icon.png";
    const QString news = ":/image/image/tray_icon_anim_1.png";
    // the window's title carries the count too, for a desktop without a tray
    QTest::newRow("0/0") << 0 << 0 << "Gigbell" << plain << "Gigbell";
    QTest::newRow("m/0") << 2 << 0 << "Gigbell\nNew message: 2" << news << "Gigbell (2)";
    QTest::newRow("0/p") << 0 << 3 << "Gigbell\nNew projects: 3" << news << "Gigbell (3)";
    QTest::newRow("m/p") << 1 << 4 << "Gigbell\nNew message: 1\nNew projects: 4" << news << "Gigbell (5)";
}

void TestNotifications::toolTipAndIcon()
{
    QFETCH(int, messages);
    QFETCH(int, projects);
    QFETCH(QString, tip);
    QFETCH(QString, icon);
    QFETCH(QString, title);

    // Leaves exactly the given number of unread messages, taken in id order from newer inbox
    // conversations.
    QVERIFY(exec("update Messages set statusRead = 1"));
    QVERIFY(exec(QStringLiteral("update Messages set statusRead = 0 where id in (select m.id from Messages m, "
                                "ConOnFolder c where c.id_cont = m.cont_id and c.id_folder = -7 and "
                                "c.i_last_read < c.his_last_post order by m.id limit %1)").arg(messages)));
    // The project count reads StatusRead, not StatusShow.
    QVERIFY(exec("update ReadProjects set StatusRead = 1"));
    // sectionFive ends in an ID descending order, so the limit picks the newest projects.
    QVERIFY(exec(QStringLiteral("update ReadProjects set StatusRead = 0 where id_prj in (%1 limit %2)")
                     .arg(sectionFive).arg(projects)));
    m_window->createToolTip();
    // the counts come from the counting thread
    QTRY_COMPARE(m_window->tray()->toolTip(), tip);
    QCOMPARE(iconImage(m_window->tray()->icon()), iconImage(QIcon(icon)));
    QCOMPARE(m_window->windowTitle(), title);
}

void TestNotifications::titleClick_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("proOnly");
    QTest::newRow("project") << true << false;
    QTest::newRow("PRO-only project, user not PRO") << true << true;
    QTest::newRow("message") << false << false;
}

void TestNotifications::titleClick()
{
    QFETCH(bool, project);
    QFETCH(bool, proOnly);

    // the window in the tray, showing the other view
    m_window->changeType_topmenu(project ? GTopMenu::PrivateMessages : GTopMenu::Projects);
    QVERIFY(waitForList(*m_window));
    m_window->hide();

    // After clearing all news, exactly one item is made new: the newest section-5 project, or the
    // messages of the first newer inbox conversation.
    setNews(false, false);
    const int id = numbers(sectionFive).first();
    const int contact = numbers("select id_cont from ConOnFolder where id_folder = -7 and i_last_read < his_last_post "
                                "order by id_cont").value(0);
    QVERIFY(contact);
    if (project) {
        QVERIFY(exec(QStringLiteral("update ReadProjects set StatusShow = 0, StatusRead = 0 where id_prj = %1").arg(id)));
        // Pro is 1 only in the PRO-only row, and it is set back to 0 at the end of every row.
        QVERIFY(exec(QStringLiteral("update Projects set Pro = %1 where ID = %2").arg(proOnly ? 1 : 0).arg(id)));
    } else {
        QVERIFY(exec(QStringLiteral("update Messages set statusRead = 0 where cont_id = %1").arg(contact)));
    }
    announce();
    GToolMessage *popup = project ? m_window->projectPopUp() : m_window->messagePopUp();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QCOMPARE(popup->items().value(0).id, project ? id : contact);

    UrlCatcher catcher;
    TestSupport::MessageLog log;
    click(popup->form()->lbTitle);
    // A PRO-only project for a user without PRO opens nothing. After 100 ms the window is still
    // hidden and the project is still unread.
    if (project && proOnly) {
        QTest::qWait(100);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(MarketplaceFixture::value(QStringLiteral("select StatusRead from ReadProjects where id_prj = %1").arg(id)),
                 QStringLiteral("0"));
    } else if (project) {
        QTRY_VERIFY(m_window->isVisible());
        QCOMPARE(m_window->view(), GTopMenu::Projects);
        // the project view is loaded once on the way to the preview
        QCOMPARE(viewLoads(log.lines(), "projects"), 1);
        QVERIFY(shownPreview(*m_window));
        QCOMPARE(shownPreview(*m_window)->id(), id);
        QCOMPARE(MarketplaceFixture::value(QStringLiteral("select StatusRead from ReadProjects where id_prj = %1").arg(id)),
                 QStringLiteral("1"));
        // A project opens inside the window, never as a link.
        QVERIFY(catcher.urls.isEmpty());
    } else {
        const QString link = MarketplaceFixture::value(QStringLiteral("select link from Contacts where id = %1").arg(contact));
        // A message title opens the contact's link once and marks all of its messages read.
        QCOMPARE(catcher.urls, QStringList{link});
        QCOMPARE(MarketplaceFixture::value(
                     QStringLiteral("select count(*) from Messages where statusRead = 0 and cont_id = %1").arg(contact)),
                 QStringLiteral("0"));
    }
    QVERIFY(exec(QStringLiteral("update Projects set Pro = 0 where ID = %1").arg(id)));
    m_window->hide();
}

void TestNotifications::markAllToRead_data()
{
    QTest::addColumn<bool>("project");
    QTest::newRow("project pop-up") << true;
    QTest::newRow("message pop-up") << false;
}

void TestNotifications::markAllToRead()
{
    QFETCH(bool, project);

    setNews(true, true);
    // Every project is also unread, so the tool tip lists both kinds before the click.
    QVERIFY(exec("update ReadProjects set StatusRead = 0"));
    announce();
    GToolMessage *popup = project ? m_window->projectPopUp() : m_window->messagePopUp();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // isCounting going false means the counting thread has finished and the tool tip is current.
    QTRY_VERIFY(!m_window->isCounting());
    const QString tip = m_window->tray()->toolTip();
    QVERIFY(tip.contains("New message") && tip.contains("New projects"));

    click(popup->form()->lbMark_all_to_read);
    QTRY_VERIFY(!popup->isVisible());
    const QString unreadProjects = MarketplaceFixture::value("select count(*) from ReadProjects where StatusRead = 0");
    const int unreadMessages = numbers(inboxMessages).size();
    // only what the pop-up announced
    QCOMPARE(unreadProjects == QLatin1String("0"), project);
    QCOMPARE(unreadMessages == 0, !project);
    QTRY_VERIFY(!m_window->isCounting());
    QCOMPARE(m_window->tray()->toolTip().contains("New projects"), !project);
    QCOMPARE(m_window->tray()->toolTip().contains("New message"), project);
}

void TestNotifications::perKindSwitches_data()
{
    QTest::addColumn<QVariant>("projectPopUp");
    QTest::addColumn<QVariant>("messagePopUp");
    QTest::addColumn<QVariant>("projectSound");
    QTest::addColumn<QVariant>("messageSound");
    QTest::addColumn<bool>("newProjects");
    QTest::addColumn<bool>("newMessages");
    QTest::addColumn<bool>("sounded");

    // never stored: the two common switches alone decide
    QTest::newRow("none stored") << QVariant() << QVariant() << QVariant() << QVariant() << true << true << true;
    QTest::newRow("project pop-up off") << QVariant(false) << QVariant() << QVariant() << QVariant() << true << true << true;
    QTest::newRow("message pop-up off") << QVariant() << QVariant(false) << QVariant() << QVariant() << true << true << true;
    QTest::newRow("both sounds off") << QVariant() << QVariant() << QVariant(false) << QVariant(false) << true << true << false;
    // a sound that is off for the kind that came, on for the other
    QTest::newRow("only projects new, their sound off") << QVariant() << QVariant() << QVariant(false) << QVariant(true)
                                                        << true << false << false;
    QTest::newRow("only messages new, project sound off") << QVariant() << QVariant() << QVariant(false) << QVariant(true)
                                                          << false << true << true;
}

void TestNotifications::perKindSwitches()
{
    QFETCH(QVariant, projectPopUp);
    QFETCH(QVariant, messagePopUp);
    QFETCH(QVariant, projectSound);
    QFETCH(QVariant, messageSound);
    QFETCH(bool, newProjects);
    QFETCH(bool, newMessages);
    QFETCH(bool, sounded);

    Setting *setting = Setting::instance();
    setting->setValue(QStringLiteral("sound_notification"), true, false);
    setting->setValue(QLatin1String(NoticePolicy::popUpProjectsKey), projectPopUp, false);
    setting->setValue(QLatin1String(NoticePolicy::popUpMessagesKey), messagePopUp, false);
    setting->setValue(QLatin1String(NoticePolicy::soundProjectsKey), projectSound, false);
    setting->setValue(QLatin1String(NoticePolicy::soundMessagesKey), messageSound, false);
    Multimedia::instance()->stop();
    setNews(newProjects, newMessages);
    announce();

    // A null QVariant means the setting was never stored, and it counts as on.
    const bool projectsShown = newProjects && (projectPopUp.isNull() || projectPopUp.toBool());
    const bool messagesShown = newMessages && (messagePopUp.isNull() || messagePopUp.toBool());
    QCOMPARE(m_window->projectPopUp()->isVisible(), projectsShown);
    QCOMPARE(m_window->messagePopUp()->isVisible(), messagesShown);
    QCOMPARE(Multimedia::instance()->isPlaying(), sounded);
    // a kind not shown stays news for the next time
    if (newProjects)
        QCOMPARE(MarketplaceFixture::value(
                     QStringLiteral("select count(*) from ReadProjects where StatusShow = 0 and id_prj in (%1)").arg(sectionFive)),
                 projectsShown ? QStringLiteral("0") : QString::number(numbers(sectionFive).size()));

    Multimedia::instance()->stop();
    setting->setValue(QStringLiteral("sound_notification"), false, false);
    // Each per-kind key is stored back as a null QVariant so that later cases see none stored.
    for (const char *key : {NoticePolicy::popUpProjectsKey, NoticePolicy::popUpMessagesKey, NoticePolicy::soundProjectsKey,
                            NoticePolicy::soundMessagesKey})
        setting->setValue(QLatin1String(key), QVariant(), false);
}

void TestNotifications::quietHours_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("quiet");

    // The start is inside the span and the end outside it: 13:00 is quiet in 12:00 to 14:00, but
    // 14:00 is not.
    QTest::newRow("in, same day") << "13:00" << "12:00" << "14:00" << true;
    QTest::newRow("at the end, same day") << "14:00" << "12:00" << "14:00" << false;
    // An end earlier than the start runs across midnight. 23:30 and 03:00 are quiet in 22:00 to
    // 07:00, while 07:05 and 21:59 are not, and equal ends make an empty span.
    QTest::newRow("before midnight, across it") << "23:30" << "22:00" << "07:00" << true;
    QTest::newRow("after midnight, across it") << "03:00" << "22:00" << "07:00" << true;
    QTest::newRow("morning, across midnight") << "07:05" << "22:00" << "07:00" << false;
    QTest::newRow("evening, before it") << "21:59" << "22:00" << "07:00" << false;
    QTest::newRow("empty span") << "10:00" << "10:00" << "10:00" << false;
}

void TestNotifications::quietHours()
{
    QFETCH(QString, now);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, quiet);
    const QTime time = QTime::fromString(now, "HH:mm");
    // First the pure function is checked, then the same answer through the stored settings and an
    // injected clock.
    QCOMPARE(NoticePolicy::inQuietHours(time, QTime::fromString(from, "HH:mm"), QTime::fromString(to, "HH:mm")), quiet);

    Setting *setting = Setting::instance();
    setting->setValue(QLatin1String(NoticePolicy::quietHoursKey), true, false);
    setting->setValue(QLatin1String(NoticePolicy::quietFromKey), from, false);
    setting->setValue(QLatin1String(NoticePolicy::quietToKey), to, false);
    NoticePolicy::setClock([time] { return QDateTime(QDate(2026, 3, 2), time); });
    QCOMPARE(NoticePolicy::quiet(), quiet);
    setting->setValue(QLatin1String(NoticePolicy::quietHoursKey), false, false);
    // With quiet hours switched off, the same time is never quiet.
    QVERIFY(!NoticePolicy::quiet());
    // An empty function removes the injected clock.
    NoticePolicy::setClock({});
}

void TestNotifications::quietHoursThenOneAnnouncement()
{
    Setting *setting = Setting::instance();
    setting->setValue(QStringLiteral("sound_notification"), true, false);
    setting->setValue(QLatin1String(NoticePolicy::quietHoursKey), true, false);
    setting->setValue(QLatin1String(NoticePolicy::quietFromKey), QStringLiteral("22:00"), false);
    setting->setValue(QLatin1String(NoticePolicy::quietToKey), QStringLiteral("07:00"), false);
    QDateTime clock(QDate(2026, 3, 2), QTime(23, 30));
    // clock is captured by reference, so assigning to it later moves the time that NoticePolicy
    // sees.
    NoticePolicy::setClock([&clock] { return clock; });
    Multimedia::instance()->stop();

    // the night's cycles: news kept, neither shown nor sounded
    setNews(true, true);
    announce();
    // Three hours later it is 02:30, still inside 22:00 to 07:00.
    clock = clock.addSecs(3 * 3600);
    announce();
    QVERIFY(!m_window->projectPopUp()->isVisible());
    QVERIFY(!m_window->messagePopUp()->isVisible());
    QVERIFY(!Multimedia::instance()->isPlaying());
    // Nothing was announced in quiet hours, so every section-5 project stays unannounced.
    QCOMPARE(MarketplaceFixture::value(
                 QStringLiteral("select count(*) from ReadProjects where StatusShow = 0 and id_prj in (%1)").arg(sectionFive)),
             QString::number(numbers(sectionFive).size()));
    // still counted
    m_window->createToolTip();
    QTRY_VERIFY(m_window->tray()->toolTip().contains("New message"));

    // the morning's first cycle announces the night's news together
    clock = QDateTime(QDate(2026, 3, 3), QTime(7, 1));
    // At 07:01 the span is over, and the first announcement shows every kept project and the
    // messages, with sound.
    announce();
    QVERIFY(m_window->projectPopUp()->isVisible());
    QCOMPARE(itemIds(m_window->projectPopUp()), numbers(sectionFive));
    QVERIFY(m_window->messagePopUp()->isVisible());
    QVERIFY(Multimedia::instance()->isPlaying());

    Multimedia::instance()->stop();
    setting->setValue(QStringLiteral("sound_notification"), false, false);
    setting->setValue(QLatin1String(NoticePolicy::quietHoursKey), false, false);
    NoticePolicy::setClock({});
}

void TestNotifications::snooze_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("until");
    // From 22:40, the hour's pause ends at 23:40 and the other action's pause at the following
    // midnight.
    QTest::newRow("for 1 hour") << "actSnoozeHour" << "2026-03-02T23:40:00";
    QTest::newRow("until tomorrow") << "actSnoozeTomorrow" << "2026-03-03T00:00:00";
}

void TestNotifications::snooze()
{
    QFETCH(QString, action);
    QFETCH(QString, until);
    QDateTime clock(QDate(2026, 3, 2), QTime(22, 40));
    NoticePolicy::setClock([&clock] { return clock; });

    QAction *snooze = m_window->findChild<QAction *>(action);
    QVERIFY(snooze);
    // Both pause actions must be in the tray menu.
    QVERIFY(m_window->menu()->actions().contains(snooze));
    snooze->trigger();
    QCOMPARE(NoticePolicy::snoozedUntil(), QDateTime::fromString(until, Qt::ISODate));
    QVERIFY(NoticePolicy::quiet());
    setNews(true, false);
    announce();
    QVERIFY(!m_window->projectPopUp()->isVisible());

    // over by itself
    clock = QDateTime::fromString(until, Qt::ISODate).addSecs(1);
    QVERIFY(!NoticePolicy::quiet());
    announce();
    QVERIFY(m_window->projectPopUp()->isVisible());

    // the permanent switch ends a pause too
    clock = QDateTime(QDate(2026, 3, 2), QTime(22, 40));
    snooze->trigger();
    QAction *notice = m_window->findChild<QAction *>("actDisableNotice");
    // Triggered twice, the switch ends where it began, yet the pause started just before it is
    // gone.
    notice->trigger();
    notice->trigger();
    QVERIFY(!NoticePolicy::quiet());
    NoticePolicy::setClock({});
}

void TestNotifications::quietEnds_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("snoozedUntil");
    QTest::addColumn<QString>("ends");   // empty: not quiet

    // quiet hours 22:00-07:00
    QTest::newRow("evening") << "2026-03-02T23:30:00" << QString() << "2026-03-03T07:00:00";
    QTest::newRow("after midnight") << "2026-03-03T03:00:00" << QString() << "2026-03-03T07:00:00";
    QTest::newRow("day") << "2026-03-03T12:00:00" << QString() << QString();
    QTest::newRow("paused in the day") << "2026-03-03T12:00:00" << "2026-03-03T13:00:00" << "2026-03-03T13:00:00";
    // a pause that ends in the quiet hours leaves them to run
    QTest::newRow("paused into the night") << "2026-03-02T21:30:00" << "2026-03-02T22:30:00" << "2026-03-03T07:00:00";
}

void TestNotifications::quietEnds()
{
    QFETCH(QString, now);
    QFETCH(QString, snoozedUntil);
    QFETCH(QString, ends);
    Setting *setting = Setting::instance();
    setting->setValue(QLatin1String(NoticePolicy::quietHoursKey), true, false);
    setting->setValue(QLatin1String(NoticePolicy::quietFromKey), QStringLiteral("22:00"), false);
    setting->setValue(QLatin1String(NoticePolicy::quietToKey), QStringLiteral("07:00"), false);
    setting->setValue(QLatin1String(NoticePolicy::snoozedUntilKey), snoozedUntil, false);
    const QDateTime clock = QDateTime::fromString(now, Qt::ISODate);
    NoticePolicy::setClock([clock] { return clock; });
    QCOMPARE(NoticePolicy::quietEnds(), QDateTime::fromString(ends, Qt::ISODate));
    QCOMPARE(NoticePolicy::quiet(), !ends.isEmpty());
    NoticePolicy::setClock({});
    // The pause is ended and quiet hours switched off so that later cases are not quiet.
    NoticePolicy::endSnooze();
    setting->setValue(QLatin1String(NoticePolicy::quietHoursKey), false, false);
}

void TestNotifications::detailsDialog()
{
    Setting *setting = Setting::instance();
    NoticeDetails details;
    details.show();
    QVERIFY(QTest::qWaitForWindowExposed(&details));
    Ui::NoticeDetails *form = details.form();
    // none stored: every kind on, no quiet hours
    QVERIFY(form->chbProjectPopUp->isChecked() && form->chbProjectSound->isChecked());
    QVERIFY(form->chbMessagePopUp->isChecked() && form->chbMessageSound->isChecked());
    QVERIFY(!form->chbQuietHours->isChecked());
    QVERIFY(!form->teQuietFrom->isEnabled());

    // the boxes have no text of their own: the space bar ticks them
    for (QCheckBox *box : {form->chbMessagePopUp, form->chbProjectSound, form->chbQuietHours}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    // Ticking the quiet-hours box enables the time edits.
    QVERIFY(form->teQuietFrom->isEnabled());
    form->teQuietFrom->setTime(QTime(23, 15));
    form->teQuietTo->setTime(QTime(6, 45));
    click(form->buttons->button(QDialogButtonBox::Ok));
    QVERIFY(!details.isVisible());

    // The three ticked boxes were flipped: message pop-up off, project sound off and quiet hours
    // on. The untouched project pop-up is stored as on, and the times are stored as HH:mm text.
    QCOMPARE(setting->getValue(QLatin1String(NoticePolicy::popUpMessagesKey), false).toBool(), false);
    QCOMPARE(setting->getValue(QLatin1String(NoticePolicy::soundProjectsKey), false).toBool(), false);
    QCOMPARE(setting->getValue(QLatin1String(NoticePolicy::popUpProjectsKey), false).toBool(), true);
    QCOMPARE(setting->getValue(QLatin1String(NoticePolicy::quietFromKey), false).toString(), QStringLiteral("23:15"));
    QCOMPARE(setting->getValue(QLatin1String(NoticePolicy::quietToKey), false).toString(), QStringLiteral("06:45"));
    QVERIFY(setting->getValue(QLatin1String(NoticePolicy::quietHoursKey), false).toBool());

    // shown again as stored
    NoticeDetails again;
    QVERIFY(!again.form()->chbMessagePopUp->isChecked());
    QVERIFY(again.form()->chbQuietHours->isChecked());
    QCOMPARE(again.form()->teQuietFrom->time(), QTime(23, 15));
    // The per-kind keys go back to never stored and quiet hours off for later cases.
    for (const char *key : {NoticePolicy::popUpProjectsKey, NoticePolicy::popUpMessagesKey, NoticePolicy::soundProjectsKey,
                            NoticePolicy::soundMessagesKey})
        setting->setValue(QLatin1String(key), QVariant(), false);
    setting->setValue(QLatin1String(NoticePolicy::quietHoursKey), false, false);
}

void TestNotifications::alertRulesAtAnnouncement_data()
{
    QTest::addColumn<bool>("onlyMatches");
    QTest::addColumn<bool>("withSound");
    QTest::newRow("all announced, rule's sound") << false << true;
    QTest::newRow("only matches, standard sound") << true << false;
}

void TestNotifications::alertRulesAtAnnouncement()
{
    QFETCH(bool, onlyMatches);
    QFETCH(bool, withSound);

    Setting *setting = Setting::instance();
    setting->setValue(QStringLiteral("sound_notification"), true, false);
    setting->setValue(QStringLiteral("standart_song"), true, false);
    Multimedia::instance()->stop();
    const QList<int> news = numbers(sectionFive);
    // a rule made of the whole title of the newest project
    const int matching = news.first();
    AlertRule rule;
    rule.kind = AlertRule::Phrase;
    // The rule's phrase is the project's whole title, so exactly that project matches.
    rule.text = MarketplaceFixture::value(QStringLiteral("select Title from Projects where ID = %1").arg(matching));
    const QString ruleSound = QFINDTESTDATA("sound/default.wav");
    if (withSound)
        rule.soundFile = ruleSound;
    // Saved before the announcement; an empty list is saved again at the end.
    QVERIFY(AlertRuleStore::save({rule}));
    QVERIFY(AlertRuleStore::setAnnounceOnlyMatches(onlyMatches));
    setNews(true, false);
    announce();

    GToolMessage *popup = m_window->projectPopUp();
    QVERIFY(popup->isVisible());
    const QList<int> shown = itemIds(popup);
    // With onlyMatches only the matching project is listed. Otherwise all section-5 projects are
    // listed, newest first.
    QCOMPARE(shown, onlyMatches ? QList<int>{matching} : news);
    // the rule named before the title; the others as they were
    QCOMPARE(popup->items().first().title.left(rule.text.size() + 9),
             QStringLiteral("<b>") + rule.text.toHtmlEscaped() + QStringLiteral("</b>: "));
    if (!onlyMatches)
        QVERIFY(!popup->items().last().title.startsWith(QStringLiteral("<b>")));
    // The rule's own sound is played over the standard one when the rule has a file.
    QCOMPARE(Multimedia::instance()->currentFile(), withSound ? ruleSound : Multimedia::standardSound());
    // the projects kept quiet are passed over as announced ones are
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select count(*) from ReadProjects where StatusShow = 0 "
                                                      "and id_prj in (%1)").arg(sectionFive)),
             QStringLiteral("0"));

    Multimedia::instance()->stop();
    setting->setValue(QStringLiteral("sound_notification"), false, false);
    // An empty rule list and announce-only-matches off restore the store for other cases.
    QVERIFY(AlertRuleStore::save({}));
    QVERIFY(AlertRuleStore::setAnnounceOnlyMatches(false));
}

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
