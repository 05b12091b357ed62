/*
 * Tests the alert rules without a window: RuleMatcher's matching of words, phrases and patterns,
 * its refusal of bad rules and its highlight spans; AlertRuleStore's saving and loading of the
 * rules and of the announce-only option; and AlertAnnouncement's decision, sound and title.
 * initTestCase gives the process a temporary home and a fresh database before any test runs,
 * because the store keeps its data there. Each data-driven test pairs with a _data function whose
 * columns QFETCH reads by name.
 */
#include "alertannouncement.h"
#include "alertrulestore.h"
#include "rulematcher.h"
#include "setting.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The alert rules: what matches which rule, what is refused, and how the
// rules are kept in the settings database.
class TestAlertRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wordsAndPhrases_data();
    void wordsAndPhrases();
    void excludeWinsAndOrderCounts_data();
    void excludeWinsAndOrderCounts();
    void invalidRulesRefused_data();
    void invalidRulesRefused();
    void spansForHighlights();
    void rulesStoredInOrder();
    void announceOnlyOption();
    void announcement_data();
    void announcement();
    void ruleNamedAsText();

private:
    // Both directories live as long as the test object, so the database stays in place for every
    // test.
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

// Lets AlertRule::Kind be a column type of the test data.
Q_DECLARE_METATYPE(AlertRule::Kind)

void TestAlertRules::initTestCase()
{
    TestSupport::useHome(m_home.path(), m_runtime.path());
    Setting::instance();   // makes the program's folder
    QVERIFY(TestSupport::createDatabaseFile(TestSupport::databasePath()));
}

void TestAlertRules::wordsAndPhrases_data()
{
    QTest::addColumn<AlertRule::Kind>("kind");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");

    // Short names keep each row on one line.
    const auto W = AlertRule::Word;
    const auto P = AlertRule::Phrase;
    const auto R = AlertRule::Pattern;
    QTest::newRow("word itself") << W << "дизайн" << "Нужен дизайн сайта" << true;
    // A word rule matches a word that starts with it, so endings such as "а" or "ер" count, but it
    // must begin at a word start, as the next rows show.
    QTest::newRow("ending a") << W << "дизайн" << "Ищу дизайна логотипа" << true;
    QTest::newRow("ending er") << W << "дизайн" << "Требуется дизайнер." << true;
    QTest::newRow("not inside a word") << W << "дизайн" << "Полный редизайн" << false;
    QTest::newRow("case ignored") << W << "ДИЗАЙН" << "дизайнер" << true;
    QTest::newRow("case ignored latin") << W << "qt" << "A QT/QML job" << true;
    // ё and е count as one letter in either direction, in capitals too.
    QTest::newRow("yo in text") << W << "елка" << "Новогодняя ёлка" << true;
    QTest::newRow("yo in rule") << W << "ёлка" << "Новогодняя елка" << true;
    QTest::newRow("capital yo") << W << "елка" << "ЁЛКА" << true;
    QTest::newRow("latin word boundary") << W << "php" << "cakephp" << false;
    // Digits are word letters, so "1c" inside "21c" is not at a word start.
    QTest::newRow("digits are word letters") << W << "1c" << "21c" << false;
    // Characters such as '+' in a word rule are taken literally.
    QTest::newRow("punctuation in the word") << W << "c++" << "Пишу на C++ и Qt" << true;
    // The rows show that a hyphen, several spaces or a newline may stand between a phrase's words,
    // but not another word or another order.
    QTest::newRow("phrase in order") << P << "веб дизайн" << "Веб-дизайнер нужен" << true;
    QTest::newRow("phrase spaces") << P << "веб  дизайн" << "веб \n дизайна" << true;
    QTest::newRow("phrase other order") << P << "веб дизайн" << "дизайн веб" << false;
    QTest::newRow("phrase word between") << P << "веб дизайн" << "веб и дизайн" << false;
    QTest::newRow("phrase whole first word") << P << "веб дизайн" << "квеб дизайн" << false;
    // Patterns are used as written, but case is ignored, \w covers Cyrillic letters and ё folds as
    // in the other kinds.
    QTest::newRow("regex as written") << R << "\\bqt\\b" << "qt5" << false;
    QTest::newRow("regex matches") << R << "q[tm]l?\\d" << "QML5 app" << true;
    QTest::newRow("regex case ignored") << R << "^срочно" << "СРОЧНО нужен" << true;
    QTest::newRow("regex unicode classes") << R << "\\w+ер\\b" << "дизайнер" << true;
    QTest::newRow("regex yo") << R << "ёж" << "ежик" << true;
}

