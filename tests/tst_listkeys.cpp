// The project list driven from the keyboard alone, with real key presses:
// the arrows, Enter, Backspace and Alt+Left, Space, Ctrl+O and Ctrl+R; and
// the conversations of the message view: the arrows and Enter; and the
// window's Tab order, the buttons above the list reached with it, the
// menus' focus marks and the filter switch.
#include "filterbutton.h"
#include "gbuttonrect.h"
#include "gigcore.h"
#include "gitemprivatemessage.h"
#include "gtopmenu.h"
#include "gtopmenuitem.h"
#include "gleftmenuitem.h"
#include "projectsearchfield.h"
#include "setting.h"
#include "gitempreviewproject.h"
#include "gitemproject.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "testsupport.h"
#include "ui_mainwindow.h"
#include "viewtestsupport.h"

#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

using namespace ViewTest;

class TestListKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arrowsMoveAVisibleFocus();
    void enterOpensAndBackReturns_data();
    void enterOpensAndBackReturns();
    void spaceMarksRead();
    void ctrlOOpensTheProject();
    void ctrlRUpdatesNow();
    void messageArrowsAndEnter();
    void tabOrder();
    void tabReachesTheButtonAboveTheList_data();
    void tabReachesTheButtonAboveTheList();
    void menuFocusMark_data();
    void menuFocusMark();
    void filterSwitchFromTheKeyboard();
    void failedCycleLeavesTheFocusInSight_data();
    void failedCycleLeavesTheFocusInSight();
    void folderKeepsTheKeyboardThroughUpdates();

private:
    GItemProject *marked() const;
    GItemPrivateMessage *markedMessage() const;
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<MainWidget> m_window;
};

void TestListKeys::initTestCase()
{
    MarketplaceSizes sizes;
    sizes.projectsPerSection = 5;
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());
    m_window = shownWindowAfterFirstCycle();
    QVERIFY(m_window);
    m_window->projectPopUp()->hide();
    m_window->messagePopUp()->hide();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

GItemProject *TestListKeys::marked() const
{
    GItemProject *found = nullptr;
    for (GItemProject *card : projectCards(*m_window)) {
        if (card->hasKeyboardMark()) {
            if (found)
                return nullptr;   // one card at a time
            found = card;
        }
    }
    return found;
}

GItemPrivateMessage *TestListKeys::markedMessage() const
{
    GItemPrivateMessage *found = nullptr;
    for (GItemPrivateMessage *card : messageCards(*m_window)) {
        if (card->hasKeyboardMark()) {
            if (found)
                return nullptr;   // one card at a time
            found = card;
        }
    }
    return found;
}

void TestListKeys::press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

void TestListKeys::arrowsMoveAVisibleFocus()
{
    const QList<GItemProject *> cards = projectCards(*m_window);
    QVERIFY(cards.size() >= 3);
    QVERIFY(!marked());
    press(Qt::Key_Down);
    QCOMPARE(marked(), cards.at(0));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(marked(), cards.at(2));
    press(Qt::Key_Up);
    QCOMPARE(marked(), cards.at(1));
    // the mark is drawn: a frame in the list's green at the card's edge
    const QImage image = cards.at(1)->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, 1).rgb(), QColor(0x5d, 0xa2, 0x3e).rgb());
    for (int i = 0; i < cards.size() + 3; ++i)
        press(Qt::Key_Up);
    QCOMPARE(marked(), cards.at(0));   // stays at the first
}

void TestListKeys::enterOpensAndBackReturns_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
}

void TestListKeys::enterOpensAndBackReturns()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    const QList<int> list = projectIds(*m_window);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QVERIFY(marked());
    const int id = marked()->id();
    press(Qt::Key_Return);
    QVERIFY(shownPreview(*m_window));
    QCOMPARE(shownPreview(*m_window)->id(), id);
    press(key, Qt::KeyboardModifiers(modifiers));
    QVERIFY(waitForList(*m_window));
    QVERIFY(!shownPreview(*m_window));
    QCOMPARE(projectIds(*m_window), list);
}

void TestListKeys::spaceMarksRead()
{
    press(Qt::Key_Down);
    GItemProject *card = marked();
    QVERIFY(card);
    QVERIFY(exec(QStringLiteral("update ReadProjects set StatusRead = 0 where id_prj = %1").arg(card->id())));
    card->setNew(true);
    press(Qt::Key_Space);
    QVERIFY(!card->isNew());
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select StatusRead from ReadProjects where id_prj = %1").arg(card->id())),
             QStringLiteral("1"));
}

