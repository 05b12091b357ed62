#ifndef GIGCOREXML_H
#define GIGCOREXML_H

#include "gigcorexmlparce.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

// Parses one reply body at a time in a worker thread and applies it to the
// database on the thread's own connection. The results of the last parse are
// read by the GUI thread after finishedReadData() arrived.
class GigCoreXml : public QThread
{
    Q_OBJECT

public:
    explicit GigCoreXml(QObject *parent = nullptr);

    // Stores the body and starts the parse. The caller makes sure no parse runs.
    void setData(const QByteArray &body);
    void setVersionCheck(GigCoreXmlParce::VersionCheck check) { m_versionCheck = std::move(check); }

    QList<QString> imageAddresses() const;
    QList<int> serverFolderIds() const;
    bool error() const;
    QString errorText() const;
    int errorCode() const;
    GigCoreXmlParce::ErrorKind errorKind() const;

signals:
    void finishedReadData();

protected:
    void run() override;

private:
    mutable QMutex m_mutex;
    QByteArray m_body;
    QList<QString> m_imageAddresses;
    QList<int> m_serverFolderIds;
    int m_errorCode = 0;
    QString m_errorText;
    bool m_error = false;
    GigCoreXmlParce::ErrorKind m_errorKind = GigCoreXmlParce::NoError;
    GigCoreXmlParce::VersionCheck m_versionCheck;
};

#endif // GIGCOREXML_H
