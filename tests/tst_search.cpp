// The search over every project seen, in the main window: Ctrl+F, results
// from the archive as cards with the words marked, the preview of a project
// the server no longer lists, and the ways back. Real keys and clicks.
#include "alertrulestore.h"
#include "gbuttonrect.h"
#include "gitempreviewproject.h"
#include "gitemproject.h"
#include "mainwidget.h"
#include "marketplacefixture.h"
#include "testsupport.h"
#include "ui_gitemproject.h"
#include "ui_mainwindow.h"
#include "viewtestsupport.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace ViewTest;

// One fixture and one window serve every slot in declaration order. search() always starts with
// Ctrl+F, so a slot can begin while an earlier slot's results are still on screen.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resultsNewestFirstAndMarked();
    void archivedPreviewAndBack();
    void escapeOrClearReturnsToTheSection_data();
    void escapeOrClearReturnsToTheSection();
    void searchSavedAsARule();
    void resultsStayThroughUpdates();

private:
    QLineEdit *field() const;
    void search(const QString &terms);

    // Built once with five projects per section and kept alive for the whole run, because the
    // window's cycles go to its server.
    std::unique_ptr<MarketplaceFixture> m_fixture;
    std::unique_ptr<MainWidget> m_window;
    // The ids the window listed after its first cycle. Leaving a search must restore exactly this
    // list.
    QList<int> m_sectionList;
};

void TestSearch::initTestCase()
{
    MarketplaceSizes sizes;
    sizes.projectsPerSection = 5;
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());
    m_window = shownWindowAfterFirstCycle();
    QVERIFY(m_window);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_sectionList = projectIds(*m_window);
    QVERIFY(!m_sectionList.isEmpty());
    // projects the server listed once and no longer lists
    QVERIFY(exec("insert into ProjectArchive(id, section_type, title, description, price, currency_id, date, link, "
                 "first_seen) values (900001, 5, 'Дизайн <b>логотипа</b> &lt;', 'Нужен дизайнер', 700, 2, "
                 "'01.02.2026 10:00', 'http://example.test/900001', 1),"
                 "(900003, 5, 'Ёлочный дизайн', '', null, null, '02.02.2026 10:00', 'http://example.test/900003', 1),"
                 "(900002, 5, 'Вёрстка', 'без дизайна', null, null, '', '', 1)"));
    // The three archive rows all sit in section 5 and all contain the word "дизайн" in some form.
    // 900001's title keeps raw server markup and an entity, and 900002 has an empty date and link.
    // indexArchived makes the rows searchable; the search slots rely on it succeeding.
    QVERIFY(TestSupport::indexArchived(900001, 900003));
}

QLineEdit *TestSearch::field() const
{
    // Looked up by object name on every call. It returns null if the window has no such field,
    // which search() checks before typing.
    return m_window->findChild<QLineEdit *>(QStringLiteral("projectSearch"));
}

