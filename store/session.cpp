/*
 * Holds one SessionData behind a mutex in a singleton created on first use. Every accessor reads
 * or replaces it under the lock, so a reader never sees a half-written record.
 */
#include "session.h"

#include <QDebug>
#include <QMutexLocker>

Session *Session::instance()
{
    static Session *session = new Session;
    return session;
}

void Session::clear()
{
    qDebug() << "Session::clear()";
    QMutexLocker locker(&m_mutex);
    m_data = SessionData();
}

SessionData Session::data() const
{
    QMutexLocker locker(&m_mutex);
    return m_data;
}

void Session::setData(const SessionData &data)
{
    QMutexLocker locker(&m_mutex);
    m_data = data;
}

QString Session::sid() const
{
    QMutexLocker locker(&m_mutex);
    return m_data.sid;
}

bool Session::isPro() const
{
    QMutexLocker locker(&m_mutex);
    return m_data.is_pro;
}
