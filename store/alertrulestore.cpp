/*
 * Reads and writes the alert rules and the announce-only flag through Qt SQL. save() replaces the
 * whole table inside one transaction and stores each rule's list position, so load() returns the
 * rules in the same order. The flag is one AlertOptions row under a fixed name, kept as the text
 * true or false.
 */
#include "alertrulestore.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString announceOnlyName = QStringLiteral("announce_only_matches");

} // namespace

QList<AlertRule> AlertRuleStore::load(QSqlDatabase db)
{
    QList<AlertRule> rules;
    QSqlQuery query(db);
    // On a query error, for example a file without the table, the error is only logged and an
    // empty list is returned. Equal positions are ordered by id.
    if (!query.exec(QStringLiteral("select id, kind, text, exclude, sound, colour from AlertRules order by position, id"))) {
        qDebug() << "AlertRuleStore::load()" << query.lastError();
        return rules;
    }
    while (query.next()) {
        AlertRule rule;
        rule.id = query.value(0).toLongLong();
        const int kind = query.value(1).toInt();
        // An unknown stored kind, such as 7, reads as Word, so every loaded rule has a valid Kind.
        rule.kind = kind == AlertRule::Phrase ? AlertRule::Phrase
                  : kind == AlertRule::Pattern ? AlertRule::Pattern : AlertRule::Word;
        rule.text = query.value(2).toString();
        rule.exclude = query.value(3).toInt() != 0;
        rule.soundFile = query.value(4).toString();
        rule.colour = query.value(5).toInt();
        rules << rule;
    }
    return rules;
}

bool AlertRuleStore::save(const QList<AlertRule> &rules, QSqlDatabase db)
{
    if (!db.transaction())
        return false;
    QSqlQuery query(db);
    // Deleting every row first makes the save a replacement: a rule left out of the list is gone
    // after the commit.
    bool ok = query.exec(QStringLiteral("delete from AlertRules"));
    ok = ok && query.prepare(QStringLiteral("insert into AlertRules(id, position, kind, text, exclude, sound, colour) "
                                            "values (?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; ok && i < rules.size(); ++i) {
        const AlertRule &rule = rules.at(i);
        query.bindValue(0, rule.id > 0 ? QVariant(rule.id) : QVariant());   // a new rule gets its id here
        query.bindValue(1, i);
        query.bindValue(2, int(rule.kind));
        query.bindValue(3, rule.text);
        query.bindValue(4, rule.exclude ? 1 : 0);
        query.bindValue(5, rule.soundFile);
        query.bindValue(6, rule.colour);
        ok = query.exec();
    }
    if (!ok) {
        qDebug() << "AlertRuleStore::save()" << query.lastError();
        // The query is cleared before the rollback and before the commit, so no active statement
        // remains while the transaction ends.
        query.clear();
        db.rollback();
        return false;
    }
    query.clear();
    return db.commit();
}

bool AlertRuleStore::announceOnlyMatches(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select val from AlertOptions where name = ?"));
    query.addBindValue(announceOnlyName);
    // A missing row, a failed query or any text other than true all read as false.
    return query.exec() && query.next() && query.value(0).toString() == QLatin1String("true");
}

bool AlertRuleStore::setAnnounceOnlyMatches(bool on, QSqlDatabase db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert or replace into AlertOptions(name, val) values (?, ?)"));
    query.addBindValue(announceOnlyName);
    query.addBindValue(on ? QStringLiteral("true") : QStringLiteral("false"));
    return query.exec();
}
