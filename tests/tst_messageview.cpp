// The private-message view of the main window on folders, contacts and
// messages written by a real update cycle against the test marketplace,
// driven with real clicks.

#include "gigcore.h"
#include "gitemprivatemessage.h"
#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "gtopmenu.h"
#include "gtopmenuitem.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "testsupport.h"
#include "threadcreatelist.h"
#include "ui_gitemprivatemessage.h"
#include "ui_mainwindow.h"
#include "viewtestsupport.h"

#include <QAction>
#include <QDateTime>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QtTest>

using namespace ViewTest;

namespace {

// Tests the private-message view of the main window against a marketplace database that a first
// update cycle fills, using real clicks on the folder menu, the contact cards and the tray menu.
// contactsOf and inboxCount restate in SQL what the view should list and count, and each case
// compares the widgets with them. Qt Test runs the slots in declared order on one shared window
// and database, so later cases see what earlier ones read or changed. Cases that edit folders open
// a transaction, roll it back and reload the view, and cleanup rolls back whatever a failed case
// left open.
QString contactsOf(int folder)
{
    // Folder -7, the row named Not read in the data, is not a plain membership list. A
    // conversation is listed only while the other side posted after the last read and the
    // conversation still holds an unread message. m_readContact fails the exists clause and
    // m_oldContact fails the time clause, which keeps both of them out.
    if (folder == -7) {
        // newer conversations with at least one unread message of their own
        return QStringLiteral("select id_cont from ConOnFolder c where id_folder = -7 and i_last_read < his_last_post "
                              "and exists (select 1 from Messages m where m.cont_id = c.id_cont and m.statusRead = 0) "
                              "order by order_by");
    }
    // Any other id, including 0 and -1, lists its members by order_by. The order matters because
    // contactIds is compared as a list.
    return QStringLiteral("select id_cont from ConOnFolder where id_folder = %1 order by order_by").arg(folder);
}

// Counts unread messages, not conversations, over the same conversations that contactsOf(-7)
// lists. This is the number that the inbox badge and the tray entry must show.
int inboxCount()
{
    return MarketplaceFixture::value(
               "select count(*) from Messages m, ConOnFolder c where c.id_cont = m.cont_id and m.statusRead = 0 "
               "and c.i_last_read < c.his_last_post and c.id_folder = -7")
        .toInt();
}

} // namespace

class TestMessageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void foldersInSortOrder();
    void contactsOfFolder_data();
    void contactsOfFolder();
    void contactClickReadsAndOpens();
    void firstEntryShowsInbox_data();
    void firstEntryShowsInbox();
    void minimumHeightForFolders_data();
    void minimumHeightForFolders();
    void switchDuringProjectBuild();
    void tabFromTrayLoadsOnce();
    void chosenFolderKeptAcrossCycles_data();
    void chosenFolderKeptAcrossCycles();
    void cleanup();

private:
    GLeftMenuItem *entryOf(int folder) const;
    bool reloadView();

    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<MainWidget> m_window;
    int m_readContact = 0;     // newer conversation, every message read
    int m_oldContact = 0;      // unread message, conversation read since
};

void TestMessageView::initTestCase()
{
    MarketplaceSizes sizes;
    sizes.projectsPerSection = 30;
    sizes.folders = 3;
    sizes.contactsPerFolder = 8;
    sizes.newMessages = 6;
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());

    m_window = shownWindowAfterFirstCycle();
    QVERIFY(m_window);

    // two inbox conversations that must not be listed there
    const QList<int> inbox = numbers(contactsOf(-7));
    // At least four are needed. Indices 1 and 2 are taken out of the inbox below, and with four or
    // more, entries 0 and 3 stay listed for the cases that click inbox cards.
    QVERIFY(inbox.size() >= 4);
    m_readContact = inbox.at(1);
    m_oldContact = inbox.at(2);
    // Every message of this contact is now read, so the exists clause of contactsOf(-7) fails for
    // it.
    QVERIFY(exec(QStringLiteral("update Messages set statusRead = 1 where cont_id = %1").arg(m_readContact)));
    // Last read now equals last post, so the time test fails even though this contact's unread
    // messages stay unread.
    QVERIFY(exec(QStringLiteral("update ConOnFolder set i_last_read = his_last_post where id_cont = %1").arg(m_oldContact)));

    // The second top-menu item switches the window to the message view that every later case works
    // on.
    click(m_window->form()->gtopmenu->items.at(1));
    QCOMPARE(m_window->view(), GTopMenu::PrivateMessages);
}

