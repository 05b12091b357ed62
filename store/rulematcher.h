#ifndef RULEMATCHER_H
#define RULEMATCHER_H

#include "alertrule.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QString>

// Matches projects against the alert rules. Case is ignored, letters of any
// script count as word letters, and "ё" is read as "е". A word rule matches
// a whole word and its endings ("дизайн": "дизайна", "дизайнер", not
// "редизайн"); a phrase matches its words in order with anything but letters
// between them; a pattern is a regular expression used as written.
class RuleMatcher
{
    Q_DECLARE_TR_FUNCTIONS(RuleMatcher)

public:
    struct Span
    {
        int start = 0;
        int length = 0;
        int rule = -1;   // index of the include rule that matched here
        bool operator==(const Span &other) const
        {
            return start == other.start && length == other.length && rule == other.rule;
        }
    };

    RuleMatcher() = default;
    explicit RuleMatcher(const QList<AlertRule> &rules);

    // the reason a rule cannot be used (the regular expression engine's
    // message for a pattern), or an empty text
    static QString problem(const AlertRule &rule);

    const QList<AlertRule> &rules() const { return m_rules; }
    bool isEmpty() const { return m_rules.isEmpty(); }

    // the index of the first include rule that matches, when no exclude
    // rule matches; -1 otherwise
    int matchingRule(const QString &title, const QString &description) const;
    // whether the rule at the index matches, exclude rules included
    bool ruleMatches(int rule, const QString &title, const QString &description) const;

    // where the include rules match in a text, in order, without overlaps
    QList<Span> spans(const QString &text) const;

    // "ё" read as "е", keeping every character's position
    static QString folded(const QString &text);

private:
    static QRegularExpression expression(const AlertRule &rule);
    bool matches(int rule, const QString &title, const QString &description) const;

    QList<AlertRule> m_rules;
    QList<QRegularExpression> m_expressions;   // invalid for a rule that cannot be used
};

#endif // RULEMATCHER_H
