#ifndef TRAYICONS_H
#define TRAYICONS_H

#include <QIcon>
#include <QString>

class QSystemTrayIcon;

// The tray's few icons, each loaded once. A new QIcon made at every update
// is a new image for the tray to take in, and the desktop's tray keeps
// memory for each one (about 2 KB a cycle that never came back).
class TrayIcons
{
public:
    static QIcon icon(const QString &resource);
    // shows the icon unless the tray shows it already
    static void show(QSystemTrayIcon *tray, const QString &resource);
};

#endif // TRAYICONS_H
