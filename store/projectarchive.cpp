/*
 * Reads the project archive. search turns the typed terms into a full-text match expression, joins
 * the index to the ProjectArchive rows and maps each row through fromRow. find looks up one id,
 * and count totals the rows. Every query selects the same column list, so the positions read in
 * fromRow must follow its order.
 */
#include "projectarchive.h"

#include "rulematcher.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

const char columns[] = "a.id, a.section_type, a.title, a.description, a.price, a.currency_id, a.date, a.link, a.first_seen";

ArchivedProject fromRow(const QSqlQuery &query)
{
    ArchivedProject p;
    p.id = query.value(0).toLongLong();
    p.section = query.value(1).toInt();
    p.title = query.value(2).toString();
    p.description = query.value(3).toString();
    // A missing budget stays a null QVariant and a missing currency becomes -1, so callers can
    // tell either apart from zero.
    p.price = query.isNull(4) ? QVariant() : query.value(4);
    p.currencyId = query.isNull(5) ? -1 : query.value(5).toInt();
    p.date = query.value(6).toString();
    p.link = query.value(7).toString();
    p.firstSeen = query.value(8).toLongLong();
    return p;
}

} // namespace

QString ProjectArchive::matchExpression(const QString &terms)
{
    static const QRegularExpression separators(QStringLiteral("[^\\w]+|_+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    // Typed "Веб-дизайн_сайт!" splits into "Веб", "дизайн" and "сайт". The _+ alternative is
    // needed because \w counts the underscore as a word character.
    const QStringList words = RuleMatcher::folded(terms).split(separators, Qt::SkipEmptyParts);
    QStringList parts;
    // only letters and digits are left, so a word needs no escaping inside quotes
    for (const QString &word : words)
        parts << QLatin1Char('"') + word + QStringLiteral("\"*");
    // FTS5 requires every word joined by spaces, and the trailing * turns each into a prefix:
    // "дизайн" becomes "дизайн"*, which also finds "дизайнер".
    return parts.join(QLatin1Char(' '));
}

QList<ArchivedProject> ProjectArchive::search(const QString &terms, int limit, QSqlDatabase db)
{
    QList<ArchivedProject> result;
    const QString match = matchExpression(terms);
    if (match.isEmpty())
        return result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // the index walks its rows from the highest id down and stops at the limit
    query.prepare(QStringLiteral("select %1 from ProjectArchiveText t join ProjectArchive a on a.id = t.rowid "
                                 "where ProjectArchiveText match ? order by t.rowid desc limit ?")
                      .arg(QLatin1String(columns)));
    query.addBindValue(match);
    query.addBindValue(limit);
    if (!query.exec()) {
        qDebug() << "ProjectArchive::search()" << query.lastError();
        return result;
    }
    while (query.next())
        result << fromRow(query);
    return result;
}

bool ProjectArchive::find(qint64 id, ArchivedProject *project, QSqlDatabase db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select %1 from ProjectArchive a where a.id = ?").arg(QLatin1String(columns)));
    query.addBindValue(id);
    // A failed query and an absent id both give false, and *project is then left untouched.
    if (!query.exec() || !query.next())
        return false;
    *project = fromRow(query);
    return true;
}

int ProjectArchive::count(QSqlDatabase db)
{
    QSqlQuery query(db);
    // A failed query reads as an empty archive.
    if (!query.exec(QStringLiteral("select count(*) from ProjectArchive")) || !query.next())
        return 0;
    return query.value(0).toInt();
}