// Linear search of the left menu by folder id. It returns nullptr when no entry carries that id,
// so most cases check the result before using it.
GLeftMenuItem *TestMessageView::entryOf(int folder) const
{
    for (GLeftMenuItem *item : m_window->form()->gleftmenu->items) {
        if (item->id == folder)
            return item;
    }
    return nullptr;
}

// Enters the view again through the tray menu's actPrivateMessage, the same path a user takes.
// Cases call it after editing MessageFolder so that the menu is rebuilt from the database.
bool TestMessageView::reloadView()
{
    return clickTrayAction(m_window->menu(), trayAction(*m_window, "actPrivateMessage"));
}

void TestMessageView::foldersInSortOrder()
{
    QList<int> ids;
    int widest = 0;
    for (GLeftMenuItem *item : m_window->form()->gleftmenu->items) {
        ids << item->id;
        // Only folder 0 starts selected.
        QCOMPARE(item->isSelected(), item->id == 0);
        widest = qMax(widest, item->textWidth);
    }
    // Menu order follows sort_id. The eight entries are the three server folders plus the five
    // with ids of 0 or below, which are the ones that minimumHeightForFolders keeps after deleting
    // positive ids.
    QCOMPARE(ids, numbers("select id from MessageFolder order by sort_id"));
    QCOMPARE(ids.size(), 8);
    QCOMPARE(entryOf(12)->caption(), QStringLiteral("R&D"));
    // The left column is at least 160 pixels wide and widens to the longest caption. A widest text
    // of 200 gives 200, and one of 120 leaves 160.
    QCOMPARE(m_window->form()->widget_left_menu->minimumWidth(), qMax(160, widest));
    // folder 0 is listed at first
    QCOMPARE(contactIds(*m_window), numbers(contactsOf(0)));
}

// One row each for folder 0, the inbox row -7, Favorites at -1 and server folder 12.
void TestMessageView::contactsOfFolder_data()
{
    QTest::addColumn<int>("folder");
    QTest::newRow("All") << 0;
    QTest::newRow("Not read") << -7;
    QTest::newRow("Favorites") << -1;
    QTest::newRow("server folder") << 12;
}

void TestMessageView::contactsOfFolder()
{
    QFETCH(int, folder);
    GLeftMenuItem *entry = entryOf(folder);
    QVERIFY(entry);
    click(entry);
    QVERIFY(entry->isSelected());

    const QList<int> expected = numbers(contactsOf(folder));
    // An empty folder would let the list comparison pass without showing anything.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(contactIds(*m_window), expected);
    QVERIFY(listEndsWithSpacer(*m_window));
    // isNew follows inbox membership in every folder, not only in -7. A card is new exactly when
    // contactsOf(-7) lists its contact.
    for (GItemPrivateMessage *card : messageCards(*m_window)) {
        const bool unread = numbers(contactsOf(-7)).contains(card->id());
        QCOMPARE(card->isNew(), unread);
    }
    // The two contacts set up in initTestCase must stay out of the inbox list.
    if (folder == -7) {
        QVERIFY(!expected.contains(m_readContact));
        QVERIFY(!expected.contains(m_oldContact));
    }
}

