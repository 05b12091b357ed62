#include "namedmutex.h"
#include "singleinstance.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    Startup::newDatabase = false;
    NamedMutex mutex(QStringLiteral("GigbellMUTEX"));
    QApplication app(argc, argv);
    SingleInstance instance;
    return Startup::run(app, instance);
}
