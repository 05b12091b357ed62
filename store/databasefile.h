#ifndef DATABASEFILE_H
#define DATABASEFILE_H

#include <QString>

// Making a new database file all at once: the tables and default rows are
// written into a temporary file in the same folder, which takes the real name
// only when it is complete. A kill or a full disk during the creation never
// leaves a file without tables under the real name (a later start would take
// such a file for a configured one).
namespace DatabaseFile {

// The temporary file a creation works in; a leftover of a creation that was
// killed is removed by the next creation.
QString temporaryName(const QString &fileName);

// Creates fileName, which must not exist. On failure nothing is left behind
// and *reason (when given) holds SQLite's or the file system's words.
bool create(const QString &fileName, QString *reason = nullptr);

} // namespace DatabaseFile

#endif // DATABASEFILE_H
