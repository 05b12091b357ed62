#ifndef GTOOLMESSAGEITEM_H
#define GTOOLMESSAGEITEM_H

#include "gbwidgets_global.h"

#include <QString>

// One announcement of the pop-up: a project or a message.
struct GBWIDGETS_EXPORT GToolMessageItem
{
    int id = 0;            // the project or the contact
    QString title;
    QString text;          // rich text
    QString link;          // carried for the program
    bool pro = false;      // the title is plain and not clickable
    bool read = false;     // set once the pop-up has shown it
};

#endif // GTOOLMESSAGEITEM_H
