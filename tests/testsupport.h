#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <limits>
#include <QString>
#include <QStringList>

namespace TestSupport {

// Points HOME (with its configuration folder) and the runtime directory at
// the given folders; the session's sound server stays reachable and the
// desktop's keyring is left out (GIGBELL_KEYRING=off). Must run before
// the first use of the settings store, which reads HOME once.
void useHome(const QString &home, const QString &runtimeDir);

// The database file of the current HOME.
QString databasePath();

// Opens the default connection on a new file and creates the schema in it.
bool createDatabaseFile(const QString &fileName);

// Table names of the default connection's database, sorted.
QStringList tableNames();

// The rows of a query as text, one row a line, cells joined by "|".
QString selectAll(const QString &sql);

// indexes rows written straight into ProjectArchive (ids from..to), as the
// response writer indexes the projects of a reply
bool indexArchived(qint64 fromId = 0, qint64 toId = std::numeric_limits<qint64>::max());

// Column names of a table, in their order.
QStringList columnNames(const QString &table);

// Installs the program's compiled catalogue; returns whether it loaded.
bool installCatalogue();
void removeCatalogue();

// Collects the Qt debug output while it lives.
class MessageLog
{
public:
    MessageLog();
    ~MessageLog();
    QStringList lines() const;
    bool contains(const QString &text) const;
};

} // namespace TestSupport

#endif // TESTSUPPORT_H