void TestAlertRules::wordsAndPhrases()
{
    QFETCH(AlertRule::Kind, kind);
    QFETCH(QString, rule);
    QFETCH(QString, text);
    QFETCH(bool, matches);

    AlertRule r;
    r.kind = kind;
    r.text = rule;
    // Every row must be an accepted rule, or its match result would say nothing.
    QVERIFY(RuleMatcher::problem(r).isEmpty());
    // With a single rule a match gives index 0 and no match gives -1.
    const RuleMatcher matcher({r});
    // the title and the description are read alike
    QCOMPARE(matcher.matchingRule(text, QString()), matches ? 0 : -1);
    QCOMPARE(matcher.matchingRule(QStringLiteral("Проект"), text), matches ? 0 : -1);
    // ruleMatches tests one rule by its index and must agree with matchingRule.
    QCOMPARE(matcher.ruleMatches(0, text, QString()), matches);
}

void TestAlertRules::excludeWinsAndOrderCounts_data()
{
    QTest::addColumn<QStringList>("rules");   // "+word" includes, "-word" excludes
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rule");

    // Among include rules the first that matches in list order is named, even when a later one
    // matches too.
    QTest::newRow("first include named") << QStringList{"+сайт", "+дизайн"} << "дизайн сайта" << 0;
    QTest::newRow("second include") << QStringList{"+сайт", "+дизайн"} << "дизайнер логотипа" << 1;
    // A matching exclude gives -1 wherever it stands in the list; with only exclude rules the
    // result is always -1.
    QTest::newRow("exclude wins") << QStringList{"+дизайн", "-логотип"} << "дизайнер логотипа" << -1;
    QTest::newRow("exclude first wins too") << QStringList{"-логотип", "+дизайн"} << "дизайнер логотипа" << -1;
    QTest::newRow("exclude not matching") << QStringList{"+дизайн", "-логотип"} << "дизайнер сайта" << 0;
    QTest::newRow("only excludes") << QStringList{"-логотип"} << "дизайнер сайта" << -1;
    QTest::newRow("nothing") << QStringList{"+php"} << "дизайнер сайта" << -1;
}

void TestAlertRules::excludeWinsAndOrderCounts()
{
    QFETCH(QStringList, rules);
    QFETCH(QString, text);
    QFETCH(int, rule);

    QList<AlertRule> list;
    for (const QString &r : rules) {
        AlertRule a;
        a.exclude = r.startsWith(QLatin1Char('-'));
        // mid(1) drops the sign, so "+сайт" becomes "сайт"; the kind stays at its default.
        a.text = r.mid(1);
        list << a;
    }
    QCOMPARE(RuleMatcher(list).matchingRule(text, QString()), rule);
}

void TestAlertRules::invalidRulesRefused_data()
{
    QTest::addColumn<AlertRule::Kind>("kind");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("problem");   // a part of the message; empty: accepted

    // The messages come from the expression engine, so each row checks a part of its wording,
    // ignoring case.
    QTest::newRow("open group") << AlertRule::Pattern << "(qt" << "missing closing parenthesis";
    QTest::newRow("bad class") << AlertRule::Pattern << "[z-a]" << "range out of order";
    QTest::newRow("lone quantifier") << AlertRule::Pattern << "*qt" << "quantifier does not follow";
    QTest::newRow("empty pattern") << AlertRule::Pattern << "  " << "empty";
    QTest::newRow("empty word") << AlertRule::Word << "" << "empty";
    // Not empty but still refused: a rule needs at least one letter.
    QTest::newRow("no letters") << AlertRule::Phrase << "--" << "no letters";
    QTest::newRow("good pattern") << AlertRule::Pattern << "(qt|qml)" << "";
    // Brackets matter only in patterns; a word rule takes them literally.
    QTest::newRow("brackets in a word") << AlertRule::Word << "(qt" << "";
}

