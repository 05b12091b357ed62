#include "databasecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const char checkConnection[] = "gigbell-check";

// SQLite's primary result codes that tell the problems apart
enum SqliteCode { SqliteIoError = 10, SqliteReadOnly = 8, SqliteCorrupt = 11, SqliteFull = 13, SqliteCantOpen = 14, SqliteNotADb = 26 };

int sqliteCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

DatabaseCheck::Result result(DatabaseCheck::Problem problem, const QString &detail = QString())
{
    DatabaseCheck::Result r;
    r.problem = problem;
    r.detail = detail;
    return r;
}

DatabaseCheck::Result failure(const QSqlError &error, DatabaseCheck::Problem otherwise)
{
    switch (sqliteCode(error)) {
    case SqliteNotADb: return result(DatabaseCheck::NotADatabase, error.databaseText());
    case SqliteCorrupt: return result(DatabaseCheck::Damaged, error.databaseText());
    case SqliteFull: return result(DatabaseCheck::DiskFull, error.databaseText());
    case SqliteReadOnly: return result(DatabaseCheck::ReadOnlyFile, error.databaseText());
    default: return result(otherwise, error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }
}

DatabaseCheck::Result checkOpen(QSqlDatabase &db)
{
    if (!db.open())
        return failure(db.lastError(), DatabaseCheck::CannotOpen);

    // SQLite reads the file only now
    QSqlQuery query(db);
    QSet<QString> present;
    if (!query.exec(QStringLiteral("select name from sqlite_master where type = 'table'")))
        return failure(query.lastError(), DatabaseCheck::CannotOpen);
    while (query.next())
        present.insert(query.value(0).toString());

    // every table but the project archive's: those grow to tens of megabytes
    // that a check would read at every start (seconds from a cold disk);
    // they are checked apart once the window is up
    QStringList checked;
    for (const QString &table : qAsConst(present)) {
        if (!DatabaseCheck::isArchiveTable(table))
            checked << table;
    }
    QStringList faults;
    QSqlError checkError;
    if (!DatabaseCheck::quickCheck(query, checked, &faults, &checkError))
        return failure(checkError, DatabaseCheck::CannotOpen);
    if (!faults.isEmpty())
        return result(DatabaseCheck::Damaged, faults.mid(0, 3).join(QLatin1String("; ")));
    QStringList missing;
    for (const QString &table : DatabaseCheck::requiredTables()) {
        if (!present.contains(table))
            missing << table;
    }
    if (!missing.isEmpty())
        return result(DatabaseCheck::MissingTables, missing.join(QLatin1String(", ")));

    // a real write that reaches the disk (in WAL mode only a commit does),
    // taken back at once: needs the lock, the journal beside the file and room
    // on the disk; the stored data are the same afterwards
    const QString table = QStringLiteral("\"gigbell_write_check\"");
    query.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);  // left by a kill during a check
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failure(query.lastError(), DatabaseCheck::ReadOnlyFolder);
    const bool wrote = query.exec(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (\"x\" BLOB)"))
        && query.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (zeroblob(65536))"))
        && query.exec(QStringLiteral("COMMIT"));
    if (!wrote) {
        const QSqlError writeError = query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        DatabaseCheck::Result r = failure(writeError, DatabaseCheck::CannotOpen);
        if (sqliteCode(writeError) == SqliteCantOpen)
            r.problem = DatabaseCheck::ReadOnlyFolder;  // no journal could be made beside the file
        else if (sqliteCode(writeError) == SqliteIoError)
            r.problem = DatabaseCheck::WriteFailed;
        return r;
    }
    query.exec(QStringLiteral("DROP TABLE ") + table);
    return result(DatabaseCheck::NoProblem);
}

} // namespace

bool DatabaseCheck::quickCheck(QSqlQuery &query, const QStringList &tables, QStringList *faults, QSqlError *error)
{
    for (const QString &table : tables) {
        if (!query.exec(QStringLiteral("PRAGMA quick_check(\"%1\")").arg(table))) {
            *error = query.lastError();
            return false;
        }
        while (query.next()) {
            const QString line = query.value(0).toString();
            if (line != QLatin1String("ok"))
                *faults << line;
        }
    }
    return true;
}

bool DatabaseCheck::isArchiveTable(const QString &table)
{
    return table.startsWith(QLatin1String("ProjectArchive"));
}

QStringList DatabaseCheck::requiredTables()
{
    return {QStringLiteral("MainSettings"), QStringLiteral("FilterSettings"), QStringLiteral("Currency"),
            QStringLiteral("Projects"),     QStringLiteral("ReadProjects"),   QStringLiteral("Attach"),
            QStringLiteral("Contacts"),     QStringLiteral("ConOnFolder"),    QStringLiteral("MessageFolder"),
            QStringLiteral("Messages"),     QStringLiteral("Country"),        QStringLiteral("City"),
            QStringLiteral("ProfGroup"),    QStringLiteral("Professions")};
}

bool DatabaseCheck::canMoveAside(Problem problem)
{
    return problem != ReadOnlyFolder && problem != DiskFull && problem != WriteFailed && problem != NoProblem;
}

DatabaseCheck::Result DatabaseCheck::check(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.isFile())
        return result(NotAFile);
#ifdef Q_OS_UNIX
    // another user's file: either it cannot be used, or (run as root) the
    // program would leave its own -wal and -shm files in that user's way
    const uint me = uint(::geteuid());
    if (file.ownerId() != me && (me == 0 || !file.isReadable() || !file.isWritable()))
        return result(OtherOwner, file.owner().isEmpty() ? QString::number(file.ownerId()) : file.owner());
#endif
    if (!file.isReadable())
        return result(Unreadable);
    if (file.size() == 0)
        return result(Empty);
    if (!QFileInfo(file.absolutePath()).isWritable())
        return result(ReadOnlyFolder);
    if (!file.isWritable())
        return result(ReadOnlyFile);

    Result r;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(checkConnection));
        db.setDatabaseName(fileName);
        // an existing file only: never create one here
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        r = checkOpen(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(checkConnection));
    return r;
}

QString DatabaseCheck::moveAside(const QString &fileName, const QDateTime &when)
{
    const QString aside = fileName + QLatin1String(".unusable-") + when.toString(QStringLiteral("yyyy-MM-dd-hhmmss"));
    if (QFileInfo::exists(aside) || !QFile::rename(fileName, aside))
        return QString();
    // SQLite's files belong to the file they were made for
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = fileName + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, aside + QLatin1String(suffix));
    }
    return aside;
}
