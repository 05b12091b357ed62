/*
 * Keeps the ids of the private messages already announced. ids() reads them all. add() inserts the
 * new ids and drops the marks of messages no longer stored, inside one transaction, so a failure
 * leaves the table as it was.
 */
#include "announcedmessages.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

QSet<qint64> AnnouncedMessages::ids()
{
    QSet<qint64> announced;
    QSqlQuery query;
    const QString text = QStringLiteral("select id_msg from AnnouncedMessages");
    if (!query.exec(text)) {
        qDebug() << "QSet<qint64> AnnouncedMessages::ids() error query " << text << query.lastError();
        return announced;
    }
    while (query.next())
        announced.insert(query.value(0).toLongLong());
    return announced;
}

bool AnnouncedMessages::add(const QList<qint64> &messageIds)
{
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction()) {
        qDebug() << "bool AnnouncedMessages::add() no transaction" << db.lastError();
        return false;
    }
    bool ok = true;
    QSqlQuery query(db);
    if (!messageIds.isEmpty()) {
        if (!query.prepare(QStringLiteral("insert or ignore into AnnouncedMessages(id_msg) values (?)"))) {
            ok = false;
        } else {
            // Every id is tried even after one fails; ok remembers any failure.
            for (qint64 id : messageIds) {
                query.bindValue(0, id);
                ok = query.exec() && ok;
            }
        }
        if (!ok)
            qDebug() << "bool AnnouncedMessages::add() error query " << query.lastQuery() << query.lastError();
    }
    // a message the server no longer lists (or of an account given up) needs no mark
    const QString prune = QStringLiteral("delete from AnnouncedMessages where id_msg not in (select id from Messages)");
    // The prune also runs for an empty list, so add() with no ids still clears stale marks.
    if (ok && !query.exec(prune)) {
        qDebug() << "bool AnnouncedMessages::add() error query " << prune << query.lastError();
        ok = false;
    }
    // The statement is released before the transaction ends.
    query.clear();
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

