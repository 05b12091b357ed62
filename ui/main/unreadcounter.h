#ifndef UNREADCOUNTER_H
#define UNREADCOUNTER_H

#include "unreadcounts.h"

#include <QObject>
#include <QSqlDatabase>

// Counts the unread projects and messages for the window. It lives in a
// thread of its own and reads through that thread's own connection, so the
// window never waits for a count, however much is stored; the result comes
// back by the queued signal counted(). Each query is one grouped pass over
// the tables, so a count grows with the stored rows, not with their square.
class UnreadCounter : public QObject
{
    Q_OBJECT

public:
    explicit UnreadCounter(QObject *parent = nullptr);

    // the counts read on the given connection, in the calling thread
    static UnreadCounts countOn(QSqlDatabase db);

public slots:
    // counts on this thread's connection and emits counted()
    void count();

signals:
    void counted(const UnreadCounts &counts);
};

#endif // UNREADCOUNTER_H
