/*
 * Tests the filter store against a temporary database file: how it splits id lists, the values a
 * new database starts with, how values are written and reloaded, and that it builds its dialog
 * through a replaceable factory. The factory installed in initTestCase hands out a counting fake,
 * and the global pointer lets the last test check that the store's dialog is that fake. The slots
 * run in declaration order and share the one store instance, so later tests see the values earlier
 * ones wrote.
 */
#include "filter.h"
#include "testsupport.h"

#include <QDialog>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// stands in for the filter dialog: counts what the store asks of it
class FakeFilterDialog : public QDialog
{
    Q_OBJECT
public:
    // Each counter rises by one per call of the like-named slot, so a test can tell how often the
    // store invoked it.
    int loads = 0;
    int listReloads = 0;
    int reloadChecks = 0;
public slots:
    void loadSettings() { ++loads; }
    void loadComboBox() { ++listReloads; }
    void reloadListsIfEmpty() { ++reloadChecks; }
};

class TestFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splitIds_data();
    void splitIds();
    void newDatabaseValues();
    void valuesAreWrittenAndRestored();
    void dialogIsAskedThroughTheStore();

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

// Stays null until the factory first runs, which lets dialogIsAskedThroughTheStore show that no
// dialog was made earlier.
static FakeFilterDialog *fakeDialog = nullptr;

void TestFilter::initTestCase()
{
    TestSupport::useHome(m_home.path(), m_runtime.path());
    QVERIFY(TestSupport::createDatabaseFile(m_home.filePath("filter.db")));
    // Assigns the new fake to fakeDialog as it returns it, so the test can compare the store's
    // dialog with the object made.
    Filter::setDialogFactory([]() -> QDialog * { return fakeDialog = new FakeFilterDialog; });
}

void TestFilter::splitIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    // Each id must be followed by a blank: "3 17" yields only 3 because 17 has none after it, a
    // double blank yields a 0 between the ids, and a word yields 0.
    QTest::newRow("two ids") << "3 17 " << QList<int>{3, 17};
    QTest::newRow("no final blank") << "3 17" << QList<int>{3};
    QTest::newRow("empty") << "" << QList<int>{};
    QTest::newRow("two blanks") << "3  17 " << QList<int>{3, 0, 17};
    QTest::newRow("not a number") << "x 5 " << QList<int>{0, 5};
}

void TestFilter::splitIds()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QCOMPARE(Filter::splitIds(text), ids);
}

void TestFilter::newDatabaseValues()
{
    Filter *filter = Filter::instance();
    // A fresh database sets only show_project_no_budget, to the text "true"; every other name
    // reads as an invalid QVariant, and the filter is off.
    QCOMPARE(filter->getValue("show_project_no_budget").toString(), QStringLiteral("true"));
    for (const QString &name : Filter::names()) {
        if (name != "show_project_no_budget")
            QVERIFY2(!filter->getValue(name).isValid(), qPrintable(name));
    }
    QVERIFY(!filter->isOn());
}

void TestFilter::valuesAreWrittenAndRestored()
{
    Filter *filter = Filter::instance();
    filter->setValue("keystring", QString::fromUtf8("логотип, дизайн"));
    filter->setValue("only_grt", true);
    filter->setValue("section", "3 17 ");
    // getValueDB reads the table itself, so this shows the bool was stored as the text "true".
    QCOMPARE(filter->getValueDB("only_grt").toString(), QStringLiteral("true"));

    // The direct update is not seen until loadSettings runs, which shows that getValue answers
    // from values held in memory.
    QSqlQuery().exec("update FilterSettings set val = 'changed' where name = 'keystring'");
    QCOMPARE(filter->getValue("keystring").toString(), QString::fromUtf8("логотип, дизайн"));
    filter->loadSettings();
    QCOMPARE(filter->getValue("keystring").toString(), QStringLiteral("changed"));
    QCOMPARE(filter->getValue("only_grt").toBool(), true);
    QCOMPARE(Filter::splitIds(filter->getValue("section").toString()), QList<int>({3, 17}));

    // a failed write still changes what the cycle reads
    QSqlQuery().exec("drop table FilterSettings");
    filter->setValue("city", 4);
    QCOMPARE(filter->getValue("city").toInt(), 4);
}

void TestFilter::dialogIsAskedThroughTheStore()
{
    // the store makes the dialog only when it is first asked for
    QVERIFY(!fakeDialog);
    QVERIFY(Filter::instance()->dialog());
    QCOMPARE(Filter::instance()->dialog(), fakeDialog);
    // Making the dialog loads the stored settings into it at least once.
    QVERIFY(fakeDialog->loads >= 1);
    Filter::instance()->reloadDialogLists();
    QCOMPARE(fakeDialog->listReloads, 1);

    // Queues a reject for the next pass of the event loop, which closes the dialog showDialog
    // opens so the call can return; one opening means one check of the lists.
    QTimer::singleShot(0, fakeDialog, &QDialog::reject);
    Filter::instance()->showDialog();
    QCOMPARE(fakeDialog->reloadChecks, 1);
}

QTEST_MAIN(TestFilter)
#include "tst_filter.moc"
