#include "gitempreviewproject.h"
#include "gitemproject.h"
#include "highlightedtext.h"
#include "itemcard.h"
#include "rulematcher.h"
#include "ui_gitemproject.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// The alert rules' words highlighted in the cards: on the escaped text, in
// the rule's colour, and with the card's mark at its left edge.
class TestHighlight : public QObject
{
    Q_OBJECT

private slots:
    void titleShowsTheSameCharacters_data();
    void titleShowsTheSameCharacters();
    void cardDescriptionAndMark();
    void excludedCardHasNoMark();

private:
    static QSharedPointer<const RuleMatcher> matcher(const QStringList &words, bool firstExcludes = false);
    static QString shownText(const QString &html);
};

QSharedPointer<const RuleMatcher> TestHighlight::matcher(const QStringList &words, bool firstExcludes)
{
    QList<AlertRule> rules;
    for (const QString &word : words) {
        AlertRule rule;
        rule.text = word;
        rule.colour = int(rules.size());
        rule.exclude = firstExcludes && rules.isEmpty();
        rules << rule;
    }
    return QSharedPointer<const RuleMatcher>::create(rules);
}

QString TestHighlight::shownText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

void TestHighlight::titleShowsTheSameCharacters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("marked");   // how many matches are marked

    QTest::newRow("markup in the title") << "<b>Дизайн</b> &lt;сайта&gt;" << QStringList{"дизайн", "сайт"} << 2;
    // "amp" and "lt" would cut the references; the "b" they surround is text
    QTest::newRow("a rule inside a reference") << "Tom &amp; Jerry &lt;b&gt;" << QStringList{"amp", "lt", "b"} << 1;
    // "b" in "<b>", "bold" and "</b>", "i" in "<i>" and "</i>"
    QTest::newRow("a rule on markup words") << "<b>bold</b> <i>x</i>" << QStringList{"b", "i"} << 5;
    QTest::newRow("quotes") << "\"qt\" <a href=\"x\">qt</a>" << QStringList{"qt", "href"} << 3;
    QTest::newRow("no rules") << "<b>Дизайн</b>" << QStringList{} << 0;
}

void TestHighlight::titleShowsTheSameCharacters()
{
    QFETCH(QString, title);
    QFETCH(QStringList, words);
    QFETCH(int, marked);

    const QSharedPointer<const RuleMatcher> rules = matcher(words);
    const QString plain = ItemCard::titleHtml(title);
    const QString highlighted = ItemCard::titleHtml(title, 300, rules.data());
    // the same characters as without rules: the server's markup shows as text
    QCOMPARE(shownText(highlighted), shownText(plain));
    QCOMPARE(highlighted.count(QStringLiteral("<span style=\"background-color:")), marked);
    QVERIFY(!highlighted.contains(QStringLiteral("<b>")));
    QVERIFY(!highlighted.contains(QStringLiteral("<a ")));
}

void TestHighlight::cardDescriptionAndMark()
{
    GItemProject card;
    card.setAlertMatcher(matcher({"php", "дизайн"}));
    GItemProjectRow row;
    row.id = 5;
    row.title = QStringLiteral("Нужен <b>дизайнер</b>");
    row.text = QStringLiteral("Ёлочный дизайн и <i>вёрстка</i>");
    row.link = QStringLiteral("http://example.test/5");
    card.fill(row, false);
    card.resize(600, 200);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));

    // the rule that matched is the second: its colour marks the card
    QCOMPARE(card.alertMark(), AlertRule::palette().at(1));
    const QImage image = card.grab().toImage();
    QCOMPARE(image.pixelColor(2, image.height() / 2).rgb(), AlertRule::palette().at(1).darker(115).rgb());

    // the description: the text as it is, "дизайн" on the rule's colour
    QTextDocument *description = card.form()->lbPreview->document();
    QCOMPARE(description->toPlainText(), row.text);
    const QTextBlock block = description->firstBlock();
    QList<QPair<QString, QColor>> fragments;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragments << qMakePair(it.fragment().text(), it.fragment().charFormat().background().color());
    QCOMPARE(fragments.size(), 3);
    QCOMPARE(fragments.at(1).first, QStringLiteral("дизайн"));
    QCOMPARE(fragments.at(1).second, AlertRule::palette().at(1));
    QVERIFY(card.form()->lbTitle->text().contains(QStringLiteral("&lt;b&gt;<span")));
}

void TestHighlight::excludedCardHasNoMark()
{
    GItemProject card;
    card.setAlertMatcher(matcher({"логотип", "дизайн"}, true));
    GItemProjectRow row;
    row.title = QStringLiteral("дизайн логотипа");
    card.fill(row, false);
    QVERIFY(!card.alertMark().isValid());
    // the words of include rules are still marked where they stand
    QVERIFY(card.form()->lbTitle->text().contains(QStringLiteral("background-color")));
}

QTEST_MAIN(TestHighlight)
#include "tst_highlight.moc"
