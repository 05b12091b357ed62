/*
 * Builds a new database file in a temporary file beside the real one, checks it, and only then
 * gives it the real name. create() first clears a leftover temporary file with its SQLite
 * companions, makes it empty with owner-only permissions, fills it through fill() on a connection
 * of its own, and runs DatabaseCheck::check on the result. Every failure path removes the
 * temporary file again and hands back the reason.
 */
#include "databasefile.h"

#include "createdatabase.h"
#include "databasecheck.h"
#include "privatefiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A connection name of its own, so filling never touches the default connection or the check's.
const char createConnection[] = "gigbell-create";

void removeWithJournal(const QString &fileName)
{
    // The empty suffix removes the database file itself, then each of SQLite's companion files.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString name = fileName + QLatin1String(suffix);
        if (QFileInfo::exists(name))
            QFile::remove(name);
    }
}

// fills the temporary file; the default rows must all be there
bool fill(const QString &temporary, QString *reason)
{
    bool filled = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(createConnection));
        db.setDatabaseName(temporary);
        if (!db.open()) {
            *reason = db.lastError().text();
        } else {
            createDatabase(db);
            QSqlQuery query(db);
            // Success means exactly one first_start row in MainSettings. A count of 0
            // (createDatabase stopped early) or of 2 fails just the same.
            filled = query.exec(QStringLiteral("select count(*) from MainSettings where name = 'first_start'"))
                && query.next() && query.value(0).toInt() == 1;
            // When the query ran but the count was wrong, lastError is not valid, so a fixed
            // reason is given instead.
            if (!filled)
                *reason = query.lastError().isValid() ? query.lastError().text()
                                                      : QStringLiteral("the default settings were not written");
        }
        db.close();
    }
    // The scope above has ended, so no QSqlDatabase copy still refers to the connection when it is
    // removed.
    QSqlDatabase::removeDatabase(QLatin1String(createConnection));
    return filled;
}

} // namespace

namespace DatabaseFile {

QString temporaryName(const QString &fileName)
{
    return fileName + QLatin1String(".new");
}

bool create(const QString &fileName, QString *reason)
{
    QString why;
    const QString temporary = temporaryName(fileName);
    removeWithJournal(temporary);  // a creation killed half-way

    QFile file(temporary);
    // The file exists with owner-only permissions before SQLite writes anything into it.
    if (!file.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        why = file.errorString();
    } else {
        file.close();
        PrivateFiles::makeDatabasePrivate(temporary);
        if (fill(temporary, &why)) {
            // The same check a later start runs, so a file it would refuse never takes the real
            // name.
            const DatabaseCheck::Result check = DatabaseCheck::check(temporary);
            if (!check.ok())
                why = check.detail.isEmpty() ? QStringLiteral("the new file failed its check") : check.detail;
            else if (!QFile::rename(temporary, fileName))
                why = QStringLiteral("cannot rename ") + temporary;
            else
                return true;
        }
    }

    qDebug().noquote() << "bool DatabaseFile::create(const QString &fileName, QString *reason)" << fileName << why;
    // Reached from every failure, a failed rename among them.
    removeWithJournal(temporary);
    if (reason)
        *reason = why;
    return false;
}

} // namespace DatabaseFile
