#ifndef DATABASECHECK_H
#define DATABASECHECK_H

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Looks at an existing database file before the program uses it: whether it
// can be read, is an SQLite database that is not damaged (the project
// archive apart), holds the tables the program needs, and can be written (a small table written and dropped again: the stored data
// stay as they were).
class DatabaseCheck
{
public:
    enum Problem {
        NoProblem,
        NotAFile,        // a folder or something else by that name
        OtherOwner,      // the file belongs to another user
        Unreadable,      // its permissions forbid reading it
        Empty,           // zero bytes: a creation that never finished
        NotADatabase,    // not SQLite at all
        Damaged,         // SQLite, but the quick check finds faults
        MissingTables,   // some of the program's tables are not there
        ReadOnlyFile,    // the file may not be written
        ReadOnlyFolder,  // the folder may not be written (SQLite needs its journal there)
        DiskFull,        // no room to write
        WriteFailed,     // writing failed otherwise (an I/O error: a full disk, often)
        CannotOpen       // anything else SQLite refuses
    };

    struct Result
    {
        Problem problem = NoProblem;
        QString detail;  // SQLite's own words, or the missing tables
        bool ok() const { return problem == NoProblem; }
    };

    static Result check(const QString &fileName);

    // The project archive's tables (its full-text index's among them): not
    // looked at by check(), but apart, once the window is up (ArchiveCheck).
    static bool isArchiveTable(const QString &table);

    // SQLite's quick check of each of the tables (and their indexes): what
    // it finds wrong is added to the faults; false, with the error, when a
    // table cannot be checked at all
    static bool quickCheck(QSqlQuery &query, const QStringList &tables, QStringList *faults, QSqlError *error);

    // The tables every part of the program relies on.
    static QStringList requiredTables();

    // Whether moving the file aside and creating a new one can help: not when
    // the folder itself cannot be written.
    static bool canMoveAside(Problem problem);

    // Renames the file (and SQLite's -wal, -shm and -journal files beside it)
    // to "<name>.unusable-<date>-<time>" in the same folder. Returns the new
    // name of the database file, or an empty text when it could not be moved.
    static QString moveAside(const QString &fileName, const QDateTime &when = QDateTime::currentDateTime());
};

#endif // DATABASECHECK_H