void TestListKeys::ctrlOOpensTheProject()
{
    UrlCatcher catcher;
    press(Qt::Key_Down);
    GItemProject *card = marked();
    QVERIFY(card);
    press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(catcher.urls, QStringList{card->link()});
    // in the preview: its project
    press(Qt::Key_Return);
    QVERIFY(shownPreview(*m_window));
    press(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls.last(), shownPreview(*m_window)->link());
    press(Qt::Key_Backspace);
    QVERIFY(waitForList(*m_window));
}

void TestListKeys::ctrlRUpdatesNow()
{
    QCOMPARE(m_fixture->runAndWait([this] { press(Qt::Key_R, Qt::ControlModifier); }), 1);
    QCOMPARE(GigCore::instance()->status(), 0);
}

void TestListKeys::messageArrowsAndEnter()
{
    click(m_window->form()->gtopmenu->items.at(1));
    QCOMPARE(m_window->view(), GTopMenu::PrivateMessages);
    const QList<GItemPrivateMessage *> cards = messageCards(*m_window);
    QVERIFY(cards.size() >= 3);
    QVERIFY(!markedMessage());
    press(Qt::Key_Down);
    QCOMPARE(markedMessage(), cards.at(0));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    QCOMPARE(markedMessage(), cards.at(1));
    const QImage image = cards.at(1)->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, 1).rgb(), QColor(0x5d, 0xa2, 0x3e).rgb());

    // a conversation has neither a preview to leave nor a read mark of its own
    UrlCatcher catcher;
    const QList<int> list = contactIds(*m_window);
    for (const auto &key : {QPair<int, int>(Qt::Key_Space, Qt::NoModifier), QPair<int, int>(Qt::Key_Backspace, Qt::NoModifier),
                            QPair<int, int>(Qt::Key_Left, Qt::AltModifier)}) {
        press(key.first, Qt::KeyboardModifiers(key.second));
        QCOMPARE(m_window->view(), GTopMenu::PrivateMessages);
        QCOMPARE(contactIds(*m_window), list);
        QCOMPARE(markedMessage(), cards.at(1));
    }
    QVERIFY(catcher.urls.isEmpty());

    // Enter does what a click on the name does: reads the conversation and
    // opens it; the focus stays on it in the list built anew
    const int contact = markedMessage()->id();
    QVERIFY(exec(QStringLiteral("update Messages set statusRead = 0 where cont_id = %1").arg(contact)));
    press(Qt::Key_Return);
    QCOMPARE(catcher.urls,
             QStringList{MarketplaceFixture::value(QStringLiteral("select link from Contacts where id = %1").arg(contact))});
    QCOMPARE(MarketplaceFixture::value(
                 QStringLiteral("select count(*) from Messages where statusRead = 0 and cont_id = %1").arg(contact)),
             QStringLiteral("0"));
    QVERIFY(markedMessage());
    QCOMPARE(markedMessage()->id(), contact);

    click(m_window->form()->gtopmenu->items.at(0));
    QVERIFY(waitForList(*m_window));
}

void TestListKeys::tabOrder()
{
    Ui::MainWindow *form = m_window->form();
    QList<QWidget *> expected;
    for (GTopMenuItem *item : form->gtopmenu->items)
        expected << item;
    expected << form->gleftmenu->filterButton();
    for (GLeftMenuItem *item : form->gleftmenu->items)
        expected << item;
    auto *markAll = m_window->findChild<GButtonRect *>(QStringLiteral("lbMark_all"));
    auto *search = m_window->findChild<ProjectSearchField *>();
    auto *update = m_window->findChild<QLabel *>(QStringLiteral("updateLabel"));
    QVERIFY(markAll && search && update);
    expected << markAll << search << form->scrollArea << update;

    form->gtopmenu->items.at(0)->setFocus(Qt::TabFocusReason);
    QList<QWidget *> forward{QApplication::focusWidget()};
    for (int i = 1; i < expected.size(); ++i) {
        press(Qt::Key_Tab);
        forward << QApplication::focusWidget();
    }
    QCOMPARE(forward, expected);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), expected.first());   // round again
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), expected.last());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->scrollArea);

    // a menu entry reached with Tab is chosen with Enter, as with a click
    form->gtopmenu->items.at(1)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QCOMPARE(m_window->view(), GTopMenu::PrivateMessages);
    form->gtopmenu->items.at(0)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(m_window->view(), GTopMenu::Projects);
    QVERIFY(waitForList(*m_window));
    // and the update button with Enter
    update->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_fixture->runAndWait([this] { press(Qt::Key_Return); }), 1);
    QVERIFY(waitForList(*m_window));
}