void TestSearch::search(const QString &terms)
{
    // The shortcut goes to the window, not the field, so the window itself must move focus into
    // the field; QTRY_VERIFY waits until it has.
    QTest::keyClick(m_window.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(field());
    QTRY_VERIFY(field()->hasFocus());
    for (const QChar c : terms) {
        // Each character goes as a press event with Qt::Key_unknown and the character as its text,
        // so the field takes the text and not a key code. No release events are sent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field(), &press);
    }
    // The comparisons right after search() use no wait, so the results must already be listed once
    // Return has been handled.
    QTest::keyClick(field(), Qt::Key_Return);
}

void TestSearch::resultsNewestFirstAndMarked()
{
    search(QStringLiteral("дизайн"));
    // All three rows match in different ways: 900003 by "дизайн" in its title, 900002 by "дизайна"
    // in its description, and 900001 by "Дизайн" in its title with another case.
    QCOMPARE(projectIds(*m_window), (QList<int>{900003, 900002, 900001}));
    // The last card is 900001, whose stored title holds a bold tag and an escaped "<".
    GItemProject *card = projectCards(*m_window).last();
    const QString title = card->form()->lbTitle->text();
    // the server's markup shown as text, the word marked around it
    QVERIFY2(title.contains(QStringLiteral("<span style=\"background-color:#ffe066\">Дизайн</span> &lt;b&gt;")),
             qPrintable(title));
    // A result taken from the archive is not shown as new.
    QVERIFY(!card->isNew());
}

void TestSearch::archivedPreviewAndBack()
{
    // "логотип" occurs only inside the bold tag of 900001's raw title, so exactly one card comes
    // back.
    search(QStringLiteral("логотип"));
    QCOMPARE(projectIds(*m_window), QList<int>{900001});
    GItemProject *card = projectCards(*m_window).first();
    // Clicking the title opens a preview even though the server no longer lists this project.
    click(card->form()->lbTitle);
    GItemPreviewProject *preview = shownPreview(*m_window);
    QVERIFY(preview);
    QCOMPARE(preview->id(), 900001);
    // The preview keeps the stored title unchanged, tags and entity included, unlike the card's
    // escaped and marked text.
    QCOMPARE(preview->title(), QStringLiteral("Дизайн <b>логотипа</b> &lt;"));

    // back: the results again
    auto *back = m_window->findChild<GButtonRect *>(QStringLiteral("BackItemProject"));
    QVERIFY(back);
    click(back);
    // Back from the preview returns to the single search result, not to the section list.
    QCOMPARE(projectIds(*m_window), QList<int>{900001});
}

void TestSearch::escapeOrClearReturnsToTheSection_data()
{
    // Each row leaves the search one way: by the Esc key or by the clear button inside the field.
    QTest::addColumn<bool>("byClearButton");
    QTest::newRow("Esc") << false;
    QTest::newRow("clear button") << true;
}

void TestSearch::escapeOrClearReturnsToTheSection()
{
    QFETCH(bool, byClearButton);
    search(QStringLiteral("дизайн"));
    QCOMPARE(projectIds(*m_window).size(), 3);
    if (byClearButton) {
        // The field's clear action is visible only while the field holds text.
        auto *clearAction = field()->findChild<QAction *>(QStringLiteral("clearSearch"));
        QVERIFY(clearAction && clearAction->isVisible());
        QWidget *button = nullptr;
        // associatedObjects() includes the field itself and the button widget made for the action.
        // The loop keeps the widget that is not the field, because a real mouse click must land on
        // that button.
        for (QObject *object : clearAction->associatedObjects()) {
            if (auto *widget = qobject_cast<QWidget *>(object); widget && widget != field())
                button = widget;
        }
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        // Once the field is empty, the action hides again.
        QVERIFY(!clearAction->isVisible());
    } else {
        QTest::keyClick(field(), Qt::Key_Escape);
    }
    // Going back to the section reloads its list asynchronously, so it must be awaited, unlike the
    // search results.
    QVERIFY(waitForList(*m_window));
    // Same ids as before any search: a search leaves the section list as it was.
    QCOMPARE(projectIds(*m_window), m_sectionList);
    QVERIFY(field()->text().isEmpty());
}

void TestSearch::searchSavedAsARule()
{
    // Stored rules are emptied first, so the single rule counted after the click is this slot's
    // own.
    QVERIFY(AlertRuleStore::save({}));
    auto *save = m_window->findChild<QPushButton *>(QStringLiteral("btnSaveSearch"));
    QVERIFY(save);
    QVERIFY(!save->isVisible());   // only beside results
    // Two words are saved as a single Phrase rule holding the whole text, not as two rules.
    search(QStringLiteral("дизайн логотипа"));
    QVERIFY(save->isVisible());
    click(save);
    const QList<AlertRule> rules = AlertRuleStore::load();
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules.first().kind, AlertRule::Phrase);
    QCOMPARE(rules.first().text, QStringLiteral("дизайн логотипа"));
    // After saving, the button is disabled, so the same search cannot be stored twice.
    QVERIFY(!save->isEnabled());
    QTest::keyClick(field(), Qt::Key_Escape);
    QVERIFY(waitForList(*m_window));
    QVERIFY(!save->isVisible());
}

// an update, good or failed, leaves the results the user is reading
void TestSearch::resultsStayThroughUpdates()
{
    search(QStringLiteral("дизайн"));
    const QList<int> found = projectIds(*m_window);
    QCOMPARE(found.size(), 3);
    // An ordinary update cycle runs to its end while the results are shown.
    QCOMPARE(m_fixture->runAndWait([this] { m_window->updateMainTimer(); }), 1);
    QCOMPARE(projectIds(*m_window), found);
    // A cycle that fails with HTTP 500 must leave the results as well. The fault is reset right
    // after it, so the fixture serves normally again.
    m_fixture->server().setFault(TestMarketplace::Fault::Http500);
    QCOMPARE(m_fixture->runAndWait([this] { m_window->updateMainTimer(); }), 1);
    m_fixture->server().setFault(TestMarketplace::Fault::None);
    QCOMPARE(projectIds(*m_window), found);
    // Esc puts the window back on its section list and waits for it.
    QTest::keyClick(field(), Qt::Key_Escape);
    QVERIFY(waitForList(*m_window));
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
