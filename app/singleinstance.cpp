#include "singleinstance.h"
#include "runtimedir.h"

#include <QDebug>
#include <QDir>
#include <QLockFile>

SingleInstance::SingleInstance(const QString &id)
    : m_lock(std::make_unique<QLockFile>(userRuntimeDir() + QLatin1Char('/') + id + QLatin1String(".instance.lock")))
{
    // the lock is held as long as the process lives; tryLock() removes a lock
    // whose owner process no longer exists, so a crash never blocks the user
    m_lock->setStaleLockTime(0);
    m_owner = m_lock->tryLock(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath() const
{
    return m_lock->fileName();
}

bool SingleInstance::lockDataFolder(const QString &directory)
{
    m_dataFolderLock = std::make_unique<QLockFile>(QDir(directory).filePath(dataFolderLockName()));
    m_dataFolderLock->setStaleLockTime(0);
    if (m_dataFolderLock->tryLock(0))
        return true;
    if (m_dataFolderLock->error() != QLockFile::LockFailedError) {
        qDebug() << "bool SingleInstance::lockDataFolder(const QString &directory) no lock in" << directory;
        return true;
    }
    m_dataFolderTaken = true;
    return false;
}