void TestAlertRules::invalidRulesRefused()
{
    QFETCH(AlertRule::Kind, kind);
    QFETCH(QString, rule);
    QFETCH(QString, problem);

    AlertRule r;
    r.kind = kind;
    r.text = rule;
    const QString found = RuleMatcher::problem(r);
    // An empty expected problem means the rule must be accepted, and the found message is printed
    // when the check fails.
    if (problem.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.contains(problem, Qt::CaseInsensitive), qPrintable(found));
    // a refused rule matches nothing, and does not stop the others
    AlertRule good;
    good.text = QStringLiteral("qt");
    // The bad rule is index 0 and "qt" index 1; the text also holds the bad rule's own text, so a
    // result of 1 shows the refused rule matched nothing.
    const RuleMatcher matcher({r, good});
    if (!problem.isEmpty())
        QCOMPARE(matcher.matchingRule(QStringLiteral("(qt *qt"), QString()), 1);
}

void TestAlertRules::spansForHighlights()
{
    AlertRule word;
    word.text = QStringLiteral("дизайн");
    AlertRule pattern;
    pattern.kind = AlertRule::Pattern;
    pattern.text = QStringLiteral("qt\\d?");
    AlertRule exclude;
    exclude.exclude = true;
    exclude.text = QStringLiteral("логотип");
    const RuleMatcher matcher({word, pattern, exclude});
    const QString text = QStringLiteral("Дизайнер Qt6, ёлка, логотип; редизайн qt");
    using Span = RuleMatcher::Span;
    // exclude rules are not highlighted; positions are those of the text
    const QList<Span> expected = {Span{0, 8, 0}, Span{9, 3, 1}, Span{38, 2, 1}};
    // Spans are start, length and rule: "Дизайнер" at 0 for 8 with rule 0, "Qt6" at 9 for 3 with
    // rule 1, "qt" at 38 for 2; "редизайн" gives none, as a word rule needs a word start.
    QCOMPARE(matcher.spans(text), expected);
    QCOMPARE(text.mid(0, 8), QStringLiteral("Дизайнер"));
}

void TestAlertRules::rulesStoredInOrder()
{
    QList<AlertRule> rules;
    for (int i = 0; i < 3; ++i) {
        AlertRule r;
        // Casts 0, 1 and 2 to a kind, one for each rule, so every field differs between the three.
        r.kind = AlertRule::Kind(i);
        r.text = QStringLiteral("rule %1").arg(i);
        r.exclude = i == 1;
        r.soundFile = i == 2 ? QStringLiteral("/home/me/ding.wav") : QString();
        r.colour = i;
        rules << r;
    }
    // The new rules carry no id; saving gives each one, and load returns it.
    QVERIFY(AlertRuleStore::save(rules));
    QList<AlertRule> loaded = AlertRuleStore::load();
    QCOMPARE(loaded.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(loaded.at(i).id > 0);   // each got its id
        rules[i].id = loaded.at(i).id;
    }
    // Once the ids are copied back, every other field must come back unchanged, the empty and the
    // set sound file included.
    QCOMPARE(loaded, rules);

    // reordered and one removed: the ids stay with their rules
    std::swap(loaded[0], loaded[2]);
    loaded.removeAt(1);
    QVERIFY(AlertRuleStore::save(loaded));
    QCOMPARE(AlertRuleStore::load(), loaded);

    // a refused write leaves the stored rules as they were
    QList<AlertRule> clash = loaded;
    clash << loaded.first();   // the same id twice
    QVERIFY(!AlertRuleStore::save(clash));
    QCOMPARE(AlertRuleStore::load(), loaded);
}

