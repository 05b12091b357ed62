// The project list of the main window on a database filled by real update
// cycles against the test marketplace, driven with real clicks.

#include "gbuttonrect.h"
#include "gigcore.h"
#include "gitempreviewproject.h"
#include "gitemproject.h"
#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "gtopmenu.h"
#include "gtopmenuitem.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "testsupport.h"
#include "threadcreatelist.h"
#include "ui_gitemproject.h"
#include "ui_mainwindow.h"
#include "viewtestsupport.h"

#include <QAction>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace ViewTest;

namespace {

// the database section behind each of the first four left-menu entries
const int sectionOfEntry[] = {5, 1, 2, 4};

// Builds the query for the newest distinct project identifiers of one database section. For
// example, newestOf(4, 3) selects the three highest IDs stored with section_type 4, highest first.
// It is used as a query of its own and also pasted into an in (...) clause as a subquery.
QString newestOf(int section, int limit)
{
    return QStringLiteral("select distinct ID from Projects where section_type = %1 order by ID desc limit %2")
        .arg(section)
        .arg(limit);
}

} // namespace

// One window and one filled database serve every slot. QtTest runs the slots in the order declared
// here, so each test starts from whatever view, scroll position and read marks the previous one
// left. buildWithSkippedRowEnds is declared last because it deletes office projects and does not
// restore them.
class TestProjectView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sectionListsNewest_data();
    void sectionListsNewest();
    void emptySectionShowsOnlyMarkAll();
    void previewByTitleClick();
    void previewInAWideWindow_data();
    void previewInAWideWindow();
    void backReturnsToTheProject_data();
    void backReturnsToTheProject();
    void markAllMarksEverySection();
    void badgesCountOwnSections_data();
    void badgesCountOwnSections();
    void nothingStrayAfterInterruptedBuild_data();
    void nothingStrayAfterInterruptedBuild();
    void tabFromTrayLoadsOnce();
    void previewSurvivesCycles_data();
    void previewSurvivesCycles();
    void buildWithSkippedRowEnds();

private:
    void openEntry(int entry);
    QList<GButtonRect *> buttonsAboveList() const;

    // Owns the test marketplace and its database for the whole run; it is created in initTestCase.
    std::unique_ptr<MarketplaceFixture> m_fixture;
    // The main window shown after the first update cycle; every test clicks through this same
    // instance.
    std::unique_ptr<MainWidget> m_window;
};

void TestProjectView::initTestCase()
{
    MarketplaceSizes sizes;
    // Eighty projects per section is more than the 61 cards a list shows, so each list is cut at
    // its limit.
    sizes.projectsPerSection = 80;
    sizes.folders = 1;
    sizes.contactsPerFolder = 4;
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());

    // a stored account: the window runs the first cycle by itself
    m_window = shownWindowAfterFirstCycle();
    QVERIFY(m_window);
    // Each of the four sections must hold all 80 projects before any view test runs; 1000 is only
    // a limit above that count.
    for (int section : {1, 2, 4, 5})
        QCOMPARE(numbers(newestOf(section, 1000)).size(), 80);
}

// Opens a left-menu entry with a real click. Entries 0 to 3 map to database sections through
// sectionOfEntry; for example, entry 3 shows section 4.
void TestProjectView::openEntry(int entry)
{
    click(m_window->form()->gleftmenu->items.at(entry));
}

QList<GButtonRect *> TestProjectView::buttonsAboveList() const
{
    // new buttons show, old ones go, once the events are through
    QTest::qWait(50);
    QList<GButtonRect *> buttons;
    // Only visible buttons are kept, since a hidden button can still be a child of widget_to_mark.
    for (GButtonRect *button : m_window->form()->widget_to_mark->findChildren<GButtonRect *>()) {
        if (button->isVisible())
            buttons << button;
    }
    return buttons;
}

void TestProjectView::sectionListsNewest_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("All") << 0;
    QTest::newRow("Freelance") << 1;
    QTest::newRow("Contest") << 2;
    QTest::newRow("In office") << 3;
}

