#ifndef STARTUP_H
#define STARTUP_H

#include <QString>

class QApplication;
class SingleInstance;

// The program's start: from the application identity to the event loop.
// main() creates the named mutex, the application object and the
// single-instance guard, then hands over to run().
class Startup
{
public:
    // true when openDatabase() created the database file in this run
    static bool newDatabase;

    // The database file in the data directory.
    static QString databaseFileName();

    // Opens the default connection on the data directory's file "setting",
    // creating and filling the database (and asking for a first
    // configuration) when the file does not exist yet. An existing file is
    // used as it is.
    static bool openDatabase();

    // Why openDatabase() could not create the database (empty otherwise).
    static QString creationFailure();

    // Checks an existing database file; when it cannot be used, says so and
    // lets the user move it aside (returns true, the file is then gone) or
    // quit (returns false). Returns true at once when the file is fine or
    // missing.
    static bool checkDatabase(const QString &fileName);

    // Returns the process exit status.
    static int run(QApplication &app, SingleInstance &instance);
};

#endif // STARTUP_H
