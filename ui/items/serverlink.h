#ifndef SERVERLINK_H
#define SERVERLINK_H

#include <QString>

// Addresses that come from the server (project pages, attachments, contact
// pages) are opened in the browser only when they are web addresses: a
// server must not be able to make a click run a local file or a custom
// scheme handler.
namespace ServerLink {

bool isWebAddress(const QString &address);

// Opens a web address with the desktop's handler; anything else is refused
// with a debug line. Returns whether it was handed on.
bool open(const QString &address);

// The address as the value of an HTML attribute: it cannot add markup of its
// own (a server text shown on a card goes through ServerText::html())
QString attribute(const QString &address);

} // namespace ServerLink

#endif // SERVERLINK_H
