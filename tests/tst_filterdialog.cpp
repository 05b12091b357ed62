/*
 * Drives the real filter dialog with simulated mouse clicks and key presses after one full update
 * from the test marketplace has filled the reference tables. The single dialog, made through the
 * store's factory, is shared by all test functions: init reloads the stored filter and shows it,
 * cleanup hides it, so rows, budget text and saved values carry over from one function to the next
 * in declaration order. A 50 ms timer closes every visible message box with Ok and records its
 * title and text, so warnings never block and can be counted. Helpers turn short tokens into list
 * choices, button clicks and row names, reading the group and specialisation names back from the
 * database.
 */
#include "filter.h"
#include "filteritemsection.h"
#include "filterwidget.h"
#include "gigcore.h"
#include "marketplacefixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

// The filter dialog with real clicks and typing, on the reference tables of a
// full update from the test marketplace.
class TestFilterDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void countryAndCity_data();
    void countryAndCity();
    void saveStoresAndFilters();
    void cancelKeepsEdits();
    void keyboard();
    void budgetTakesDigitsOnly_data();
    void budgetTakesDigitsOnly();
    void storedBudgetNotNumberIgnored_data();
    void storedBudgetNotNumberIgnored();
    void shrinksWhenRowRemoved();

private:
    // Looks up a child of the shared dialog by object name and type.
    template<class T> T *child(const char *name) const { return m_dialog->findChild<T *>(name); }
    // opens the list with a click on its text and clicks the entry
    static void choose(QComboBox *list, int row);
    // carries out "g<group>" (add the whole group), "s<group>.<n>" (add the
    // group's n-th specialisation) or "x<number>" (close the row so numbered);
    // the group and n are list positions
    void step(const QString &step);
    QString title(const QString &token) const;
    QStringList shownRows() const;
    QList<int> rowIds() const;

    std::unique_ptr<MarketplaceFixture> m_fixture;
    FilterWidget *m_dialog = nullptr;
    // Fires every 50 ms for the whole run; its handler clicks Ok on each open message box.
    QTimer m_boxCloser;
    // Each closed box as "title|text"; init clears it, so a test counts only its own warnings.
    QStringList m_boxes;
};

void TestFilterDialog::initTestCase()
{
    // Small counts of projects per section, folders and contacts keep the full update short.
    MarketplaceSizes sizes;
    sizes.projectsPerSection = 4;
    sizes.folders = 1;
    sizes.contactsPerFolder = 2;
    m_fixture = std::make_unique<MarketplaceFixture>(sizes);
    QVERIFY(m_fixture->isReady());
    // Set before the update so the dialog made during it is a real FilterWidget, which the
    // qobject_cast below needs.
    Filter::setDialogFactory([]() -> QDialog * { return new FilterWidget; });

    // a full update brings the reference tables; the dialog is created on the way
    QCOMPARE(m_fixture->runAndWait([] { GigCore::instance()->update(); }), 1);
    // Status 0 is the good result of a cycle; a failed update would leave the reference tables the
    // tests read unfilled.
    QCOMPARE(GigCore::instance()->status(), 0);
    QVERIFY(MarketplaceFixture::count("ProfGroup") >= 3);
    m_dialog = qobject_cast<FilterWidget *>(Filter::instance()->dialog());
    QVERIFY(m_dialog);

    // Scans all top-level widgets rather than waiting on one box, since a box may open after any
    // click during a test; each visible one is logged and closed with Ok.
    connect(&m_boxCloser, &QTimer::timeout, this, [this] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible()) {
                m_boxes << box->windowTitle() + QLatin1Char('|') + box->text();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        }
    });
    m_boxCloser.start(50);
}

