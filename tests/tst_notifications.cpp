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
#include "popupplacement.h"
#include "setting.h"
#include "testsupport.h"
#include "ui_mainwindow.h"
#include "viewtestsupport.h"

#include <QAction>
#include <QDialog>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace ViewTest;

namespace {

const char sectionFive[] = "select distinct ID from Projects where section_type = 5 order by ID desc";
// unread messages of newer conversations in the inbox, one row each
const char inboxMessages[] =
    "select m.cont_id from Messages m, ConOnFolder c where c.id_cont = m.cont_id and m.statusRead = 0 "
    "and c.i_last_read < c.his_last_post and c.id_folder = -7 order by m.cont_id";

QList<int> itemIds(GToolMessage *popup)
{
    QList<int> ids;
    for (const GToolMessageItem &item : popup->items())
        ids << item.id;
    return ids;
}

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// what is new: every section-5 project unannounced or none, every inbox
// message unread or none
void setNews(bool projects, bool messages)
{
    exec(QStringLiteral("update ReadProjects set StatusShow = 1"));
    if (projects)
        exec(QStringLiteral("update ReadProjects set StatusShow = 0 where id_prj in (%1)").arg(sectionFive));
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
    void titleClick_data();
    void titleClick();
    void markAllToRead_data();
    void markAllToRead();
    void alertRulesAtAnnouncement_data();
    void alertRulesAtAnnouncement();

private:
    bool cycle();
    void announce();
    GItemPreviewProject *shownPreview() const;

    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<MainWidget> m_window;
    QRect m_screen;
};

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
    QVERIFY(m_window->projectPopUp()->isVisible());
    QCOMPARE(itemIds(m_window->projectPopUp()), announced);
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select count(*) from ReadProjects where StatusShow = 1")),
             QString::number(announced.size()));
    QVERIFY(m_window->messagePopUp()->isVisible());
}

void TestNotifications::init()
{
    Setting::instance()->setValue(QStringLiteral("pop_window"), true, false);
}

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

GItemPreviewProject *TestNotifications::shownPreview() const
{
    QLayout *layout = m_window->form()->scrollWidget->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *preview = qobject_cast<GItemPreviewProject *>(layout->itemAt(i)->widget()))
            return preview;
    }
    return nullptr;
}

void TestNotifications::projectsAnnouncedOnce()
{
    const QString otherSections =
        QStringLiteral("select count(*) from ReadProjects where StatusShow = 0 and id_prj not in (%1)").arg(sectionFive);
    const QString neverShown = MarketplaceFixture::value(otherSections);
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

    QVERIFY(cycle());
    QVERIFY(m_window->projectPopUp()->items().isEmpty());
    // projects only of sections 1, 2 and 4 are never announced
    QCOMPARE(MarketplaceFixture::value(otherSections), neverShown);
}

void TestNotifications::messagesAnnouncedOnce_data()
{
    // how the user leaves the first announcement
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("close cross") << "lbClose";
    QTest::newRow("left open") << QString();
}

void TestNotifications::messagesAnnouncedOnce()
{
    QFETCH(QString, closedBy);

    setNews(false, true);
    const QList<int> unread = numbers(inboxMessages);
    QVERIFY(unread.size() >= 2);
    QSignalSpy sounds(Multimedia::instance(), &Multimedia::played);

    // the first cycle announces the unread messages, with the sound
    QVERIFY(cycle());
    GToolMessage *popup = m_window->messagePopUp();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QList<int> shown = itemIds(popup);
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, unread);
    QCOMPARE(sounds.count(), 1);
    if (!closedBy.isEmpty()) {
        click(popup->findChild<QLabel *>(closedBy));
        QTRY_VERIFY(!popup->isVisible());
    }

    // the same messages, still unread: no pop-up, no sound
    for (int round = 0; round < 2; ++round) {
        QVERIFY(cycle());
        QVERIFY(!popup->isVisible());
        QVERIFY(popup->items().isEmpty());
    }
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(numbers(inboxMessages), unread);  // announced is not read

    // a new message is news, alone
    const int contact = unread.first();
    m_fixture->server().addMessage(contact, QStringLiteral("one more"));
    QVERIFY(cycle());
    QVERIFY(popup->isVisible());
    QCOMPARE(itemIds(popup), QList<int>{contact});
    QCOMPARE(sounds.count(), 2);
    Multimedia::instance()->stop();
}

