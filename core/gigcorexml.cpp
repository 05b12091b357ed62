/*
 * Runs one parse per start in the worker thread. setData stores the body under the mutex and
 * starts the thread; run copies the body out, parses it on the connection that threadDatabase()
 * returns, and copies the results back under the same mutex. The getters take that mutex too, so a
 * reader sees either the old set of results or the whole new one.
 */
#include "gigcorexml.h"

#include "databaseconnection.h"

#include <QMutexLocker>

GigCoreXml::GigCoreXml(QObject *parent)
    : QThread(parent)
{
}

void GigCoreXml::setData(const QByteArray &body)
{
    {
        QMutexLocker locker(&m_mutex);
        m_body = body;
    }
    start();
}

void GigCoreXml::run()
{
    QByteArray body;
    {
        QMutexLocker locker(&m_mutex);
        body = m_body;
    }

    GigCoreXmlParce *parser = new GigCoreXmlParce(body, threadDatabase(), m_versionCheck);
    parser->parse();

    {
        QMutexLocker locker(&m_mutex);
        m_imageAddresses = parser->imageAddresses();
        m_serverFolderIds = parser->serverFolderIds();
        m_error = parser->error();
        m_errorText = parser->errorText();
        m_errorCode = parser->errorCode();
        m_errorKind = parser->errorKind();
        // The body is dropped once it is parsed, so its bytes are not held until the next request.
        m_body.clear();
    }
    delete parser;
    // Emitted after the lock is released, so a directly connected slot can call the getters
    // without blocking on the mutex.
    emit finishedReadData();
}

QList<QString> GigCoreXml::imageAddresses() const
{
    QMutexLocker locker(&m_mutex);
    return m_imageAddresses;
}

QList<int> GigCoreXml::serverFolderIds() const
{
    QMutexLocker locker(&m_mutex);
    return m_serverFolderIds;
}

bool GigCoreXml::error() const
{
    QMutexLocker locker(&m_mutex);
    return m_error;
}

QString GigCoreXml::errorText() const
{
    QMutexLocker locker(&m_mutex);
    return m_errorText;
}

int GigCoreXml::errorCode() const
{
    QMutexLocker locker(&m_mutex);
    return m_errorCode;
}

GigCoreXmlParce::ErrorKind GigCoreXml::errorKind() const
{
    QMutexLocker locker(&m_mutex);
    return m_errorKind;
}
