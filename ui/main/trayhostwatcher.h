#ifndef TRAYHOSTWATCHER_H
#define TRAYHOSTWATCHER_H

#include <QObject>
#include <QTimer>

class QDBusServiceWatcher;

// Tells when the desktop's tray host may have come or gone, without polling:
// the X11 tray selection's owner (followed by the X connection, which sees the
// new owner's announcement and the old one's window going) and the
// StatusNotifierWatcher's owner on the session bus. Where neither can be
// followed, a slow look runs, and only while no tray is there.
class TrayHostWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TrayHostWatcher(QObject *parent = nullptr);

    // the window's last finding: with a tray the slow look stops
    void setTrayPresent(bool present);
    // the slow look, for tests
    QTimer *slowCheck() { return &m_slowCheck; }

signals:
    void changed();

private slots:
    void systemTrayWindowChanged();

private:
    QTimer m_slowCheck;
    QDBusServiceWatcher *m_busWatcher = nullptr;
};

#endif // TRAYHOSTWATCHER_H