void TestFilterDialog::init()
{
    // the stored filter, shown afresh
    m_dialog->loadSettings();
    m_dialog->reloadListsIfEmpty();
    m_boxes.clear();
    // Shown and exposed before each test so simulated clicks land on mapped widgets.
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void TestFilterDialog::cleanup()
{
    m_dialog->hide();
}

void TestFilterDialog::choose(QComboBox *list, int row)
{
    // Clicks the text of the editable list, which the dialog is expected to answer by opening the
    // popup; the wait allows for the popup to appear later.
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = list->model()->index(row, 0);
    // scrollTo first so the entry's visual rectangle lies inside the viewport; the click at its
    // centre picks the entry and closes the popup.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTRY_VERIFY(!view->isVisible());
    // Confirms the click picked the asked row and not a neighbour.
    QCOMPARE(list->currentIndex(), row);
}

void TestFilterDialog::step(const QString &step)
{
    // For "s2.1" parts is ["2", "1"]; for "x3" it is ["3"].
    const QStringList parts = step.mid(1).split('.');
    if (step.startsWith('x')) {
        // Row numbers count from 1, as the shown labels do, hence the minus one into items().
        FilterItemSection *row = m_dialog->items().at(parts[0].toInt() - 1);
        QTest::mouseClick(row->findChild<QLabel *>("lbClose"), Qt::LeftButton);
        return;
    }
    // Both g and s steps first pick the group in cmbSpec; an s step then picks the n-th entry of
    // cmbSubSpec and adds it with addSubSpec.
    choose(child<QComboBox>("cmbSpec"), parts[0].toInt());
    if (step.startsWith('g')) {
        QTest::mouseClick(child<QPushButton>("addSpec"), Qt::LeftButton);
    } else {
        choose(child<QComboBox>("cmbSubSpec"), parts[1].toInt());
        QTest::mouseClick(child<QPushButton>("addSubSpec"), Qt::LeftButton);
    }
}

// the name a token stands for, read from the reference tables
QString TestFilterDialog::title(const QString &token) const
{
    const QStringList parts = token.mid(1).split('.');
    QSqlQuery groups("select id, name from profgroup");
    // The loop calls next() one more time than the position, so g0 lands on the first row and g2
    // on the third; the query's row order must match the order of cmbSpec.
    for (int i = 0; i <= parts[0].toInt(); ++i)
        groups.next();
    if (token.startsWith('g'))
        return groups.value(1).toString();
    // Specialisations of the found group, located by position in the same way.
    QSqlQuery professions("select name from Professions where grp_id = " + groups.value(0).toString());
    for (int i = 0; i <= parts[1].toInt(); ++i)
        professions.next();
    return professions.value(0).toString();
}

QStringList TestFilterDialog::shownRows() const
{
    QStringList rows;
    // Only visible rows are listed; for the first row the text reads "1. " followed by its title,
    // since lbNumber holds "1.".
    for (FilterItemSection *row : m_dialog->items()) {
        if (row->isVisible())
            rows << row->findChild<QLabel *>("lbNumber")->text() + " " + row->findChild<QLabel *>("lbTitle")->text();
    }
    return rows;
}

QList<int> TestFilterDialog::rowIds() const
{
    // Unlike shownRows, ids are taken from every row in items(), visible or not, in items() order.
    QList<int> ids;
    for (FilterItemSection *row : m_dialog->items())
        ids << row->itemId();
    return ids;
}

void TestFilterDialog::rows_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");   // tokens, in row order
    QTest::addColumn<QList<int>>("itemIds");
    QTest::addColumn<int>("warnings");

    // Adding g0 drops the two group-0 specialisations already listed, leaving s1.0 with id 1 and
    // then g0, which takes the freed id 0.
    QTest::newRow("group removes its specialisations")
        << QStringList{"s0.0", "s1.0", "s0.1", "g0"} << QStringList{"s1.0", "g0"} << QList<int>{1, 0} << 0;
    QTest::newRow("specialisation under a chosen group warns")
        << QStringList{"g0", "s0.0"} << QStringList{"g0"} << QList<int>{0} << 1;
    QTest::newRow("specialisation of another group")
        << QStringList{"g0", "s1.0"} << QStringList{"g0", "s1.0"} << QList<int>{0, 1} << 0;
    // Closing row 2 (g1, id 1) frees id 1, which g3 then takes, so the ids read 0, 2, 1 while the
    // numbers stay 1 to 3 in row order.
    QTest::newRow("middle row removed, next takes the free id")
        << QStringList{"g0", "g1", "g2", "x2", "g3"} << QStringList{"g0", "g2", "g3"} << QList<int>{0, 2, 1} << 0;
    QTest::newRow("last row removed")
        << QStringList{"g0", "g1", "x2"} << QStringList{"g0"} << QList<int>{0} << 0;
    QTest::newRow("a name is added once")
        << QStringList{"g0", "g0", "s1.0", "s1.0"} << QStringList{"g0", "s1.0"} << QList<int>{0, 1} << 0;
}

