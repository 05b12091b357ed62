/*
 * Drives AlertRulesDialog with simulated mouse clicks and key events, and checks both the widgets
 * and what AlertRuleStore holds afterwards. initTestCase makes a temporary home, a fresh database
 * and five archived titles for the match count; init empties the stored rules and turns the
 * announce-only option off so that each test starts alike. Each test shows the dialog and waits
 * until it is the active window, because clicks and keys go to the focused widget.
 */
#include "alertrulesdialog.h"
#include "alertrulestore.h"
#include "setting.h"
#include "testsupport.h"
#include "ui_alertrulesdialog.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The alert rules dialog driven by real clicks and keys: adding, editing,
// reordering and removing rules, the live count, a refused expression.
class TestAlertRulesDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void addEditAndSave();
    void invalidExpressionRefused();
    void reorderAndRemove();
    void cancelKeepsTheStoredRules();

private:
    static void typeRule(AlertRulesDialog &dialog, const QString &text);

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

// key presses that carry their text, for any script
static void typeText(QWidget *widget, const QString &text)
{
    // Each character goes as its own press and release with Key_unknown, so only the event text
    // carries it, which works for letters without a key code.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

void TestAlertRulesDialog::typeRule(AlertRulesDialog &dialog, const QString &text)
{
    Ui::AlertRulesDialog *ui = dialog.form();
    QTest::mouseClick(ui->btnAdd, Qt::LeftButton);
    // Adding must move focus into the text field, or the typing would land elsewhere.
    QCOMPARE(dialog.focusWidget(), ui->leText);
    typeText(ui->leText, text);
}

void TestAlertRulesDialog::initTestCase()
{
    TestSupport::useHome(m_home.path(), m_runtime.path());
    Setting::instance();
    QVERIFY(TestSupport::createDatabaseFile(TestSupport::databasePath()));
    // projects seen lately: three of them about design
    const QStringList titles = {"Дизайн сайта", "Дизайнер логотипа", "Вёрстка", "Редизайн", "Веб-дизайн"};
    // Ids 1 to 5; "дизайн" matches "Дизайн сайта", "Дизайнер логотипа" and "Веб-дизайн" but not
    // "Редизайн", which gives the 3 of 5 counted later.
    for (int i = 0; i < titles.size(); ++i)
        QVERIFY(QSqlQuery().exec(QStringLiteral("insert into ProjectArchive(id, title, description, first_seen) "
                                                "values (%1, '%2', '', 1)").arg(i + 1).arg(titles.at(i))));
}

void TestAlertRulesDialog::init()
{
    // Each test starts with no stored rules and the option off.
    QVERIFY(AlertRuleStore::save({}));
    QVERIFY(AlertRuleStore::setAnnounceOnlyMatches(false));
}

void TestAlertRulesDialog::addEditAndSave()
{
    AlertRulesDialog dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Ui::AlertRulesDialog *ui = dialog.form();
    QVERIFY(!ui->cbAnnounceOnly->isChecked());   // off by default
    QVERIFY(!ui->btnRemove->isEnabled());

    typeRule(dialog, QStringLiteral("дизайн"));
    // counted once the typing pauses
    QTRY_COMPARE(ui->lbCount->text(), QStringLiteral("Matches 3 of the 5 projects seen lately"));
    QCOMPARE(ui->listRules->item(0)->text(), QStringLiteral("дизайн"));

    typeRule(dialog, QStringLiteral("верстка"));
    // Clicking near the left edge hits the check box's indicator; the list entry then gets the
    // "not:" prefix.
    QTest::mouseClick(ui->cbExclude, Qt::LeftButton, {}, QPoint(5, ui->cbExclude->height() / 2));
    QCOMPARE(ui->listRules->item(1)->text(), QStringLiteral("not: верстка"));
    // 1 is the one title "верстка" matches, "Вёрстка" through ё folding; the set of rules would
    // give 3, so the count is of the rule in the editor.
    QTRY_COMPARE(ui->lbCount->text(), QStringLiteral("Matches 1 of the 5 projects seen lately"));
    QTest::mouseClick(ui->cbAnnounceOnly, Qt::LeftButton, {}, QPoint(5, ui->cbAnnounceOnly->height() / 2));

    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    // Save accepts the dialog only when no rule is refused.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<AlertRule> stored = AlertRuleStore::load();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).text, QStringLiteral("дизайн"));
    QVERIFY(!stored.at(0).exclude);
    QCOMPARE(stored.at(1).text, QStringLiteral("верстка"));
    QVERIFY(stored.at(1).exclude);
    // Each new rule gets a different colour.
    QVERIFY(stored.at(0).colour != stored.at(1).colour);
    QVERIFY(AlertRuleStore::announceOnlyMatches());
}

void TestAlertRulesDialog::invalidExpressionRefused()
{
    AlertRulesDialog dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Ui::AlertRulesDialog *ui = dialog.form();
    QTest::mouseClick(ui->btnAdd, Qt::LeftButton);
    // Using the Kind value as the index needs the combo's rows in Kind order.
    ui->cbKind->setCurrentIndex(AlertRule::Pattern);
    // Plain ASCII, so keyClicks is enough here.
    QTest::keyClicks(ui->leText, QStringLiteral("(qt|qml"));
    // the engine's own words, while typing
    QVERIFY2(ui->lbProblem->text().contains(QStringLiteral("missing closing parenthesis")),
             qPrintable(ui->lbProblem->text()));
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY(dialog.isVisible());   // not closed, nothing stored
    QVERIFY(AlertRuleStore::load().isEmpty());

    // End puts the cursor after "qml", so the ')' closes the group.
    QTest::keyClick(ui->leText, Qt::Key_End);
    QTest::keyClicks(ui->leText, QStringLiteral(")"));
    // The problem shows and clears while typing, before any save.
    QVERIFY(ui->lbProblem->text().isEmpty());
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(AlertRuleStore::load().size(), 1);
    QCOMPARE(AlertRuleStore::load().first().kind, AlertRule::Pattern);
}

void TestAlertRulesDialog::reorderAndRemove()
{
    AlertRulesDialog dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Ui::AlertRulesDialog *ui = dialog.form();
    for (const char *word : {"a1", "b2", "c3"})
        typeRule(dialog, QString::fromLatin1(word));
    QVERIFY(!ui->btnDown->isEnabled());   // the last rule is chosen
    QTest::mouseClick(ui->btnUp, Qt::LeftButton);
    // Two Ups take "c3" from row 2 to row 0 (c3, a1, b2); Down then gives a1, c3, b2, and Remove
    // takes the chosen "c3".
    QTest::mouseClick(ui->btnUp, Qt::LeftButton);
    QVERIFY(!ui->btnUp->isEnabled());
    QCOMPARE(ui->listRules->currentRow(), 0);
    QTest::mouseClick(ui->btnDown, Qt::LeftButton);
    QTest::mouseClick(ui->btnRemove, Qt::LeftButton);   // "c3", now second
    QTest::mouseClick(ui->btnSave, Qt::LeftButton);
    QStringList texts;
    for (const AlertRule &rule : AlertRuleStore::load())
        texts << rule.text;
    QCOMPARE(texts, (QStringList{"a1", "b2"}));
}

void TestAlertRulesDialog::cancelKeepsTheStoredRules()
{
    AlertRule kept;
    kept.text = QStringLiteral("qt");
    QVERIFY(AlertRuleStore::save({kept}));
    AlertRulesDialog dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Ui::AlertRulesDialog *ui = dialog.form();
    QCOMPARE(ui->leText->text(), QStringLiteral("qt"));   // the first rule is shown
    // Changes the shown rule and adds another, both only inside the dialog.
    typeText(ui->leText, QStringLiteral("ml"));
    typeRule(dialog, QStringLiteral("php"));
    // Cancel must drop both changes, so the store still holds the one rule "qt".
    QTest::mouseClick(ui->btnCancel, Qt::LeftButton);
    QCOMPARE(AlertRuleStore::load().size(), 1);
    QCOMPARE(AlertRuleStore::load().first().text, QStringLiteral("qt"));
}

// The dialog needs a full widget application.
QTEST_MAIN(TestAlertRulesDialog)
#include "tst_alertrulesdialog.moc"
