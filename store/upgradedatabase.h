#ifndef UPGRADEDATABASE_H
#define UPGRADEDATABASE_H

#include <QSqlDatabase>

// Brings a database file of this program to the tables this version keeps
// beside the stored ones. The stored tables and their rows are never
// touched; a file without the program's tables is left alone. Each step runs
// once (the file's user_version counts them) inside one transaction.
// Returns false when a step failed; the file is then as it was.
bool upgradeDatabase(QSqlDatabase db = QSqlDatabase::database());

// the user_version a file has after upgradeDatabase()
int currentDatabaseVersion();

// drops the project archive's tables and makes them anew, empty (for an
// archive found damaged); false, and nothing changed, when that fails
bool recreateArchiveTables(QSqlDatabase db);

#endif // UPGRADEDATABASE_H
