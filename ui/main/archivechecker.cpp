/*
 * Runs ArchiveCheck::faults on the default connection's database file on a worker thread.
 * checked() gets the result through the watcher, rebuilds the archive tables when faults are
 * reported, and emits finished().
 */
#include "archivechecker.h"

#include "archivecheck.h"
#include "upgradedatabase.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QtConcurrent>

ArchiveChecker::ArchiveChecker(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<QString>::finished, this, &ArchiveChecker::checked);
}

void ArchiveChecker::start()
{
    // A start() after the check has ended answers at once, while one during the check waits for
    // checked().
    if (m_done) {
        emit finished();
        return;
    }
    if (m_started)
        return;
    m_started = true;
    const QString fileName = QSqlDatabase::database().databaseName();
    // Only the file name crosses to the worker; the connection stays on this thread.
    m_watcher.setFuture(QtConcurrent::run([fileName] { return ArchiveCheck::faults(fileName); }));
}

void ArchiveChecker::checked()
{
    const QString faults = m_watcher.result();
    if (!faults.isEmpty()) {
        qDebug().noquote() << "the project archive is damaged and is made anew:" << faults;
        if (!recreateArchiveTables(QSqlDatabase::database()))
            qDebug() << "the damaged project archive could not be made anew";
    }
    // Set even when rebuilding fails, so the check runs once.
    m_done = true;
    emit finished();
}
