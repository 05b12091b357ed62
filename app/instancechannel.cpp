/*
 * Keeps one copy of the program per user. The first copy listens on a local server; a later one
 * connects, sends "show\n" and waits for "shown\n". When that arrives, the later copy knows the
 * first one raised itself.
 */
#include "instancechannel.h"

#include "runtimedir.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

const char showRequest[] = "show\n";
const char shownAnswer[] = "shown\n";

} // namespace

InstanceChannel::InstanceChannel(QObject *parent)
    : QObject(parent)
{
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::serverName()
{
#ifdef Q_OS_WIN
    // pipe names are global: the user's name keeps them apart
    return QStringLiteral("gigbell-") + qEnvironmentVariable("USERNAME");
#else
    // a path in the user's private runtime directory
    return userRuntimeDir() + QLatin1String("/gigbell.socket");
#endif
}

bool InstanceChannel::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A stale socket file or pipe would otherwise make listen fail with the address in use.
    QLocalServer::removeServer(serverName());  // left behind by a copy that crashed
    if (!m_server->listen(serverName())) {
        qDebug() << "bool InstanceChannel::listen()" << m_server->errorString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::answer);
    return true;
}

void InstanceChannel::answer()
{
    // Drains every queued connection, since one newConnection signal may stand for several.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // With only part of a line read, it waits for the next readyRead.
            if (!socket->canReadLine())
                return;
            if (socket->readLine().trimmed() == "show") {
                emit showRequested();
                socket->write(shownAnswer);
                socket->flush();
            }
            // Any other request is dropped without an answer, and the connection closes either
            // way.
            socket->disconnectFromServer();
        });
    }
}

bool InstanceChannel::askRunningToShow(int timeoutMs)
{
    // One deadline covers all three waits, so the whole exchange never takes longer than
    // timeoutMs.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(showRequest);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    // The comparison includes the newline, so only the exact answer counts as success.
    return socket.readLine() == shownAnswer;
}
