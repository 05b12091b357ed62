#ifndef ANNOUNCEDMESSAGES_H
#define ANNOUNCEDMESSAGES_H

#include <QList>
#include <QSet>

// Which private messages a pop-up has announced, so that a message is
// announced once, however long it stays unread (a project keeps that mark in
// ReadProjects.StatusShow). Kept in the private table AnnouncedMessages that
// upgradeDatabase() creates. GUI thread, default connection.
class AnnouncedMessages
{
public:
    // the announced message ids; empty when the record cannot be read (a file
    // that could not be upgraded): then every unread message counts as new
    static QSet<qint64> ids();
    // marks the messages announced and forgets the marks of messages that are
    // no longer stored; one transaction. False when it could not be written.
    static bool add(const QList<qint64> &messageIds);
};

#endif // ANNOUNCEDMESSAGES_H