// Clicking a title in the inbox must do several things: mark the contact's messages read, stamp
// i_last_read with the current time and open the contact's link. It must also drop the card and
// lower every badge by the number of messages it read.
void TestMessageView::contactClickReadsAndOpens()
{
    click(entryOf(-7));
    const QList<GItemPrivateMessage *> cards = messageCards(*m_window);
    QVERIFY(!cards.isEmpty());
    GItemPrivateMessage *card = cards.first();
    const int contact = card->id();
    // Counted before the click so that the badge drop can be checked. With 2 unread and an inbox
    // of 5, every badge must read 3 afterwards.
    const int unread = MarketplaceFixture::value(
        QStringLiteral("select count(*) from Messages where statusRead = 0 and cont_id = %1").arg(contact)).toInt();
    const int inbox = inboxCount();
    QVERIFY(unread > 0);
    // Badge counts arrive after the list is drawn, so the check waits for them.
    QVERIFY(waitForCounts(*m_window));
    QCOMPARE(entryOf(-7)->count, inbox);
    const QString link = MarketplaceFixture::value(QStringLiteral("select link from Contacts where id = %1").arg(contact));
    QVERIFY(link.startsWith("http://"));

    UrlCatcher catcher;
    // The clock readings before and after the click bound the i_last_read value that the click
    // writes. This allows for a second boundary passing during the click.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    click(card->form()->lbTitle);
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    QCOMPARE(MarketplaceFixture::value(
                 QStringLiteral("select count(*) from Messages where statusRead = 0 and cont_id = %1").arg(contact)),
             QStringLiteral("0"));
    const qint64 lastRead = MarketplaceFixture::value(
        QStringLiteral("select i_last_read from ConOnFolder where id_cont = %1 and id_folder = -7").arg(contact)).toLongLong();
    QVERIFY(lastRead >= before && lastRead <= after);
    // UrlCatcher records the links opened by the click, which must be exactly the contact's link.
    QCOMPARE(catcher.urls, QStringList{link});

    // the inbox drops it, and its badges with it
    QVERIFY(!contactIds(*m_window).contains(contact));
    // The rest of the list still matches the SQL, in order.
    QCOMPARE(contactIds(*m_window), numbers(contactsOf(-7)));
    QVERIFY(waitForCounts(*m_window));
    QCOMPARE(entryOf(-7)->count, inbox - unread);
    // The first menu entry, folder 0 here, carries the inbox count too, and so does the tray
    // action's text.
    QCOMPARE(m_window->form()->gleftmenu->items.first()->count, inbox - unread);
    QCOMPARE(trayAction(*m_window, "actPrivateMessage")->text(),
             QStringLiteral("Private message (%1)").arg(inbox - unread));
}

void TestMessageView::firstEntryShowsInbox_data()
{
    QTest::addColumn<int>("first");
    QTest::newRow("All first") << 0;
    QTest::newRow("server folder first") << 12;
    QTest::newRow("Favorites first") << -1;
}

void TestMessageView::firstEntryShowsInbox()
{
    QFETCH(int, first);
    QSqlDatabase db = QSqlDatabase::database();
    // The reorder happens inside a transaction so that rolling back and reloading restores the
    // menu. If a check fails before that point, cleanup rolls it back.
    QVERIFY(db.transaction());
    // A sort_id of -100 puts the chosen folder ahead of all the others.
    QVERIFY(exec(QStringLiteral("update MessageFolder set sort_id = -100 where id = %1").arg(first)));
    QVERIFY(reloadView());

    const QList<GLeftMenuItem *> entries = m_window->form()->gleftmenu->items;
    QCOMPARE(entries.first()->id, first);
    const int inbox = inboxCount();
    QVERIFY(inbox > 0);
    QVERIFY(waitForCounts(*m_window));
    // Whatever folder comes first, its badge shows the inbox count with a visible label, and the
    // -7 entry shows the same number.
    QCOMPARE(entries.first()->count, inbox);
    QVERIFY(!entries.first()->countLabel->isHidden());
    QCOMPARE(entries.first()->countLabel->text(), QString::number(inbox));
    QCOMPARE(entryOf(-7)->count, inbox);
    QVERIFY(db.rollback());
    QVERIFY(reloadView());
}

void TestMessageView::minimumHeightForFolders_data()
{
    QTest::addColumn<bool>("onlyFixed");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("height");
    // The expected heights of 325 and 430 differ by 105 for three more entries, which is 35 per
    // entry.
    QTest::newRow("five folders") << true << 5 << 325;
    QTest::newRow("eight folders") << false << 8 << 430;
}

