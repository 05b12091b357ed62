/*
 * Picks the runtime location, or the temporary directory on Windows or when there is none, and
 * creates it before returning.
 */
#include "runtimedir.h"

#include <QDir>
#include <QStandardPaths>

QString userRuntimeDir()
{
#ifdef Q_OS_WIN
    const QString dir = QDir::tempPath();  // per user on Windows
#else
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
#endif
    QDir().mkpath(dir);
    return dir;
}
