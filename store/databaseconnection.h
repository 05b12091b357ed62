#ifndef DATABASECONNECTION_H
#define DATABASECONNECTION_H

#include <QSqlDatabase>

// The database connection for the calling thread. The GUI thread uses the
// default connection; every other thread gets a connection of its own to the
// same file, opened on first use and closed when the thread ends. A connection
// is never used by a thread other than the one it belongs to.
QSqlDatabase threadDatabase();

// Opens the default connection on the given file with the pragmas the program
// relies on. Returns whether it opened.
bool openDefaultDatabase(const QString &fileName);

#endif // DATABASECONNECTION_H
