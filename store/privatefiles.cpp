/*
 * Narrows permissions to the owner: a missing directory is created and set to 0700, and the
 * database file with its SQLite side files is set to 0600 wherever each exists.
 */
#include "privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PrivateFiles {

bool makePrivateDirectory(const QString &path)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        return false;
    // also mends a directory an earlier version made readable for everyone
    QFile::setPermissions(path, ownerOnly);
    return true;
}

void makeDatabasePrivate(const QString &fileName)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // The empty suffix names the database file itself, and a file that is absent is skipped.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString name = fileName + QLatin1String(suffix);
        if (QFileInfo::exists(name))
            QFile::setPermissions(name, ownerOnly);
    }
}

} // namespace PrivateFiles
