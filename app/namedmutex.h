#ifndef NAMEDMUTEX_H
#define NAMEDMUTEX_H

#include <QString>
#include <memory>

class QLockFile;

// Marks the running program for outside tools (an installer, say). The
// program itself never examines it. On Windows it is a kernel mutex; on other
// systems a lock file of the same name in the user's runtime directory.
class NamedMutex
{
public:
    explicit NamedMutex(const QString &name);
    ~NamedMutex();

    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    // Where the marker lives on systems without named kernel mutexes.
    static QString lockFilePath(const QString &name);

private:
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
};

#endif // NAMEDMUTEX_H
