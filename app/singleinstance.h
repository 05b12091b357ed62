#ifndef SINGLEINSTANCE_H
#define SINGLEINSTANCE_H

#include <QString>
#include <memory>

class QLockFile;

// Detects another running instance of the program for the same user. The
// first instance holds a lock file in the user's runtime directory for its
// whole life, and one in its data folder (two logins of one user may have
// different runtime directories but share the data folder); a lock left
// behind by a process that died is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &id = QStringLiteral("gigbell"));
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool isRunning() const { return !m_owner || m_dataFolderTaken; }
    QString lockFilePath() const;

    // Takes the data folder's lock as well. Returns false when another copy
    // holds it (isRunning() is true from then on). A folder where no lock can
    // be made (read-only, say) is left for the database check to report.
    bool lockDataFolder(const QString &directory);
    static QString dataFolderLockName() { return QStringLiteral("gigbell.lock"); }

private:
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLockFile> m_dataFolderLock;
    bool m_owner = false;
    bool m_dataFolderTaken = false;
};

#endif // SINGLEINSTANCE_H
