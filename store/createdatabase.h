#ifndef CREATEDATABASE_H
#define CREATEDATABASE_H

// Creates the tables and default rows of a new, empty database file on the
// default connection, which must be open. Called only right after the file
// was created.
void createDatabase();

class QSqlDatabase;
// The same on the given open connection.
void createDatabase(const QSqlDatabase &db);

#endif // CREATEDATABASE_H