void TestNotifications::popUpText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    const QString s129(129, QChar(0x0436));
    const QString s130(130, QChar(0x0436));
    QTest::newRow("129 characters kept whole") << s129 << s129;
    QTest::newRow("130 characters get dots") << s130 << s130 + "...";
    QTest::newRow("longer cut after 130") << s130 + "tail" << s130 + "...";
    QTest::newRow("bold first word") << "<b>Hello</b> world" << "Hello world";
    QTest::newRow("several tags, shortest match") << "a <i>b</i> c <br/>d" << "a b c d";
    QTest::newRow("lone opening bracket") << "price < 500" << "price < 500";
    QTest::newRow("closing bracket only") << "5 > 3" << "5 > 3";
    QTest::newRow("tag over a line break") << "<a\nhref=\"x\">link</a>" << "link";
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
    QTest::newRow("the screen's corner") << screen << QRect() << 2 << QList<QPoint>{{950, 854}, {950, 724}};
    QTest::newRow("a second screen over a bottom panel") << QRect(1280, 0, 1920, 1050) << QRect() << 1
                                                         << QList<QPoint>{{2870, 880}};
    QTest::newRow("panels at the top and the left") << QRect(64, 32, 1216, 992) << QRect() << 2
                                                    << QList<QPoint>{{950, 854}, {950, 724}};
    QTest::newRow("a screen above the primary one") << QRect(-200, -1080, 1920, 1050) << QRect() << 1
                                                    << QList<QPoint>{{1390, -200}};
    QTest::newRow("a dialog clear of the corner") << screen << QRect(300, 300, 400, 300) << 2
                                                  << QList<QPoint>{{950, 854}, {950, 724}};
    QTest::newRow("a dialog over the corner: above it") << screen << QRect(700, 700, 500, 300) << 2
                                                        << QList<QPoint>{{950, 561}, {950, 431}};
    QTest::newRow("a tall dialog: left of it") << screen << QRect(700, 100, 500, 900) << 2
                                               << QList<QPoint>{{370, 854}, {370, 724}};
    QTest::newRow("a tall dialog up to the right edge: below it") << screen << QRect(300, 0, 980, 858) << 1
                                                                   << QList<QPoint>{{950, 868}};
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
    dialog.setGeometry(available.x() + available.width() - 520, available.y() + available.height() - 320, 500, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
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
    QCOMPARE(messagePopup->pos(), projectPopup->pos() - QPoint(0, PopUpPlacement::pitch));
    dialog.close();

    // a dialog that comes up later over the shown pop-ups moves them away
    setNews(true, true);
    announce();
    QTRY_COMPARE(projectPopup->pos(), PopUpPlacement::stack(available, projectPopup->size(), 2).first());
    QDialog later;
    later.setWindowModality(Qt::ApplicationModal);
    later.setGeometry(projectPopup->geometry().adjusted(-40, -40, 40, 40));
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QTRY_VERIFY(!projectPopup->frameGeometry().intersects(later.frameGeometry()));
    QVERIFY(!messagePopup->frameGeometry().intersects(later.frameGeometry()));
    later.close();
}

void TestNotifications::popWindowOffShowsNothing()
{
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
    setting->setValue(QStringLiteral("standart_song"), false, false);
    setting->setValue(QStringLiteral("user_song"), userSong, false);
    Multimedia::instance()->stop();
    setNews(true, true);
    announce();
    QVERIFY(Multimedia::instance()->isPlaying());
    QCOMPARE(Multimedia::instance()->currentFile(), Multimedia::standardSound());
    Multimedia::instance()->stop();
    setting->setValue(QStringLiteral("sound_notification"), false, false);
    setting->setValue(QStringLiteral("standart_song"), true, false);
}