void TestFilterDialog::rows()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, itemIds);
    QFETCH(int, warnings);

    QVERIFY(m_dialog->items().isEmpty());
    for (const QString &s : steps)
        step(s);
    // Retries until the child widgets match, giving closed rows time to leave the dialog before
    // they are counted.
    QTRY_COMPARE(m_dialog->findChildren<FilterItemSection *>().size(), expected.size());

    QStringList rows;
    for (int i = 0; i < expected.size(); ++i)
        rows << QString::number(i + 1) + ". " + title(expected.at(i));
    QCOMPARE(shownRows(), rows);
    QCOMPARE(rowIds(), itemIds);
    // Counts the boxes the timer closed during these steps; only the row that adds a
    // specialisation under a listed group expects one.
    QCOMPARE(m_boxes.size(), warnings);
    if (warnings)
        QCOMPARE(m_boxes.first(), QString("Warning|You can not add a sub, if you have added the entire section"));
}

void TestFilterDialog::countryAndCity_data()
{
    QTest::addColumn<QList<int>>("choices");   // country list rows, one after the other
    QTest::newRow("a country") << QList<int>{2};
    QTest::newRow("another country, then all") << QList<int>{3, 0};
    QTest::newRow("all country") << QList<int>{0};
}

void TestFilterDialog::countryAndCity()
{
    QFETCH(QList<int>, choices);
    auto *countries = child<QComboBox>("cmbCountry");
    auto *cities = child<QComboBox>("cmbCity");
    // Row 0 is the "All country" entry, followed by one entry per country with an id above 0.
    QCOMPARE(countries->itemText(0), QString("All country"));
    QCOMPARE(countries->count(), MarketplaceFixture::count("Country where id > 0") + 1);

    for (int row : choices)
        choose(countries, row);

    QStringList expected{"All city"};
    // For a country the city list is "All city" followed by that country's cities in query order;
    // ending on row 0, as in {3, 0}, must leave only "All city".
    if (choices.last() > 0) {
        QSqlQuery query("Select name from City where country_id = " + countries->currentData().toString());
        while (query.next())
            expected << query.value(0).toString();
        QVERIFY(expected.size() > 1);
    }
    QStringList shown;
    for (int i = 0; i < cities->count(); ++i)
        shown << cities->itemText(i);
    QCOMPARE(shown, expected);
    // The "All city" entry carries 0 as its data.
    QCOMPARE(cities->itemData(0).toInt(), 0);
}

