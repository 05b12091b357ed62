#ifndef DATABASEPROBLEMBOX_H
#define DATABASEPROBLEMBOX_H

#include "databasecheck.h"

#include <QCoreApplication>
#include <QString>

// Tells the user what is wrong with the database file and where, and asks
// whether to move it aside and start anew or to quit.
class DatabaseProblemBox
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseProblemBox)

public:
    enum Answer { MoveAside, Quit };

    // the sentence that says what is wrong, naming the file
    static QString describe(const QString &fileName, const DatabaseCheck::Result &result);

    // Shows the box; "Move it aside and start anew" is offered only where it
    // can help (not for a folder that cannot be written or a full disk).
    static Answer ask(const QString &fileName, const DatabaseCheck::Result &result);

    // A new database could not be made: the "Can`t load user settings" box,
    // with where and why.
    static void tellCreationFailure(const QString &fileName, const QString &reason);

    // The user chose to move the file aside, but it could not be renamed.
    static void tellMoveFailure(const QString &fileName);
};

#endif // DATABASEPROBLEMBOX_H
