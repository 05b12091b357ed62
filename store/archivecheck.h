#ifndef ARCHIVECHECK_H
#define ARCHIVECHECK_H

#include <QString>

// The project archive's tables, checked apart from the rest of the database
// (they grow to tens of megabytes, too much to read at every start before
// the window): on a connection of their own, so on any thread.
class ArchiveCheck
{
public:
    // SQLite's findings when a table of the archive is damaged; an empty
    // text when they are sound (or absent, or the file cannot be opened:
    // the start's own check has told of that)
    static QString faults(const QString &fileName);
};

#endif // ARCHIVECHECK_H