void TestFilterDialog::saveStoresAndFilters()
{
    for (const char *s : {"g0", "s2.1", "g1"})
        step(s);
    QTest::keyClicks(child<QLineEdit>("lneBudgetFrom"), "100");
    QTest::keyClicks(child<QLineEdit>("lneBudgetTo"), "5000");
    choose(child<QComboBox>("cmbCurrency"), 2);
    QTest::mouseClick(child<QCheckBox>("chbOnlyGrt"), Qt::LeftButton, {}, QPoint(7, 8));
    choose(child<QComboBox>("cmbCountry"), 1);
    choose(child<QComboBox>("cmbCity"), 1);
    QTest::keyClicks(child<QLineEdit>("lneKeystring"), "qt developer");
    const QString country = child<QComboBox>("cmbCountry")->currentData().toString();
    const QString city = child<QComboBox>("cmbCity")->currentData().toString();

    // Returns the id as text, or an empty string when no row has the token's name.
    auto id = [this](const char *token, bool group) {
        QSqlQuery query(QString(group ? "select id from ProfGroup where name = '%1'"
                                      : "select id from Professions where name = '%1'")
                            .arg(title(token)));
        return query.next() ? query.value(0).toString() : QString();
    };
    // The stored section and sub_section values are ids each followed by a blank, the form
    // splitIds reads; groups come first, then the specialisation.
    const QString sections = id("g0", true) + " " + id("g1", true) + " ";
    const QString subsections = id("s2.1", false) + " ";

    // Switched on so the cycle the Save click starts sends the criteria; it is switched off again
    // once they are checked.
    Filter::instance()->setOn(true);
    // Clearing the log leaves only the requests of the cycle the Save click starts.
    m_fixture->server().clearRequestLog();
    QSignalSpy cycle(GigCore::instance(), &GigCore::dataUpdate);
    QTest::mouseClick(child<QPushButton>("btnSave"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());

    // show_project_no_budget stays "true" as in a new database, and only_grt reads "true" after
    // the click on its check box.
    const QList<QPair<QString, QString>> stored = {
        {"budget_from", "100"}, {"budget_to", "5000"}, {"budget_currency", "2"},
        {"show_project_no_budget", "true"}, {"show_my_spec", "false"}, {"country", country}, {"city", city},
        {"keystring", "qt developer"}, {"section", sections}, {"sub_section", subsections}, {"only_grt", "true"},
    };
    for (const auto &value : stored) {
        // The name is appended to both sides so a failing comparison shows which setting differs.
        QCOMPARE(MarketplaceFixture::value("select val from FilterSettings where name = '" + value.first + "'")
                     + " " + value.first,
                 value.second + " " + value.first);
    }

    // the cycle it started asks for the filtered projects
    QTRY_COMPARE_WITH_TIMEOUT(cycle.count(), 1, 20000);
    QCOMPARE(GigCore::instance()->status(), 0);
    int filtered = 0;
    for (const QByteArray &body : m_fixture->server().requestLog()) {
        // A request body can hold several calls; only the getProjects calls are checked for the
        // filter.
        for (const ClientCall &call : ClientRequest::parse(body).calls) {
            if (call.name != "getProjects")
                continue;
            ++filtered;
            QCOMPARE(call.keyed.value("cost_from"), QString("100"));
            QCOMPARE(call.keyed.value("keywords"), QString("qt developer"));
            QCOMPARE(call.keyed.value("country"), country);
            // Categories are compared as int lists, so splitIds turns a stored "a b " into [a, b].
            QCOMPARE(call.categories, Filter::splitIds(sections));
            QCOMPARE(call.subcategories, Filter::splitIds(subsections));
        }
    }
    QVERIFY(filtered >= 4);  // the four sections, in every projects request of the cycle
    Filter::instance()->setOn(false);

    // a dialog made anew (the next start) shows the same
    FilterWidget again;
    again.loadSettings();
    QCOMPARE(again.findChild<QLineEdit *>("lneKeystring")->text(), QString("qt developer"));
    QCOMPARE(again.findChild<QComboBox *>("cmbCurrency")->currentIndex(), 2);
    QCOMPARE(again.findChild<QComboBox *>("cmbCity")->currentData().toString(), city);
    QVERIFY(again.findChild<QCheckBox *>("chbOnlyGrt")->isChecked());
    QStringList titles;
    for (FilterItemSection *row : again.items())
        titles << row->title();
    // Reloaded rows list the groups before the specialisation, so s2.1, added second, comes third.
    QCOMPARE(titles, QStringList({title("g0"), title("g1"), title("s2.1")}));
}

void TestFilterDialog::cancelKeepsEdits()
{
    // init left the dialog shown; hiding it lets showDialog open it afresh.
    m_dialog->hide();
    // Snapshot of the stored filter ordered by name, to prove that neither Cancel nor Esc writes
    // anything.
    const QString before = MarketplaceFixture::dump("FilterSettings", "name");
    QSignalSpy cycle(GigCore::instance(), &GigCore::dataUpdate);

    const QString keystring = child<QLineEdit>("lneKeystring")->text();
    const int rowsBefore = m_dialog->items().size();
    int openings = 0;
    auto edit = [&] {
        // a failed check must not leave the modal dialog waiting
        const auto closeAnyway = qScopeGuard([this] { m_dialog->hide(); });
        QTRY_VERIFY(QApplication::activeModalWidget() == m_dialog);
        ++openings;
        QTest::keyClicks(child<QLineEdit>("lneKeystring"), " unsaved");
        step("g3");
        QTest::mouseClick(child<QPushButton>("btnCancel"), Qt::LeftButton);
    };
    // Queued with zero delay so it runs once showDialog is waiting on the dialog; the edit itself
    // waits until the dialog is the active modal widget.
    QTimer::singleShot(0, this, edit);
    Filter::instance()->showDialog();
    // Shows the queued edit ran exactly once before showDialog returned.
    QCOMPARE(openings, 1);
    QVERIFY(!m_dialog->isVisible());

    // the next opening shows the edits; Esc leaves like Cancel
    QTimer::singleShot(0, this, [&] {
        const auto closeAnyway = qScopeGuard([this] { m_dialog->hide(); });
        QTRY_VERIFY(QApplication::activeModalWidget() == m_dialog);
        ++openings;
        QCOMPARE(child<QLineEdit>("lneKeystring")->text(), keystring + " unsaved");
        // The g3 row added before Cancel is still listed, one more than before.
        QCOMPARE(m_dialog->items().size(), rowsBefore + 1);
        QTest::keyClick(m_dialog, Qt::Key_Escape);
    });
    Filter::instance()->showDialog();
    QCOMPARE(openings, 2);
    QVERIFY(!m_dialog->isVisible());

    QCOMPARE(MarketplaceFixture::dump("FilterSettings", "name"), before);
    // A short wait gives a wrongly started cycle time to emit dataUpdate; none may arrive.
    QTest::qWait(200);
    QCOMPARE(cycle.count(), 0);
}

void TestFilterDialog::keyboard()
{
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    child<QLineEdit>("lneBudgetFrom")->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    // At most 15 Tab presses, stopping early if no widget holds the focus.
    for (int i = 0; i < 15 && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // an editable list gives the focus to its line edit
        order << (qobject_cast<QComboBox *>(focus->parentWidget()) ? focus->parentWidget() : focus)->objectName();
    }
    // Sixteen names, the start and one per Tab, with the last Tab wrapping back to lneBudgetFrom.
    QCOMPARE(order, QStringList({"lneBudgetFrom", "lneBudgetTo", "cmbCurrency", "chbWatchNoBudget", "chbOnlyGrt",
                                 "chbOnlyMySpec", "cmbSpec", "addSpec", "cmbSubSpec", "addSubSpec", "cmbCountry",
                                 "cmbCity", "lneKeystring", "btnCancel", "btnSave", "lneBudgetFrom"}));

    // Enter on a focused button presses that button
    auto *add = child<QPushButton>("addSpec");
    add->setFocus();
    const int rows = m_dialog->items().size();
    // Return on addSpec adds the group chosen in cmbSpec as a new row and must leave the dialog
    // open.
    QTest::keyClick(add, Qt::Key_Return);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->items().size(), rows + 1);

    // Enter in a field saves
    QSignalSpy cycle(GigCore::instance(), &GigCore::dataUpdate);
    auto *keystring = child<QLineEdit>("lneKeystring");
    keystring->setFocus();
    // selectAll makes the typed text replace whatever the field held.
    keystring->selectAll();
    QTest::keyClicks(keystring, "enter saves");
    QTest::keyClick(keystring, Qt::Key_Return);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(Filter::instance()->getValue("keystring").toString(), QString("enter saves"));
    // Saving also starts an update cycle, which gets up to 20 seconds against the test server.
    QTRY_COMPARE_WITH_TIMEOUT(cycle.count(), 1, 20000);
}

