#ifndef SINGLEINSTANCE_H
#define SINGLEINSTANCE_H

#include <QString>
#include <memory>

class QLockFile;

// Detects another running instance of the program for the same user. The
// first instance holds a lock file for its whole life; a lock left behind by a
// process that died is taken over. Nothing is ever sent to the other instance.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &id = QStringLiteral("gigbell"));
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool isRunning() const { return !m_owner; }
    QString lockFilePath() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_owner = false;
};

#endif // SINGLEINSTANCE_H
