#ifndef AUTOSTART_H
#define AUTOSTART_H

#include <QString>

// Starting the program with the user's session. On Windows this is the value
// "Gigbell" under the per-user Run key; elsewhere an XDG autostart entry
// $XDG_CONFIG_HOME/autostart/gigbell.desktop. Switching it off leaves the entry
// in place, disabled: the Run value becomes empty, the desktop entry gets
// Hidden=true (a desktop entry that was never written is not created for it).
class Autostart
{
public:
    // Writes the entry for the program file; returns false when it could not be written.
    static bool setEnabled(bool enabled, const QString &programFile);
    static bool setEnabled(bool enabled);  // for this program

    // The desktop entry's file (not used on Windows).
    static QString desktopEntryPath();

    // The Exec value that starts the program file: quoted as the desktop entry
    // format asks, with its string escapes applied.
    static QString execValue(const QString &programFile);
};

#endif // AUTOSTART_H