void TestListKeys::tabReachesTheButtonAboveTheList_data()
{
    QTest::addColumn<bool>("inPreview");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Mark all, Space") << false << int(Qt::Key_Space) << QStringLiteral("lbMark_all");
    QTest::newRow("Mark all, Enter") << false << int(Qt::Key_Return) << QStringLiteral("lbMark_all");
    QTest::newRow("back, Enter") << true << int(Qt::Key_Return) << QStringLiteral("BackItemProject");
    QTest::newRow("back, Space") << true << int(Qt::Key_Space) << QStringLiteral("BackItemProject");
}

// The button above the list comes right after the left menu, where it sits
// on screen; Space or Enter presses it, a click does not take the focus.
void TestListKeys::tabReachesTheButtonAboveTheList()
{
    QFETCH(bool, inPreview);
    QFETCH(int, key);
    QFETCH(QString, button);
    Ui::MainWindow *form = m_window->form();

    QVERIFY(exec(QStringLiteral("update ReadProjects set StatusRead = 0")));
    for (GItemProject *card : projectCards(*m_window))
        card->setNew(true);
    const QList<int> list = projectIds(*m_window);
    if (inPreview) {
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QVERIFY(shownPreview(*m_window));
    }

    form->gleftmenu->items.last()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    auto *reached = qobject_cast<GButtonRect *>(QApplication::focusWidget());
    QVERIFY(reached);
    QCOMPARE(reached->objectName(), button);
    // its rim turns the green of the list's keyboard mark
    const QImage look = reached->grab().toImage();
    QCOMPARE(look.pixelColor(look.width() / 2, 0).rgb(), QColor(0x5d, 0xa2, 0x3e).rgb());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->gleftmenu->items.last());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), reached);

    press(key);
    if (inPreview) {
        QVERIFY(waitForList(*m_window));
        QVERIFY(!shownPreview(*m_window));
        QCOMPARE(projectIds(*m_window), list);
        // the keyboard's place stays on the button that replaces it
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lbMark_all"));
    } else {
        QCOMPARE(MarketplaceFixture::value(QStringLiteral("select count(*) from ReadProjects where StatusRead = 0")),
                 QStringLiteral("0"));
        for (GItemProject *card : projectCards(*m_window))
            QVERIFY(!card->isNew());
        QCOMPARE(QApplication::focusWidget(), reached);
    }

    // a click presses the button but leaves the focus where it was
    form->scrollArea->setFocus(Qt::TabFocusReason);
    QVERIFY(exec(QStringLiteral("update ReadProjects set StatusRead = 0")));
    click(m_window->findChild<GButtonRect *>(QStringLiteral("lbMark_all")));
    QCOMPARE(MarketplaceFixture::value(QStringLiteral("select count(*) from ReadProjects where StatusRead = 0")),
             QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), form->scrollArea);
}

void TestListKeys::menuFocusMark_data()
{
    QTest::addColumn<bool>("top");
    // the chosen entry's ring: where, inside the edge of its rounded part
    QTest::addColumn<int>("chosenInset");
    QTest::addColumn<QColor>("chosenRing");
    QTest::newRow("left menu") << false << 0 << QColor(0x5d, 0xa2, 0x3e);
    // a tab's green edge would hide the green ring
    QTest::newRow("top menu") << true << 2 << QColor(Qt::white);
}

