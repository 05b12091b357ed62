#include "archivecheck.h"

#include "databasecheck.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

QString ArchiveCheck::faults(const QString &fileName)
{
    const QString connection = QStringLiteral("gigbell-archive-check-%1")
                                   .arg(quintptr(QThread::currentThreadId()));
    QStringList found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(fileName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            QStringList tables;
            if (query.exec(QStringLiteral("select name from sqlite_master where type = 'table'"))) {
                while (query.next()) {
                    if (DatabaseCheck::isArchiveTable(query.value(0).toString()))
                        tables << query.value(0).toString();
                }
            }
            for (const QString &table : qAsConst(tables)) {
                // the full-text index itself is a virtual table: its own
                // tables are what is stored
                if (!query.exec(QStringLiteral("PRAGMA quick_check(\"%1\")").arg(table))) {
                    if (query.lastError().nativeErrorCode().toInt() != 1)   // not "no such table" and the like
                        found << query.lastError().databaseText();
                    continue;
                }
                while (query.next()) {
                    if (query.value(0).toString() != QLatin1String("ok"))
                        found << query.value(0).toString();
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return found.mid(0, 3).join(QLatin1String("; "));
}
