/*
 * Turns the alert rules and the announce-only option into a decision for each project. The static
 * helpers work only from those Decision values: they pick the sound and name the rule in titles.
 */
#include "alertannouncement.h"

#include "alertrulestore.h"

#include <QFileInfo>

AlertAnnouncement::AlertAnnouncement(const QList<AlertRule> &rules, bool announceOnlyMatches)
    : m_matcher(rules)
    , m_onlyMatches(announceOnlyMatches)
{
}

AlertAnnouncement AlertAnnouncement::load(QSqlDatabase db)
{
    return AlertAnnouncement(AlertRuleStore::load(db), AlertRuleStore::announceOnlyMatches(db));
}

AlertAnnouncement::Decision AlertAnnouncement::decide(const QString &title, const QString &description) const
{
    Decision decision;
    decision.rule = m_matcher.matchingRule(title, description);
    if (decision.rule >= 0) {
        const AlertRule &rule = m_matcher.rules().at(decision.rule);
        decision.ruleText = rule.text;
        decision.soundFile = rule.soundFile;
    }
    // other projects are still listed and counted, only not announced
    decision.announce = decision.rule >= 0 || !m_onlyMatches;
    return decision;
}

QString AlertAnnouncement::soundFor(const QList<Decision> &decisions)
{
    for (const Decision &d : decisions) {
        // The order of the decisions decides the sound: the first matched decision whose own file
        // exists wins, and a missing file falls through to the next one.
        if (d.announce && d.rule >= 0 && !d.soundFile.isEmpty() && QFileInfo(d.soundFile).isFile())
            return d.soundFile;
    }
    return QString();
}

QString AlertAnnouncement::namedTitle(const QString &titleHtml, const Decision &decision)
{
    // An unmatched decision passes an empty rule text, so the title comes back unchanged.
    return namedTitle(titleHtml, decision.rule < 0 ? QString() : decision.ruleText);
}

QString AlertAnnouncement::namedTitle(const QString &titleHtml, const QString &ruleText)
{
    if (ruleText.isEmpty())
        return titleHtml;
    // Only the rule text is escaped, since the title is already HTML. For example, the rule "C &
    // D" gives "<b>C &amp; D</b>: " followed by the title.
    return tr("%1: %2").arg(QStringLiteral("<b>") + ruleText.toHtmlEscaped() + QStringLiteral("</b>"), titleHtml);
}

QString AlertAnnouncement::namedPlainTitle(const QString &title, const QString &ruleText)
{
    if (ruleText.isEmpty())
        return title;
    return tr("%1: %2").arg(ruleText, title);
}