// An entry of either menu reached with Tab shows a mark of its own, apart
// from the chosen and the hovered look; it goes with the focus, and a click
// leaves none.
void TestListKeys::menuFocusMark()
{
    QFETCH(bool, top);
    QFETCH(int, chosenInset);
    QFETCH(QColor, chosenRing);
    Ui::MainWindow *form = m_window->form();
    QList<GMenuEntry *> entries;
    for (GTopMenuItem *item : form->gtopmenu->items)
        entries << item;
    const int lastTab = int(entries.size()) - 1;
    for (GLeftMenuItem *item : form->gleftmenu->items)
        entries << item;
    // the rounded part that the ring goes round, and the caption
    const auto box = [](GMenuEntry *entry) {
        if (auto *tab = qobject_cast<GTopMenuItem *>(entry))
            return tab->captionLabel()->geometry();
        return static_cast<GLeftMenuItem *>(entry)->captionLabel()->parentWidget()->geometry();
    };
    const auto caption = [](GMenuEntry *entry) {
        if (auto *tab = qobject_cast<GTopMenuItem *>(entry))
            return tab->captionLabel();
        return static_cast<GLeftMenuItem *>(entry)->captionLabel();
    };
    const int chosenAt = top ? 0 : lastTab + 1;
    const int at = chosenAt + 1;
    GMenuEntry *chosen = entries.at(chosenAt);
    GMenuEntry *entry = entries.at(at);
    QVERIFY(chosen->isSelected() && !entry->isSelected());
    QVERIFY(waitForCounts(*m_window));   // the badges as they stay
    const QImage plain = entry->grab().toImage();

    // the chosen entry: a ring of its own over the chosen look
    // from what comes before it: the update button (Tab goes round) or
    // the filter switch
    QWidget *before = top ? m_window->findChild<QLabel *>(QStringLiteral("updateLabel"))
                          : static_cast<QWidget *>(form->gleftmenu->filterButton());
    before->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), chosen);
    QVERIFY(chosen->showsFocusMark());
    const QImage ringed = chosen->grab().toImage();
    QCOMPARE(ringed.pixelColor(box(chosen).center().x(), box(chosen).top() + chosenInset).rgb(), chosenRing.rgb());

    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), entry);
    QVERIFY(!chosen->showsFocusMark());
    QVERIFY(entry->showsFocusMark());
    const QImage focused = entry->grab().toImage();
    QVERIFY(focused != plain);
    // a thin green ring at the edge of the entry's rounded part; the entry
    // keeps its plain look and its size
    QCOMPARE(focused.pixelColor(box(entry).center().x(), box(entry).top()).rgb(), QColor(0x5d, 0xa2, 0x3e).rgb());
    QCOMPARE(focused.size(), plain.size());
    QVERIFY(!entry->isSelected());
    QCOMPARE(caption(entry)->palette().color(QPalette::WindowText), QColor(0x66, 0x66, 0x66));

    press(Qt::Key_Tab);
    QVERIFY(!entry->showsFocusMark());
    QCOMPARE(entry->grab().toImage(), plain);

    // the mouse takes over: the entry clicked gets the focus without a mark
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(entry->showsFocusMark());
    GMenuEntry *other = entries.at(top ? 0 : at + 1);
    click(other);
    QVERIFY(waitForList(*m_window));
    QCOMPARE(QApplication::focusWidget(), other);
    QVERIFY(!other->showsFocusMark());
    QVERIFY(!entry->showsFocusMark());
    QCOMPARE(entry->grab().toImage(), plain);
    // and a click on the focused entry takes its mark away
    press(Qt::Key_Tab);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), other);
    QVERIFY(other->showsFocusMark());
    click(other);
    QVERIFY(waitForList(*m_window));
    QCOMPARE(QApplication::focusWidget(), other);
    QVERIFY(!other->showsFocusMark());
    // and a click does not take the focus from elsewhere
    form->scrollArea->setFocus(Qt::TabFocusReason);
    click(entries.at(top ? 0 : lastTab + 1));
    QVERIFY(waitForList(*m_window));
    QCOMPARE(QApplication::focusWidget(), form->scrollArea);
}

// The filter switch stands first in the left menu. Space flips it as a click
// on it does (the filter setting and a new update follow), a click leaves the
// focus where it was; the focus shows as the menus' green ring, and nothing
// moves.
void TestListKeys::filterSwitchFromTheKeyboard()
{
    Ui::MainWindow *form = m_window->form();
    GFilterButton *filter = form->gleftmenu->filterButton();
    QVERIFY(filter);
    const GFilterButton::Type was = filter->type();
    const QRect switchAt = filter->switchLabel()->geometry();
    const QImage plain = filter->grab().toImage();

    form->gtopmenu->items.last()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), filter);
    const QImage focused = filter->grab().toImage();
    QCOMPARE(focused.size(), plain.size());
    QCOMPARE(focused.pixelColor(0, focused.height() / 2).rgb(), QColor(0x5d, 0xa2, 0x3e).rgb());
    QVERIFY(plain.pixelColor(0, plain.height() / 2).rgb() != QColor(0x5d, 0xa2, 0x3e).rgb());
    QCOMPARE(filter->switchLabel()->geometry(), switchAt);

    QCOMPARE(m_fixture->runAndWait([this] { press(Qt::Key_Space); }), 1);
    QVERIFY(filter->type() != was);
    QCOMPARE(Setting::instance()->getValue(QStringLiteral("filter_on"), false).toBool(), filter->type() == GFilterButton::FilterOn);
    QCOMPARE(QApplication::focusWidget(), filter);
    QVERIFY(waitForList(*m_window));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->gtopmenu->items.last());
    QCOMPARE(filter->grab().toImage().pixelColor(0, plain.height() / 2), plain.pixelColor(0, plain.height() / 2));

    // a click flips it back and leaves the focus on the tab
    QCOMPARE(m_fixture->runAndWait([filter] { click(filter->switchLabel()); }), 1);
    QCOMPARE(filter->type(), was);
    QCOMPARE(QApplication::focusWidget(), form->gtopmenu->items.last());
    QVERIFY(waitForList(*m_window));
    QCOMPARE(filter->grab().toImage(), plain);
}

