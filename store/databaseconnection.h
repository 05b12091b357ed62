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

// Copies the write-ahead log into the file and empties it, so that a value
// just overwritten leaves no copy in the log. Gives up at once while a reader
// of another thread stands in the way.
void purgeWriteAheadLog(QSqlDatabase db);

#endif // DATABASECONNECTION_H