void TestFilterDialog::budgetTakesDigitsOnly_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Only digits reach the field, at most nine of them: "12345678901" keeps its first nine, and
    // "about fifty" leaves it empty.
    QTest::newRow("letters between digits") << "lneBudgetFrom" << "12a3" << "123";
    QTest::newRow("minus") << "lneBudgetTo" << "-500" << "500";
    QTest::newRow("point and comma") << "lneBudgetFrom" << "1.5,0" << "150";
    QTest::newRow("blank") << "lneBudgetTo" << "1 000" << "1000";
    QTest::newRow("words") << "lneBudgetFrom" << "about fifty" << "";
    QTest::newRow("too long") << "lneBudgetTo" << "12345678901" << "123456789";
}

void TestFilterDialog::budgetTakesDigitsOnly()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    auto *budget = m_dialog->findChild<QLineEdit *>(field);
    QTest::mouseClick(budget, Qt::LeftButton);
    // Clears the field before typing; the Ctrl+A and Backspace at the end leave it empty for the
    // next row.
    budget->selectAll();
    QTest::keyClick(budget, Qt::Key_Backspace);
    QTest::keyClicks(budget, typed);
    QCOMPARE(budget->text(), shown);
    QTest::keyClick(budget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(budget, Qt::Key_Backspace);
}

