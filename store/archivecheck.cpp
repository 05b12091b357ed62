/*
 * Opens the file read-only on a temporary connection, lists the archive's stored tables, and
 * passes them to DatabaseCheck::quickCheck. It returns at most three findings, joined by
 * semicolons.
 */
#include "archivecheck.h"

#include "databasecheck.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

QString ArchiveCheck::faults(const QString &fileName)
{
    // Naming the connection after the thread lets two threads check at once without clashing
    // names.
    const QString connection = QStringLiteral("gigbell-archive-check-%1")
                                   .arg(quintptr(QThread::currentThreadId()));
    QStringList found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(fileName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            // the full-text index itself is a virtual table: its own tables
            // are what is stored
            QStringList tables;
            if (query.exec(QStringLiteral("select name from sqlite_master where type = 'table' "
                                          "and sql not like 'CREATE VIRTUAL TABLE%'"))) {
                while (query.next()) {
                    if (DatabaseCheck::isArchiveTable(query.value(0).toString()))
                        tables << query.value(0).toString();
                }
            }
            QSqlError error;
            if (!DatabaseCheck::quickCheck(query, tables, &found, &error))
                found << error.databaseText();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // For example, five findings give only the first three.
    return found.mid(0, 3).join(QLatin1String("; "));
}
