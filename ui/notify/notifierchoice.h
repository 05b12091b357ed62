#ifndef NOTIFIERCHOICE_H
#define NOTIFIERCHOICE_H

#include <QString>

// Which notifier announces the news: the user's "notification style". In
// Automatic the desktop's notifications are used where Gigbell's own pop-ups
// cannot do their work: under Wayland (a client cannot place its windows,
// so they would not stand in the corner) and where there is no tray.
namespace NotifierChoice {

// the order of the settings dialog's choices
enum Style { Automatic = 0, PopUps = 1, Desktop = 2 };

// the settings store's key; a number, Automatic when none is stored
extern const char *const styleKey;

Style style();

bool desktopNotifications(Style style, const QString &platformName, bool trayAvailable);

} // namespace NotifierChoice

#endif // NOTIFIERCHOICE_H
