#include "databaseconnection.h"

#include "privatefiles.h"
#include "upgradedatabase.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QThread>
#include <QThreadStorage>

namespace {

// removes the thread's connection when the thread ends
class ThreadConnection
{
public:
    explicit ThreadConnection(const QString &name) : m_name(name) {}
    ~ThreadConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QString name() const { return m_name; }

private:
    QString m_name;
};

QThreadStorage<ThreadConnection *> threadConnections;

// the default connection belongs to the GUI thread, so other threads learn
// the file name from here rather than from the connection itself
QMutex fileNameMutex;
QString defaultFileName;

const int busyTimeout = 10000;

// another thread may be writing: wait for its lock instead of failing
void configureConnection(QSqlDatabase &db)
{
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout));
}

// a value overwritten or deleted is zeroed in the file, so that a password
// moved into the desktop's keyring leaves no copy behind (Debian's SQLite does
// this by default; other builds may not)
void purgeDeletedContent(QSqlDatabase &db)
{
    QSqlQuery(QStringLiteral("PRAGMA secure_delete=ON"), db);
}

bool isGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

bool openDefaultDatabase(const QString &fileName)
{
    QSqlDatabase db = QSqlDatabase::contains(QSqlDatabase::defaultConnection)
        ? QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    if (db.isOpen())
        db.close();
    db.setDatabaseName(fileName);
    configureConnection(db);
    {
        QMutexLocker locker(&fileNameMutex);
        defaultFileName = fileName;
    }
    // the file holds the account: only its owner may read it, also where an
    // earlier version left it readable for everyone
    PrivateFiles::makeDatabasePrivate(fileName);
    if (!db.open())
        return false;
    // readers and the parser's writing transaction do not block each other
    QSqlQuery(QStringLiteral("PRAGMA journal_mode=WAL"), db);
    purgeDeletedContent(db);
    // a file SQLite has just created, and its -wal and -shm, which take the
    // file's mode
    PrivateFiles::makeDatabasePrivate(fileName);
    // a file of an earlier version gets the tables this one keeps besides
    upgradeDatabase(db);
    return true;
}

QSqlDatabase threadDatabase()
{
    if (isGuiThread())
        return QSqlDatabase::database();

    if (!threadConnections.hasLocalData()) {
        const QString name = QStringLiteral("gigbell-thread-%1")
                                 .arg(reinterpret_cast<quintptr>(QThread::currentThread()), 0, 16);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        {
            QMutexLocker locker(&fileNameMutex);
            db.setDatabaseName(defaultFileName);
        }
        configureConnection(db);
        if (db.open())
            purgeDeletedContent(db);
        threadConnections.setLocalData(new ThreadConnection(name));
    }
    return QSqlDatabase::database(threadConnections.localData()->name());
}

void purgeWriteAheadLog(QSqlDatabase db)
{
    // the GUI thread does not wait for another thread's reader: the log is
    // then emptied by a later checkpoint, or when the program ends
    QSqlQuery(QStringLiteral("PRAGMA busy_timeout=50"), db);
    QSqlQuery(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), db);
    QSqlQuery(QStringLiteral("PRAGMA busy_timeout=%1").arg(busyTimeout), db);
}
