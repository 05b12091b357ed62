#include "namedmutex.h"
#include "runtimedir.h"

#include <QLockFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

NamedMutex::NamedMutex(const QString &name)
{
#ifdef Q_OS_WIN
    // lives exactly as long as the process; the handle is never examined
    m_handle = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t *>(name.utf16()));
#else
    m_lock = std::make_unique<QLockFile>(lockFilePath(name));
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
#endif
}

NamedMutex::~NamedMutex()
{
#ifdef Q_OS_WIN
    // the system closes the handle when the process ends
#endif
}

QString NamedMutex::lockFilePath(const QString &name)
{
    return userRuntimeDir() + QLatin1Char('/') + name;
}