void TestProjectView::sectionListsNewest()
{
    QFETCH(int, entry);
    openEntry(entry);
    // The build runs in the background. Right after the click the window still reports that it is
    // building, and waitForList then waits for the build to end.
    QVERIFY(m_window->isBuildingList());
    QVERIFY(waitForList(*m_window));

    // 61 of the 80 stored, highest identifier first, then the spacer
    const QList<int> expected = numbers(newestOf(sectionOfEntry[entry], 61));
    QCOMPARE(expected.size(), 61);
    QCOMPARE(projectIds(*m_window), expected);
    QVERIFY(listEndsWithSpacer(*m_window));
    QVERIFY(m_window->busyIndicator()->isHidden());
    // no empty stretch below the last card
    const QWidget *list = m_window->form()->scrollWidget;
    const GItemProject *last = projectCards(*m_window).last();
    // Retried until the layout settles, because the list height keeps changing after the build
    // ends; 26 pixels is the allowed gap.
    QTRY_VERIFY(list->height() - last->geometry().bottom() < 26);
    const QList<GButtonRect *> buttons = buttonsAboveList();
    // With a list shown, Mark all must be the only button above it; the preview's back button must
    // be gone.
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), QStringLiteral("Mark all"));
}

void TestProjectView::emptySectionShowsOnlyMarkAll()
{
    // the section is emptied only for this test
    QSqlDatabase db = QSqlDatabase::database();
    // Runs inside a transaction, so the rollback at the end brings the deleted section-4 rows back
    // for later tests.
    QVERIFY(db.transaction());
    QVERIFY(exec("delete from Projects where section_type = 4"));

    // Entry 3 is section 4, which is now empty.
    openEntry(3);
    // no worker is started at all
    QVERIFY(!m_window->isBuildingList());
    QVERIFY(m_window->findChildren<ThreadCreateList *>().isEmpty());
    // Leaves time for any stray build or queued card to appear before checking that there is none.
    QTest::qWait(200);
    QVERIFY(projectCards(*m_window).isEmpty());
    QCOMPARE(anyProjectCards(*m_window), 0);
    QVERIFY(listEndsWithSpacer(*m_window));
    const QList<GButtonRect *> buttons = buttonsAboveList();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->objectName(), QStringLiteral("lbMark_all"));
    QCOMPARE(buttons.first()->text(), QStringLiteral("Mark all"));
    QVERIFY(db.rollback());
}

void TestProjectView::previewByTitleClick()
{
    // The newest all-sections project that has at least one attachment, so the preview has labels
    // to check.
    const QList<int> withFiles = numbers(
        "select distinct ID from Projects where section_type = 5 and ID in (select project_id from Attach) "
        "order by ID desc limit 1");
    QCOMPARE(withFiles.size(), 1);
    const int id = withFiles.first();
    // Marked unread so the card shows as new and the effect of the click on the mark can be seen.
    QVERIFY(exec(QStringLiteral("update ReadProjects set StatusRead = 0 where id_prj = %1").arg(id)));

    openEntry(0);
    QVERIFY(waitForList(*m_window));
    GItemProject *card = nullptr;
    // Found by identifier, because its index in the list is not known.
    for (GItemProject *each : projectCards(*m_window)) {
        if (each->id() == id)
            card = each;
    }
    QVERIFY(card);
    QVERIFY(card->isNew());
    // Scrolled into view first so the click lands on a visible title.
    m_window->form()->scrollArea->ensureWidgetVisible(card);
    click(card->form()->lbTitle);

    // read at once, before anything else happens
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select StatusRead from ReadProjects where id_prj = %1").arg(id)),
             QStringLiteral("1"));
    GItemPreviewProject *preview = shownPreview(*m_window);
    QVERIFY(preview);
    QCOMPARE(preview->id(), id);

    // every stored attachment, by its file name
    QStringList files;
    // Attachments in insertion order. The preview labels must follow the same order, each showing
    // the file name that QUrl takes from the end of the stored link.
    QSqlQuery attachments(QStringLiteral("select link from Attach where project_id = %1 order by id").arg(id));
    while (attachments.next())
        files << QUrl(attachments.value(0).toString()).fileName();
    QVERIFY(!files.isEmpty());
    const QList<QLabel *> labels = preview->attachLabels();
    QCOMPARE(labels.size(), files.size());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY2(labels.at(i)->text().contains(files.at(i)), qPrintable(labels.at(i)->text()));

    // Once the preview is shown, no project card may remain and the back button is the only button
    // above.
    QTest::qWait(100);
    QCOMPARE(anyProjectCards(*m_window), 0);
    const QList<GButtonRect *> buttons = buttonsAboveList();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), QStringLiteral("back to projects list"));
}

