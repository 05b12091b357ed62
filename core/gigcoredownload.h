#ifndef GIGCOREDOWNLOAD_H
#define GIGCOREDOWNLOAD_H

#include <QList>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches project logos and contact photos into the image folder, one at a
// time, skipping images whose file is there already. Every batch ends with
// exactly one finished().
class GigCoreDownload : public QObject
{
    Q_OBJECT

public:
    explicit GigCoreDownload(QObject *parent = nullptr);

    void addUrl(const QString &address);
    void start();
    // An image not received in full this long after asking ends its batch.
    void setRequestDeadline(int milliseconds) { m_requestDeadline = milliseconds; }

    // The folder the images are written to and read from.
    static QString imageDirectory();

    static const qint64 maximumImageSize = 5 * 1024 * 1024;

signals:
    void finished();

private slots:
    void finished(QNetworkReply *reply);

private:
    void next();
    void download(const QString &address);
    bool shouldSkip(const QString &address) const;

    QList<QString> m_addresses;
    QNetworkAccessManager *m_manager;
    QNetworkReply *m_reply = nullptr;
    int m_requestDeadline = 120000;
};

#endif // GIGCOREDOWNLOAD_H
