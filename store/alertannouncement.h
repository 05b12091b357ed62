#ifndef ALERTANNOUNCEMENT_H
#define ALERTANNOUNCEMENT_H

#include "rulematcher.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

// What the alert rules make of a new project when it is announced: whether
// it is announced at all, which rule is named, which sound plays.
class AlertAnnouncement
{
    Q_DECLARE_TR_FUNCTIONS(AlertAnnouncement)

public:
    struct Decision
    {
        bool announce = true;
        int rule = -1;         // the include rule that matched, or -1
        QString ruleText;      // that rule's word, phrase or expression
        QString soundFile;     // that rule's sound; empty: the standard choice
    };

    AlertAnnouncement() = default;
    AlertAnnouncement(const QList<AlertRule> &rules, bool announceOnlyMatches);
    // the stored rules and option
    static AlertAnnouncement load(QSqlDatabase db = QSqlDatabase::database());

    Decision decide(const QString &title, const QString &description) const;

    // The sound for a batch of announced projects: the first matched rule's
    // own sound file that exists, else empty (the standard choice).
    static QString soundFor(const QList<Decision> &decisions);

    // The pop-up title of a project a rule matched: the rule named before
    // the title, both as rich text made from text (the title already is).
    static QString namedTitle(const QString &titleHtml, const Decision &decision);
    static QString namedTitle(const QString &titleHtml, const QString &ruleText);
    // the same as plain text, for notifications without markup
    static QString namedPlainTitle(const QString &title, const QString &ruleText);

private:
    RuleMatcher m_matcher;
    bool m_onlyMatches = false;
};

#endif // ALERTANNOUNCEMENT_H