// In a window as large as the screen the preview is as tall as its contents
// (its description area once made it take a share of the spare height, as
// empty bands between its rows), and it stays clear of the scroll bar when
// its description is longer than the screen.
void TestProjectView::previewInAWideWindow_data()
{
    QTest::addColumn<int>("paragraphs");
    QTest::newRow("short description") << 1;
    QTest::newRow("longer than the screen") << 60;
}

void TestProjectView::previewInAWideWindow()
{
    QFETCH(int, paragraphs);
    // The newest section-5 project gets a generated description of 1 or 60 paragraphs. Its stored
    // text is kept so it can be written back at the end.
    const int id = numbers(newestOf(5, 1)).first();
    QSqlQuery text;
    QVERIFY(text.exec(QStringLiteral("select Text from Projects where ID = %1").arg(id)) && text.next());
    const QString stored = text.value(0).toString();
    // Ends the read before the same row is updated.
    text.finish();
    QStringList description;
    for (int i = 1; i <= paragraphs; ++i)
        description << QStringLiteral("<p>%1. Макеты, сроки и этапы оплаты.</p>").arg(i);
    QSqlQuery write;
    write.prepare(QStringLiteral("update Projects set Text = ? where ID = ?"));
    write.addBindValue(description.join(QString()));
    write.addBindValue(id);
    QVERIFY(write.exec());

    const QRect before = m_window->geometry();
    // The window takes the whole available screen area, which makes the preview wider than 900
    // pixels.
    m_window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    m_window->loadPreviewProject(id);
    GItemPreviewProject *preview = shownPreview(*m_window);
    QVERIFY(preview);
    QScrollArea *area = m_window->form()->scrollArea;
    // Both conditions are checked at each retry of QTRY_VERIFY, since the preview resizes over
    // several layout passes. With one paragraph no scroll bar is expected; with 60 paragraphs one
    // is.
    const auto settled = [preview, area, paragraphs] {
        // as tall as its contents at its width, not more
        if (preview->height() > preview->heightForWidth(preview->width()) + 1)
            return false;
        // the scroll bar is there exactly when the preview is taller than the view
        return area->verticalScrollBar()->isVisible() == (paragraphs > 1);
    };
    QTRY_VERIFY(preview->width() > 900 && settled());
    // the card, its shadow included, inside the view, left of the scroll bar
    const QRect card(preview->mapTo(area->viewport(), QPoint(0, 0)), preview->size());
    // Only a one-pixel strip along the card's top row is tested. A long preview that runs below
    // the view therefore still passes, as long as its width and top fit.
    QVERIFY(area->viewport()->rect().contains(QRect(card.topLeft(), QSize(card.width(), 1))));
    if (area->verticalScrollBar()->isVisible()) {
        const QRect bar(area->verticalScrollBar()->mapTo(area, QPoint(0, 0)), area->verticalScrollBar()->size());
        // The preview's right edge, mapped into the scroll area, must lie left of the bar's left
        // edge.
        QVERIFY(preview->mapTo(area, QPoint(preview->width(), 0)).x() < bar.left());
    }

    // Restores the description and the window geometry for later tests.
    QSqlQuery restore;
    restore.prepare(QStringLiteral("update Projects set Text = ? where ID = ?"));
    restore.addBindValue(stored);
    restore.addBindValue(id);
    QVERIFY(restore.exec());
    m_window->setGeometry(before);
}

void TestProjectView::backReturnsToTheProject_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("middle of Freelance") << 1 << 20 << false;
    QTest::newRow("near the top of All") << 0 << 3 << false;
    // Index 60 is the last of the 61 cards, the case where the list is scrolled to its end.
    QTest::newRow("last card of Contest") << 2 << 60 << true;
}

