/*
 * Reads and writes one name's row of a name/value table with prepared statements. The name and the
 * value are bound as parameters, and only the table name goes into the statement's text. A failed
 * statement is reported with the caller's text, the statement and SQLite's error.
 */
#include "namedvaluetable.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace NamedValueTable {

static void report(const char *failureText, const QString &statement, const QSqlQuery &query)
{
    qDebug().noquote() << failureText << QLatin1Char('"') + statement + QLatin1Char('"') << query.lastError();
}

QVariant read(QSqlDatabase db, const QString &table, const QString &name, const char *failureText)
{
    // The table name is joined into the text as it stands, so only fixed table names may be
    // passed.
    const QString statement = QStringLiteral("Select name,val from ") + table + QStringLiteral(" where name = ?");
    QSqlQuery query(db);
    query.prepare(statement);
    query.addBindValue(name);
    if (!query.exec()) {
        report(failureText, statement, query);
        return QVariant();
    }
    if (!query.next())
        return QVariant();
    // Column 1 is val. When no row matches, the step above already returned an invalid QVariant.
    return query.value(1);
}

bool write(QSqlDatabase db, const QString &table, const QString &name, const QString &value, const char *failureText)
{
    const QString statement = QStringLiteral("insert or replace into ") + table + QStringLiteral("(name, val) values (?, ?)");
    QSqlQuery query(db);
    query.prepare(statement);
    query.addBindValue(name);
    query.addBindValue(value);
    if (!query.exec()) {
        report(failureText, statement, query);
        return false;
    }
    return true;
}

} // namespace NamedValueTable
