#ifndef ALERTRULESTORE_H
#define ALERTRULESTORE_H

#include "alertrule.h"

#include <QList>
#include <QSqlDatabase>

// The alert rules and their option in the settings database (tables
// AlertRules and AlertOptions, made by the database's upgrade).
class AlertRuleStore
{
public:
    // the rules in the user's order
    static QList<AlertRule> load(QSqlDatabase db = QSqlDatabase::database());
    // replaces the stored rules by these, in this order, all or nothing
    static bool save(const QList<AlertRule> &rules, QSqlDatabase db = QSqlDatabase::database());

    // "Announce only projects that match a rule"; off by default
    static bool announceOnlyMatches(QSqlDatabase db = QSqlDatabase::database());
    static bool setAnnounceOnlyMatches(bool on, QSqlDatabase db = QSqlDatabase::database());
};

#endif // ALERTRULESTORE_H