void TestProjectView::backReturnsToTheProject()
{
    QFETCH(int, entry);
    QFETCH(int, index);
    QFETCH(bool, atEnd);

    openEntry(entry);
    QVERIFY(waitForList(*m_window));
    // value() gives nullptr for an index past the list, which the QVERIFY below catches.
    GItemProject *card = projectCards(*m_window).value(index);
    QVERIFY(card);
    const int id = card->id();
    m_window->form()->scrollArea->ensureWidgetVisible(card);
    click(card->form()->lbTitle);
    QVERIFY(shownPreview(*m_window));

    // While a preview is shown, the first visible button above it is the back button.
    GButtonRect *back = buttonsAboveList().value(0);
    QVERIFY(back);
    click(back);
    // Back rebuilds the list of the section that was open before the preview.
    QVERIFY(waitForList(*m_window));
    // the same section again
    QCOMPARE(projectIds(*m_window), numbers(newestOf(sectionOfEntry[entry], 61)));

    // The rebuilt list holds new card widgets, so the card is fetched again by the same index and
    // must carry the same project.
    card = projectCards(*m_window).value(index);
    QCOMPARE(card->id(), id);
    QScrollBar *bar = m_window->form()->scrollArea->verticalScrollBar();
    if (atEnd) {
        // the end of the list, the card at its bottom
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        const QWidget *list = m_window->form()->scrollWidget;
        QVERIFY(list->height() - card->geometry().bottom() < 26);
    } else {
        // the project 5 pixels below the top of the list
        QTRY_COMPARE(bar->value(), card->y() - 5);
    }
    // The visible part of the list in list coordinates: the scroll value gives the top and the
    // viewport gives the size. The card's top-left corner must fall inside it.
    const QRect shown(0, bar->value(), m_window->form()->scrollArea->viewport()->width(),
                      m_window->form()->scrollArea->viewport()->height());
    QVERIFY(shown.contains(card->geometry().topLeft()));
    if (atEnd)
        QCOMPARE(card, projectCards(*m_window).last());
}

void TestProjectView::markAllMarksEverySection()
{
    // Every stored mark is set to unread, so each of the four badges has a count to show.
    QVERIFY(exec("update ReadProjects set StatusRead = 0"));
    openEntry(1);
    QVERIFY(waitForList(*m_window));
    const QList<GLeftMenuItem *> entries = m_window->form()->gleftmenu->items;
    for (int entry = 0; entry < 4; ++entry)
        QVERIFY(!entries.at(entry)->countLabel->isHidden());

    GButtonRect *markAll = buttonsAboveList().value(0);
    QVERIFY(markAll);
    QCOMPARE(markAll->text(), QStringLiteral("Mark all"));
    click(markAll);
    // Mark all changes the counts of every section; the test waits for them before checking the
    // badges.
    QVERIFY(waitForCounts(*m_window));

    // every section, not only the one shown
    QCOMPARE(MarketplaceFixture::value("select count(*) from ReadProjects where StatusRead = 0"), QStringLiteral("0"));
    for (GItemProject *card : projectCards(*m_window))
        QVERIFY(!card->isNew());
    for (int entry = 0; entry < 4; ++entry) {
        QCOMPARE(entries.at(entry)->count, 0);
        QVERIFY(entries.at(entry)->countLabel->isHidden());
    }
    // The tray menu entry and the tooltip must follow the same counts as the badges.
    QCOMPARE(trayAction(*m_window, "actProject")->text(), QStringLiteral("Projects (0)"));
    QVERIFY(!m_window->tray()->toolTip().contains(QStringLiteral("New projects")));
}

void TestProjectView::badgesCountOwnSections_data()
{
    // how many projects of each section are left unread: the oldest ones of
    // sections 1, 2 and 4 (not in the all-sections list), the newest of 5
    QTest::addColumn<int>("freelance");
    QTest::addColumn<int>("contest");
    QTest::addColumn<int>("office");
    QTest::addColumn<int>("all");
    QTest::addColumn<int>("clicked");

    QTest::newRow("nothing unread") << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("contest only") << 0 << 3 << 0 << 0 << 1;
    QTest::newRow("all sections only") << 0 << 0 << 0 << 2 << 3;
    // For example, the two oldest freelance, one contest, four office and the five newest
    // all-sections projects are left unread, then entry 2 (Contest) is opened. The all-sections
    // badge must then read 5.
    QTest::newRow("every section") << 2 << 1 << 4 << 5 << 2;
}

