/*
 * Compiles each alert rule once into a case-insensitive Unicode expression, kept at the same index
 * as its rule, and matches folded text against these expressions. matchingRule and ruleMatches
 * decide whether a project passes, and spans finds where include rules hit a text. An invalid or
 * empty expression never matches. Text is folded both when compiling and when matching, so "ё" and
 * "е" meet.
 */
#include "rulematcher.h"

#include <QStringList>

#include <algorithm>

namespace {

const QRegularExpression::PatternOptions matchOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// a word begins where no word character stands before it; its ending is
// any run of word characters after it
QString wordPattern(const QString &word)
{
    // For "web" this gives (?<!\w)web\w*, which matches "webinar" but not "cobweb", because a word
    // character stands before it.
    return QStringLiteral("(?<!\\w)") + QRegularExpression::escape(word) + QStringLiteral("\\w*");
}

} // namespace

RuleMatcher::RuleMatcher(const QList<AlertRule> &rules)
    : m_rules(rules)
{
    m_expressions.reserve(rules.size());
    for (const AlertRule &rule : rules) {
        QRegularExpression e = expression(rule);
        e.optimize();
        m_expressions << e;
    }
}

QString RuleMatcher::folded(const QString &text)
{
    // Text without ё or Ё comes back as it is. Replacing one QChar by another keeps every
    // position, so offsets that spans finds in folded text hold for the original.
    if (!text.contains(QChar(0x0451)) && !text.contains(QChar(0x0401)))
        return text;   // shared, not copied
    QString result = text;
    for (QChar &c : result) {
        if (c == QChar(0x0451))        // ё
            c = QChar(0x0435);
        else if (c == QChar(0x0401))   // Ё
            c = QChar(0x0415);
    }
    return result;
}

QRegularExpression RuleMatcher::expression(const AlertRule &rule)
{
    const QString text = folded(rule.text).trimmed();
    if (rule.kind == AlertRule::Pattern)
        return QRegularExpression(text.isEmpty() ? QString() : folded(rule.text), matchOptions);

    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\W+"), matchOptions),
                                         Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QRegularExpression(QStringLiteral("("), matchOptions);   // matches nothing: refused by problem()
    // a word, or a phrase: each word with its endings, in order (a word
    // rule that holds several words is read as a phrase)
    QStringList parts;
    for (const QString &word : words)
        parts << wordPattern(word);
    // The word rule "web design" becomes (?<!\w)web\w*\W+(?<!\w)design\w*, so "web-designer"
    // matches but "design web" does not.
    return QRegularExpression(parts.join(QStringLiteral("\\W+")), matchOptions);
}

QString RuleMatcher::problem(const AlertRule &rule)
{
    if (rule.text.trimmed().isEmpty())
        return tr("The rule is empty.");
    if (rule.kind != AlertRule::Pattern) {
        if (!rule.text.contains(QRegularExpression(QStringLiteral("\\w"), matchOptions)))
            return tr("The rule has no letters or digits.");
        return QString();
    }
    // The pattern is checked folded, as expression() compiles it. The error offset is zero-based,
    // so 1 is added to give a character count.
    const QRegularExpression e(folded(rule.text), matchOptions);
    if (e.isValid())
        return QString();
    return tr("%1 (at character %2)").arg(e.errorString()).arg(e.patternErrorOffset() + 1);
}

bool RuleMatcher::matches(int rule, const QString &title, const QString &description) const
{
    const QRegularExpression &e = m_expressions.at(rule);
    if (!e.isValid() || e.pattern().isEmpty())
        return false;
    return e.match(folded(title)).hasMatch() || e.match(folded(description)).hasMatch();
}

bool RuleMatcher::ruleMatches(int rule, const QString &title, const QString &description) const
{
    if (rule < 0 || rule >= m_rules.size())
        return false;
    return matches(rule, title, description);
}

int RuleMatcher::matchingRule(const QString &title, const QString &description) const
{
    const QString t = folded(title);
    const QString d = folded(description);
    int found = -1;
    for (int i = 0; i < m_rules.size(); ++i) {
        // Include rules are tried in index order, so found keeps the lowest matching index. After
        // that, only exclude rules are still evaluated.
        if (!m_rules.at(i).exclude && found >= 0)
            continue;   // only an exclude rule can still change the answer
        const QRegularExpression &e = m_expressions.at(i);
        if (!e.isValid() || e.pattern().isEmpty())
            continue;
        if (!e.match(t).hasMatch() && !e.match(d).hasMatch())
            continue;
        if (m_rules.at(i).exclude)
            return -1;   // an exclude rule wins over every include rule
        found = i;
    }
    return found;
}

QList<RuleMatcher::Span> RuleMatcher::spans(const QString &text) const
{
    const QString f = folded(text);
    QList<Span> all;
    for (int i = 0; i < m_rules.size(); ++i) {
        const QRegularExpression &e = m_expressions.at(i);
        if (m_rules.at(i).exclude || !e.isValid() || e.pattern().isEmpty())
            continue;
        QRegularExpressionMatchIterator it = e.globalMatch(f);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Empty matches, which a pattern such as a* can produce, are left out.
            if (m.capturedLength() > 0)
                all << Span{int(m.capturedStart()), int(m.capturedLength()), i};
        }
    }
    // stable_sort keeps rule order among spans that start at the same place. For example, rule 0
    // at 5 (length 4) and rule 2 at 5 (length 7) both start at 5, and rule 0's span is the one
    // kept.
    std::stable_sort(all.begin(), all.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
    // an earlier span keeps its place; one that overlaps it is dropped
    QList<Span> result;
    int end = 0;
    for (const Span &s : qAsConst(all)) {
        // Spans 0+4, 2+6 and 4+2 keep 0+4 and 4+2: the second starts at 2, before end 4, while the
        // third starts exactly at 4.
        if (s.start < end)
            continue;
        result << s;
        end = s.start + s.length;
    }
    return result;
}
