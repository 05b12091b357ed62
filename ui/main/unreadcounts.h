#ifndef UNREADCOUNTS_H
#define UNREADCOUNTS_H

#include <QMap>
#include <QMetaType>

// What the window shows of unread items: the left menu's badges, the tray
// menu's counts and the tray tool tip. Counted off the GUI thread.
struct UnreadCounts
{
    bool valid = false;             // false until a count succeeded
    QMap<int, int> projectsBySection;  // section_type -> unread projects (each id once)
    int allSectionsProjects = 0;    // unread project rows of section 5: tray and tool tip
    QMap<int, int> messagesByFolder;   // folder id -> unread messages of newer conversations
    int inboxMessages = 0;          // the same for folder -7, contacts that exist only
};

Q_DECLARE_METATYPE(UnreadCounts)

#endif // UNREADCOUNTS_H