void TestProjectView::badgesCountOwnSections()
{
    QFETCH(int, freelance);
    QFETCH(int, contest);
    QFETCH(int, office);
    QFETCH(int, all);
    QFETCH(int, clicked);

    // Starts from everything read, so only the picks below end up unread.
    QVERIFY(exec("update ReadProjects set StatusRead = 1"));
    const QList<QPair<int, int>> picks = {{1, freelance}, {2, contest}, {4, office}};
    for (const auto &pick : picks) {
        // Picks the oldest projects of a section that are not also in section 5. These never add
        // to the all-sections badge, so entry 0 counts exactly `all`.
        QVERIFY(exec(QStringLiteral("update ReadProjects set StatusRead = 0 where id_prj in (select ID from Projects "
                                    "where section_type = %1 and ID not in (select ID from Projects where "
                                    "section_type = 5) order by ID limit %2)")
                         .arg(pick.first)
                         .arg(pick.second)));
    }
    // newestOf used as a subquery marks the `all` newest section-5 projects unread; with all at 0
    // the limit selects none.
    QVERIFY(exec(QStringLiteral("update ReadProjects set StatusRead = 0 where id_prj in (%1)").arg(newestOf(5, all))));

    openEntry(clicked);
    QVERIFY(waitForList(*m_window));
    const QList<GLeftMenuItem *> entries = m_window->form()->gleftmenu->items;
    // Each badge is checked against a count taken from the database and is hidden only when that
    // count is 0.
    for (int entry = 0; entry < 4; ++entry) {
        const int expected = MarketplaceFixture::value(
            QStringLiteral("select count(distinct ID) from Projects, ReadProjects where id_prj = ID and "
                           "StatusRead = 0 and section_type = %1").arg(sectionOfEntry[entry])).toInt();
        GLeftMenuItem *item = entries.at(entry);
        QCOMPARE(item->count, expected);
        QCOMPARE(item->countLabel->isHidden(), expected == 0);
        if (expected != 0)
            QCOMPARE(item->countLabel->text(), QString::number(expected));
    }
    QCOMPARE(entries.at(0)->count, all);
    // The section badges equal the picks only when no section-5 project is unread. A section-5
    // project can also be stored under section 1, 2 or 4, and would then add to that badge too.
    if (all == 0) {
        QCOMPARE(entries.at(1)->count, freelance);
        QCOMPARE(entries.at(2)->count, contest);
        QCOMPARE(entries.at(3)->count, office);
    }
    QCOMPARE(trayAction(*m_window, "actProject")->text(), QStringLiteral("Projects (%1)").arg(all));
}

void TestProjectView::nothingStrayAfterInterruptedBuild_data()
{
    QTest::addColumn<bool>("toMessages");
    QTest::newRow("another section") << false;
    QTest::newRow("message view") << true;
}

void TestProjectView::nothingStrayAfterInterruptedBuild()
{
    QFETCH(bool, toMessages);

    openEntry(1);
    // Starts building Freelance, then switches away while that build is still running.
    QVERIFY(m_window->isBuildingList());
    // the worker queues its rows meanwhile; none has become a card yet
    QThread::msleep(300);
    // Either the message tab of the top menu or the Contest entry interrupts the build.
    if (toMessages)
        click(m_window->form()->gtopmenu->items.at(1));
    else
        openEntry(2);
    QVERIFY(waitForList(*m_window));

    // After the switch to messages no project card may be left over. The tab is then switched back
    // so the next test starts in the project view.
    if (toMessages) {
        QCOMPARE(m_window->view(), GTopMenu::PrivateMessages);
        QCOMPARE(anyProjectCards(*m_window), 0);
        QVERIFY(!messageCards(*m_window).isEmpty());
        click(m_window->form()->gtopmenu->items.at(0));
        QVERIFY(waitForList(*m_window));
    } else {
        // only the cards of the new section, once each, the spacer last
        QCOMPARE(projectIds(*m_window), numbers(newestOf(2, 61)));
        // 61 cards in all, so no card of the interrupted Freelance build remained.
        QCOMPARE(anyProjectCards(*m_window), 61);
        QVERIFY(listEndsWithSpacer(*m_window));
    }
}