void TestListKeys::failedCycleLeavesTheFocusInSight_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("inPreview");
    QTest::addColumn<QString>("button");
    QTest::newRow("projects") << int(GTopMenu::Projects) << false << QStringLiteral("lbMark_all");
    QTest::newRow("preview") << int(GTopMenu::Projects) << true << QStringLiteral("BackItemProject");
    QTest::newRow("messages") << int(GTopMenu::PrivateMessages) << false << QStringLiteral("lbMark_all");
}

// A failed update clears the list and its button; the list is built again
// from what is stored (an open preview stays), and the keyboard's place goes
// on to the button above it: a part of the window one can see and Tab on from.
void TestListKeys::failedCycleLeavesTheFocusInSight()
{
    QFETCH(int, view);
    QFETCH(bool, inPreview);
    QFETCH(QString, button);
    Ui::MainWindow *form = m_window->form();
    click(form->gtopmenu->items.at(view));
    QCOMPARE(int(m_window->view()), view);
    if (view == GTopMenu::Projects)
        QVERIFY(waitForList(*m_window));
    if (inPreview) {
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QVERIFY(shownPreview(*m_window));
    }
    QTRY_VERIFY(form->gleftmenu->items.last()->isVisible());   // the menu built anew is shown
    form->gleftmenu->items.last()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), button);

    m_fixture->server().setFault(TestMarketplace::Fault::Http500, -1);
    QCOMPARE(m_fixture->runAndWait([this] { press(Qt::Key_R, Qt::ControlModifier); }), 1);
    QCOMPARE(GigCore::instance()->status(), 2);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), button);
    QVERIFY(focused->isVisible());
    QCOMPARE(bool(shownPreview(*m_window)), inPreview);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->gleftmenu->items.last());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), focused);

    m_fixture->server().setFault(TestMarketplace::Fault::None, 0);
    QCOMPARE(m_fixture->runAndWait([this] { press(Qt::Key_R, Qt::ControlModifier); }), 1);
    QCOMPARE(GigCore::instance()->status(), 0);
    click(form->gtopmenu->items.at(0));
    QVERIFY(waitForList(*m_window));
    QVERIFY(!shownPreview(*m_window));
}

// the message view's folders are built anew at every update: the folder the
// keyboard is on keeps the focus and its mark, after a good or a failed update
void TestListKeys::folderKeepsTheKeyboardThroughUpdates()
{
    Ui::MainWindow *form = m_window->form();
    click(form->gtopmenu->items.at(GTopMenu::PrivateMessages));
    QCOMPARE(m_window->view(), GTopMenu::PrivateMessages);
    QTRY_VERIFY(form->gleftmenu->items.size() > 1 && form->gleftmenu->items.at(1)->isVisible());
    form->gleftmenu->items.at(1)->setFocus(Qt::TabFocusReason);
    const int folder = form->gleftmenu->items.at(1)->id;
    for (const TestMarketplace::Fault fault : {TestMarketplace::Fault::None, TestMarketplace::Fault::Http500}) {
        m_fixture->server().setFault(fault, fault == TestMarketplace::Fault::None ? 0 : -1);
        QCOMPARE(m_fixture->runAndWait([this] { press(Qt::Key_R, Qt::ControlModifier); }), 1);
        // the entries built anew are shown, and focused, once the event loop runs
        QTRY_VERIFY(qobject_cast<GLeftMenuItem *>(QApplication::focusWidget()));
        auto *focused = qobject_cast<GLeftMenuItem *>(QApplication::focusWidget());
        QVERIFY(form->gleftmenu->items.contains(focused));
        QCOMPARE(focused->id, folder);
        QVERIFY(focused->showsFocusMark());
    }
    m_fixture->server().setFault(TestMarketplace::Fault::None, 0);
    QCOMPARE(m_fixture->runAndWait([this] { press(Qt::Key_R, Qt::ControlModifier); }), 1);
    click(form->gtopmenu->items.at(0));
    QVERIFY(waitForList(*m_window));
}

QTEST_MAIN(TestListKeys)
#include "tst_listkeys.moc"
