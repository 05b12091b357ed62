/*
 * Answers --help and --version without a display, then holds the named marker, creates the
 * application and the instance guard, and hands over to Startup.
 */
#include "commandline.h"
#include "namedmutex.h"
#include "singleinstance.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // --help and --version are answered without a display
    int status = 0;
    if (CommandLine::answer(argc, argv, &status))
        return status;

    Startup::newDatabase = false;
    NamedMutex mutex(QStringLiteral("GigbellMUTEX"));
    QApplication app(argc, argv);
    SingleInstance instance;
    return Startup::run(app, instance);
}
