#ifndef NEWSITEM_H
#define NEWSITEM_H

#include <QList>
#include <QString>

// One piece of news as the server wrote it: each notifier makes its own
// text of it (rich text for the pop-ups, plain or escaped for the desktop).
struct NewsItem
{
    int id = 0;        // the project, or the contact of a message
    QString title;     // the project's title, or the sender's name
    QString surname;   // the sender's surname (messages)
    QString login;     // the sender's login (messages)
    QString text;      // the description or the message, cut as popUpText() does
    QString price;     // the project's price as the card shows it, empty when by agreement
    QString link;      // the project's page
    QString rule;      // the alert rule that matched the project, named in its announcement
    bool pro = false;  // a project only a pro user may open: not clickable
};

// What a cycle brought: the new projects, newest first, and the new messages.
struct News
{
    QList<NewsItem> projects;
    QList<NewsItem> messages;

    bool isEmpty() const { return projects.isEmpty() && messages.isEmpty(); }
};

#endif // NEWSITEM_H