void TestProjectView::tabFromTrayLoadsOnce()
{
    // from the other view and from this one
    for (int round = 0; round < 2; ++round) {
        // Round 0 first switches to the message tab, so the tray action has to change the view;
        // round 1 starts from the project view itself.
        if (round == 0) {
            click(m_window->form()->gtopmenu->items.at(1));
            QVERIFY(waitForList(*m_window));
        }
        // Collects log lines only from here on, so the load counts below belong to the tray click
        // alone.
        TestSupport::MessageLog log;
        QVERIFY(clickTrayAction(m_window->menu(), trayAction(*m_window, "actProject")));
        QVERIFY(waitForList(*m_window));
        QCOMPARE(m_window->view(), GTopMenu::Projects);
        // Exactly one load of the project view and none of the message view, in both rounds.
        QCOMPARE(viewLoads(log.lines(), "projects"), 1);
        QCOMPARE(viewLoads(log.lines(), "messages"), 0);
        QCOMPARE(projectIds(*m_window), numbers(newestOf(5, 61)));
    }
}

void TestProjectView::previewSurvivesCycles_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("failed cycle") << true;
    QTest::newRow("good cycle") << false;
}

void TestProjectView::previewSurvivesCycles()
{
    QFETCH(bool, fails);
    openEntry(0);
    QVERIFY(waitForList(*m_window));
    // A preview of the third card of the all-sections list stays open while an update cycle runs.
    GItemProject *card = projectCards(*m_window).value(2);
    QVERIFY(card);
    const int id = card->id();
    m_window->form()->scrollArea->ensureWidgetVisible(card);
    click(card->form()->lbTitle);
    QVERIFY(shownPreview(*m_window));

    // In the failing case the server answers HTTP 500. The fault is cleared right after the cycle
    // so later tests see a working server.
    if (fails)
        m_fixture->server().setFault(TestMarketplace::Fault::Http500);
    QCOMPARE(m_fixture->runAndWait([this] { click(m_window->updateIcon()); }), 1);
    m_fixture->server().setFault(TestMarketplace::Fault::None);
    // Status 2 after the failed cycle, 0 after the good one.
    QCOMPARE(GigCore::instance()->status(), fails ? 2 : 0);

    QTest::qWait(100);
    // After either cycle the same preview is still shown and no list cards were rebuilt behind it.
    QVERIFY(shownPreview(*m_window));
    QCOMPARE(shownPreview(*m_window)->id(), id);
    QVERIFY(projectCards(*m_window).isEmpty());
    QCOMPARE(buttonsAboveList().size(), 1);
    QCOMPARE(buttonsAboveList().first()->objectName(), QStringLiteral("BackItemProject"));
    // and back to the list as ever
    click(buttonsAboveList().first());
    QVERIFY(waitForList(*m_window));
    QVERIFY(!shownPreview(*m_window));
    // The previewed project is still in the list that Back brings up.
    QVERIFY(projectIds(*m_window).contains(id));
}

// Last: it leaves the office section with three projects and a row without
// an identifier.
void TestProjectView::buildWithSkippedRowEnds()
{
    // Keeps only the three newest office projects; newestOf(4, 3) is pasted in as the subquery of
    // the rows to keep.
    QVERIFY(exec("delete from Projects where section_type = 4 and ID not in (" + newestOf(4, 3) + ")"));
    // Adds a row with ID 0 to the same section; the build must still finish with this row present.
    QVERIFY(exec("insert into Projects (ID, Title, section_type) values (0, 'no identifier', 4)"));
    openEntry(3);
    QVERIFY(waitForList(*m_window));
    QVERIFY(!m_window->isBuildingList());
    // Only the three projects with real identifiers appear, highest first, and the build has ended
    // with the busy indicator hidden.
    QCOMPARE(projectIds(*m_window), numbers(newestOf(4, 3)));
    QVERIFY(listEndsWithSpacer(*m_window));
    QVERIFY(m_window->busyIndicator()->isHidden());
}

QTEST_MAIN(TestProjectView)
#include "tst_projectview.moc"