void TestMessageView::minimumHeightForFolders()
{
    QFETCH(bool, onlyFixed);
    QFETCH(int, entries);
    QFETCH(int, height);
    QSqlDatabase db = QSqlDatabase::database();
    QVERIFY(db.transaction());
    // Deleting every positive id leaves the five entries with ids of 0 or below.
    if (onlyFixed)
        QVERIFY(exec("delete from MessageFolder where id > 0"));
    QVERIFY(reloadView());
    QCOMPARE(int(m_window->form()->gleftmenu->items.size()), entries);
    QCOMPARE(m_window->minimumHeight(), height);
    QVERIFY(db.rollback());
    QVERIFY(reloadView());
}

// Qt Test calls this after every case. With no transaction open, rollback just returns false,
// which is ignored here.
void TestMessageView::cleanup()
{
    // a failed case leaves no open transaction behind
    QSqlDatabase::database().rollback();
}

void TestMessageView::switchDuringProjectBuild()
{
    // The first top-menu item starts building the project list, and the switch to messages must
    // cut in while that build runs.
    click(m_window->form()->gtopmenu->items.at(0));
    QVERIFY(m_window->isBuildingList());
    // Gives the build time to get under way before the tray action fires.
    QThread::msleep(300);
    QVERIFY(clickTrayAction(m_window->menu(), trayAction(*m_window, "actPrivateMessage")));
    QVERIFY(waitForList(*m_window));
    QCOMPARE(m_window->view(), GTopMenu::PrivateMessages);
    QVERIFY(m_window->form()->gtopmenu->items.at(1)->isSelected());
    // No project card may be left over from the interrupted build, and the list shown is folder
    // 0's, the folder a tray entry starts on.
    QCOMPARE(anyProjectCards(*m_window), 0);
    QCOMPARE(contactIds(*m_window), numbers(contactsOf(0)));
}

void TestMessageView::tabFromTrayLoadsOnce()
{
    // from the other view and from this one
    for (int round = 0; round < 2; ++round) {
        TestSupport::MessageLog log;
        QVERIFY(reloadView());
        QVERIFY(waitForList(*m_window));
        QCOMPARE(m_window->view(), GTopMenu::PrivateMessages);
        QCOMPARE(viewLoads(log.lines(), "messages"), 1);
        QCOMPARE(viewLoads(log.lines(), "projects"), 0);
    }
}

void TestMessageView::chosenFolderKeptAcrossCycles_data()
{
    QTest::addColumn<int>("folder");
    QTest::addColumn<bool>("fails");
    QTest::newRow("server folder, good cycle") << 12 << false;
    QTest::newRow("Favorites, good cycle") << -1 << false;
    QTest::newRow("server folder, failed cycle") << 12 << true;
}

void TestMessageView::chosenFolderKeptAcrossCycles()
{
    QFETCH(int, folder);
    QFETCH(bool, fails);
    // Starting from a reload puts the view on folder 0 before the chosen folder is clicked.
    QVERIFY(reloadView());
    click(entryOf(folder));
    QCOMPARE(contactIds(*m_window), numbers(contactsOf(folder)));

    if (fails)
        m_fixture->server().setFault(TestMarketplace::Fault::Http500);
    // The cycle is started by the update icon, as a user would start it, and runAndWait must
    // report exactly one cycle.
    QCOMPARE(m_fixture->runAndWait([this] { click(m_window->updateIcon()); }), 1);
    m_fixture->server().setFault(TestMarketplace::Fault::None);
    // Status is 2 after the failed cycle and 0 after a good one.
    QCOMPARE(GigCore::instance()->status(), fails ? 2 : 0);

    // The entry is looked up again after the cycle, so it is checked on the menu as it stands now.
    QVERIFY(entryOf(folder));
    QVERIFY(entryOf(folder)->isSelected());
    // Only the chosen entry is selected, so the cycle did not fall back to folder 0.
    for (GLeftMenuItem *item : m_window->form()->gleftmenu->items)
        QCOMPARE(item->isSelected(), item->id == folder);
    // In both the good and the failed cycle, the chosen folder's contacts stay listed and the list
    // is not empty.
    QCOMPARE(contactIds(*m_window), numbers(contactsOf(folder)));
    QVERIFY(!contactIds(*m_window).isEmpty());
}

QTEST_MAIN(TestMessageView)
#include "tst_messageview.moc"