void TestFilterDialog::storedBudgetNotNumberIgnored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a number") << "2500" << "2500";
    QTest::newRow("nothing") << "" << "";
    QTest::newRow("words") << "from 100" << "";
    QTest::newRow("negative") << "-100" << "";
    QTest::newRow("fraction") << "99.5" << "";
}

void TestFilterDialog::storedBudgetNotNumberIgnored()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    Filter *filter = Filter::instance();
    const QVariant from = filter->getValue("budget_from");
    const QVariant to = filter->getValue("budget_to");
    // Puts both budgets back when the function ends, also after a failed check, so later rows and
    // functions see the old values.
    const auto restore = qScopeGuard([&] {
        filter->setValue("budget_from", from);
        filter->setValue("budget_to", to);
    });
    filter->setValue("budget_from", stored);
    filter->setValue("budget_to", "700");
    // Each stored text not shown as it is must log this debug line, and ignoreMessage fails the
    // test if the line never comes; for "-100" the field stays empty and the line is expected.
    if (stored != shown) {
        QTest::ignoreMessage(QtDebugMsg, qPrintable("void FilterWidget::loadSettings() budget ignored budget_from \""
                                                     + stored + "\""));
    }
    m_dialog->loadSettings();
    QCOMPARE(child<QLineEdit>("lneBudgetFrom")->text(), shown);
    QCOMPARE(child<QLineEdit>("lneBudgetTo")->text(), QString("700"));
}

void TestFilterDialog::shrinksWhenRowRemoved()
{
    // from no rows, three are added and closed again one by one
    while (!m_dialog->items().isEmpty()) {
        // Always closes the first row, waiting each time until the closed row has left before
        // counting again.
        const int rows = m_dialog->items().size();
        step("x1");
        QTRY_COMPARE(m_dialog->findChildren<FilterItemSection *>().size(), rows - 1);
    }
    // With no rows the dialog must shrink to its minimum height.
    QTRY_COMPARE(m_dialog->height(), m_dialog->minimumSizeHint().height());
    QList<int> heights{m_dialog->height()};
    for (const char *s : {"g0", "g1", "g2"}) {
        step(s);
        // Each added row makes the dialog taller; heights keeps the height after each step.
        QTRY_VERIFY(m_dialog->height() > heights.last());
        heights << m_dialog->height();
    }
    // x2 closes g1, then x1 twice closes g0 and g2, and each close must bring back the height
    // recorded one step earlier.
    for (const char *s : {"x2", "x1", "x1"}) {
        step(s);
        heights.removeLast();
        QTRY_COMPARE(m_dialog->height(), heights.last());
    }
}

QTEST_MAIN(TestFilterDialog)
#include "tst_filterdialog.moc"
