/*
 * Downloads queued image addresses one at a time and writes each body to a file in the image
 * folder. start() makes the folder and calls next(), which drops skippable addresses and requests
 * the first one left. That address stays at the head of the list until its reply is handled, and
 * then next() runs again. An empty list ends the batch with finished().
 */
#include "gigcoredownload.h"

#include "gigcore.h"
#include "gigcorexmlparce.h"
#include "privatefiles.h"
#include "setting.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>
#include <QUrl>

GigCoreDownload::GigCoreDownload(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    // The cast picks the overload that takes a reply, because the class also declares the
    // parameterless finished() signal.
    connect(m_manager, &QNetworkAccessManager::finished, this,
            static_cast<void (GigCoreDownload::*)(QNetworkReply *)>(&GigCoreDownload::finished));
    // a certificate error is never ignored: the image fails like any other
    connect(m_manager, &QNetworkAccessManager::sslErrors, this, [](QNetworkReply *reply, const QList<QSslError> &errors) {
        qDebug().noquote() << "TLS error for image" << reply->url().toString() << GigCore::tlsErrorText(errors);
    });
}

QString GigCoreDownload::imageDirectory()
{
    return Setting::instance()->dataDirectory() + QLatin1String("data/");
}

void GigCoreDownload::addUrl(const QString &address)
{
    m_addresses << address;
}

void GigCoreDownload::start()
{
    PrivateFiles::makePrivateDirectory(imageDirectory());
    next();
}

bool GigCoreDownload::shouldSkip(const QString &address) const
{
    // only web images, only names that make a file of their own, only once
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return true;
    const QString name = imageFileName(address);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return true;
    return QFile::exists(imageDirectory() + name);
}

void GigCoreDownload::next()
{
    // Only the head of the list is ever requested, so finished() can take m_addresses.first() as
    // the address of the reply it receives.
    while (!m_addresses.isEmpty() && shouldSkip(m_addresses.first()))
        m_addresses.removeFirst();
    if (m_addresses.isEmpty()) {
        emit finished();
        return;
    }
    download(m_addresses.first());
}

void GigCoreDownload::download(const QString &address)
{
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(60000);
    m_reply = m_manager->get(request);
    QNetworkReply *reply = m_reply;
    // a trickle of bytes never trips the transfer time-out
    QTimer::singleShot(m_requestDeadline, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // A total of -1 (size unknown) never trips this test. A Content-Length of 6,000,000
        // exceeds 5,242,880 and aborts at the first progress report.
        if (received > maximumImageSize || total > maximumImageSize) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
}

void GigCoreDownload::finished(QNetworkReply *reply)
{
    reply->deleteLater();
    // A reply that is not the current one is only freed.
    if (reply != m_reply)
        return;
    m_reply = nullptr;

    if (reply->property("tooLarge").toBool()) {
        // an image that large is no logo: drop it and go on
        qDebug() << "image too large" << reply->url().toString();
        m_addresses.removeFirst();
    } else if (reply->error() == QNetworkReply::NoError) {
        QFile file(imageDirectory() + imageFileName(m_addresses.first()));
        // If the file cannot be opened, the image is dropped silently and the batch goes on.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(reply->readAll());
            file.close();
        }
        m_addresses.removeFirst();
    } else {
        // the rest is tried again when a later response names it
        m_addresses.clear();
    }
    next();
}
