#ifndef PRIVATEFILES_H
#define PRIVATEFILES_H

#include <QString>

// The account lives in these files: no other local user may read them.
namespace PrivateFiles {

// Creates the directory when it is missing; either way only its owner may
// enter it afterwards (0700). Returns whether it exists.
bool makePrivateDirectory(const QString &path);

// Only the owner may read and write the database file and SQLite's -wal and
// -shm files beside it, where they exist (0600).
void makeDatabasePrivate(const QString &fileName);

} // namespace PrivateFiles

#endif // PRIVATEFILES_H