void TestNotifications::toolTipAndIcon_data()
{
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("projects");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("icon");

    const QString plain = ":/image/image/tray_icon.png";
    const QString news = ":/image/image/tray_icon_anim_1.png";
    QTest::newRow("0/0") << 0 << 0 << "Gigbell" << plain;
    QTest::newRow("m/0") << 2 << 0 << "Gigbell\nNew message: 2" << news;
    QTest::newRow("0/p") << 0 << 3 << "Gigbell\nNew projects: 3" << news;
    QTest::newRow("m/p") << 1 << 4 << "Gigbell\nNew message: 1\nNew projects: 4" << news;
}

void TestNotifications::toolTipAndIcon()
{
    QFETCH(int, messages);
    QFETCH(int, projects);
    QFETCH(QString, tip);
    QFETCH(QString, icon);

    QVERIFY(exec("update Messages set statusRead = 1"));
    QVERIFY(exec(QStringLiteral("update Messages set statusRead = 0 where id in (select m.id from Messages m, "
                                "ConOnFolder c where c.id_cont = m.cont_id and c.id_folder = -7 and "
                                "c.i_last_read < c.his_last_post order by m.id limit %1)").arg(messages)));
    QVERIFY(exec("update ReadProjects set StatusRead = 1"));
    QVERIFY(exec(QStringLiteral("update ReadProjects set StatusRead = 0 where id_prj in (%1 limit %2)")
                     .arg(sectionFive).arg(projects)));
    m_window->createToolTip();
    // the counts come from the counting thread
    QTRY_COMPARE(m_window->tray()->toolTip(), tip);
    QCOMPARE(iconImage(m_window->tray()->icon()), iconImage(QIcon(icon)));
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

    setNews(false, false);
    const int id = numbers(sectionFive).first();
    const int contact = numbers("select id_cont from ConOnFolder where id_folder = -7 and i_last_read < his_last_post "
                                "order by id_cont").value(0);
    QVERIFY(contact);
    if (project) {
        QVERIFY(exec(QStringLiteral("update ReadProjects set StatusShow = 0, StatusRead = 0 where id_prj = %1").arg(id)));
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
        QVERIFY(shownPreview());
        QCOMPARE(shownPreview()->id(), id);
        QCOMPARE(MarketplaceFixture::value(QStringLiteral("select StatusRead from ReadProjects where id_prj = %1").arg(id)),
                 QStringLiteral("1"));
        QVERIFY(catcher.urls.isEmpty());
    } else {
        const QString link = MarketplaceFixture::value(QStringLiteral("select link from Contacts where id = %1").arg(contact));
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
    QVERIFY(exec("update ReadProjects set StatusRead = 0"));
    announce();
    GToolMessage *popup = project ? m_window->projectPopUp() : m_window->messagePopUp();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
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
    rule.text = MarketplaceFixture::value(QStringLiteral("select Title from Projects where ID = %1").arg(matching));
    const QString ruleSound = QFINDTESTDATA("sound/default.wav");
    if (withSound)
        rule.soundFile = ruleSound;
    QVERIFY(AlertRuleStore::save({rule}));
    QVERIFY(AlertRuleStore::setAnnounceOnlyMatches(onlyMatches));
    setNews(true, false);
    announce();

    GToolMessage *popup = m_window->projectPopUp();
    QVERIFY(popup->isVisible());
    const QList<int> shown = itemIds(popup);
    QCOMPARE(shown, onlyMatches ? QList<int>{matching} : news);
    // the rule named before the title; the others as they were
    QCOMPARE(popup->items().first().title.left(rule.text.size() + 9),
             QStringLiteral("<b>") + rule.text.toHtmlEscaped() + QStringLiteral("</b>: "));
    if (!onlyMatches)
        QVERIFY(!popup->items().last().title.startsWith(QStringLiteral("<b>")));
    QCOMPARE(Multimedia::instance()->currentFile(), withSound ? ruleSound : Multimedia::standardSound());
    // the projects kept quiet are passed over as announced ones are
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select count(*) from ReadProjects where StatusShow = 0 "
                                                      "and id_prj in (%1)").arg(sectionFive)),
             QStringLiteral("0"));

    Multimedia::instance()->stop();
    setting->setValue(QStringLiteral("sound_notification"), false, false);
    QVERIFY(AlertRuleStore::save({}));
    QVERIFY(AlertRuleStore::setAnnounceOnlyMatches(false));
}

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
