#ifndef ARCHIVECHECKER_H
#define ARCHIVECHECKER_H

#include <QFutureWatcher>
#include <QObject>
#include <QString>

// Checks the project archive once per run, on a worker thread, after the
// window is up; a damaged archive is made anew, empty, before anything
// writes to it again (the projects it held are lost; the rest of the
// database is not touched). finished() follows every start(), at once when
// the check is done already.
class ArchiveChecker : public QObject
{
    Q_OBJECT

public:
    explicit ArchiveChecker(QObject *parent = nullptr);

    void start();

signals:
    void finished();

private:
    void checked();

    QFutureWatcher<QString> m_watcher;
    bool m_started = false;
    bool m_done = false;
};

#endif // ARCHIVECHECKER_H
