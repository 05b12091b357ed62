#ifndef STARTUP_H
#define STARTUP_H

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

    // Opens the default connection on the data directory's file "setting",
    // creating and filling the database (and asking for a first
    // configuration) when the file does not exist yet.
    static bool openDatabase();

    // Returns the process exit status.
    static int run(QApplication &app, const SingleInstance &instance);
};

#endif // STARTUP_H