void TestAlertRules::announceOnlyOption()
{
    QVERIFY(!AlertRuleStore::announceOnlyMatches());   // off by default
    QVERIFY(AlertRuleStore::setAnnounceOnlyMatches(true));
    QVERIFY(AlertRuleStore::announceOnlyMatches());
    QVERIFY(AlertRuleStore::setAnnounceOnlyMatches(false));
    QVERIFY(!AlertRuleStore::announceOnlyMatches());
    // the program's settings are not where the option lives
    QCOMPARE(TestSupport::selectAll("select count(*) from MainSettings where name like '%match%'"), QStringLiteral("0"));
}

void TestAlertRules::announcement_data()
{
    QTest::addColumn<bool>("onlyMatches");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("announce");
    QTest::addColumn<int>("rule");
    QTest::addColumn<bool>("ruleSound");   // the rule's own sound plays

    // Without onlyMatches every title is announced; with it, only titles some include rule
    // matches.
    QTest::newRow("no rule matches") << false << "Логотип" << true << -1 << false;
    QTest::newRow("no rule matches, only matches") << true << "Логотип" << false << -1 << false;
    QTest::newRow("rule with sound") << false << "Дизайнер сайта" << true << 0 << true;
    QTest::newRow("rule with sound, only matches") << true << "Дизайнер сайта" << true << 0 << true;
    // "Вёрстка" matches "верстка" through ё folding; the rule's sound file does not exist, so it
    // announces without a rule sound.
    QTest::newRow("rule whose sound is missing") << true << "Вёрстка" << true << 1 << false;
    QTest::newRow("rule without sound") << false << "qt" << true << 2 << false;
    // "Дизайн" matches rule 0, but the exclude "1с" matches "1С" ignoring case and wins, so with
    // onlyMatches nothing is announced.
    QTest::newRow("excluded") << true << "Дизайн, вёрстка и 1С" << false << -1 << false;
}

void TestAlertRules::announcement()
{
    QFETCH(bool, onlyMatches);
    QFETCH(QString, title);
    QFETCH(bool, announce);
    QFETCH(int, rule);
    QFETCH(bool, ruleSound);

    // An empty file is enough for the sound to exist; "gone.wav" is never created.
    const QString sound = m_home.filePath(QStringLiteral("ding.wav"));
    QFile file(sound);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QList<AlertRule> rules;
    for (const QString &text : {QStringLiteral("дизайн"), QStringLiteral("верстка"), QStringLiteral("qt"),
                                QStringLiteral("1с")}) {
        AlertRule r;
        r.text = text;
        rules << r;
    }
    rules[0].soundFile = sound;
    rules[1].soundFile = m_home.filePath(QStringLiteral("gone.wav"));
    rules[3].exclude = true;

    const AlertAnnouncement alerts(rules, onlyMatches);
    const AlertAnnouncement::Decision d = alerts.decide(title, QString());
    QCOMPARE(d.announce, announce);
    QCOMPARE(d.rule, rule);
    // the first announced project a rule with a sound matched chooses it
    const AlertAnnouncement::Decision plain = alerts.decide(QStringLiteral("Логотип"), QString());
    // "Логотип" matches no rule, so plain comes first without a sound; soundFor must pass over it
    // and take d's rule sound, if there is one.
    QCOMPARE(AlertAnnouncement::soundFor({plain, d}), ruleSound ? sound : QString());
}

void TestAlertRules::ruleNamedAsText()
{
    AlertRule r;
    r.kind = AlertRule::Pattern;
    // The markup characters show that the rule text is escaped when it names the title.
    r.text = QStringLiteral("<i>|qt");
    const AlertAnnouncement alerts({r}, false);
    const AlertAnnouncement::Decision d = alerts.decide(QStringLiteral("Qt"), QString());
    // The rule text is HTML-escaped and set in bold before the title; with no matching rule the
    // title is returned as it is.
    QCOMPARE(AlertAnnouncement::namedTitle(QStringLiteral("Qt"), d), QStringLiteral("<b>&lt;i&gt;|qt</b>: Qt"));
    const AlertAnnouncement::Decision none = alerts.decide(QStringLiteral("php"), QString());
    QCOMPARE(AlertAnnouncement::namedTitle(QStringLiteral("php"), none), QStringLiteral("php"));
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAlertRules)
#include "tst_alertrules.moc"
