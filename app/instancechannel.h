#ifndef INSTANCECHANNEL_H
#define INSTANCECHANNEL_H

#include <QObject>
#include <QString>

class QLocalServer;

// How a second start reaches the running copy of the same user: the running
// copy listens on a local socket in the user's runtime directory, a second
// start asks it to show its window and ends when it answers.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;

    // The running copy: listens until destroyed. Only the holder of the
    // single-instance lock may call it (it replaces a socket left by a crash).
    bool listen();

    // A second start: asks the running copy to show its window. Returns true
    // when it answered within the time-out.
    static bool askRunningToShow(int timeoutMs = 5000);

    static QString serverName();

signals:
    // a second start asked for the window
    void showRequested();

private:
    void answer();

    QLocalServer *m_server = nullptr;
};

#endif // INSTANCECHANNEL_H
