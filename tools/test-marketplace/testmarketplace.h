#ifndef TESTMARKETPLACE_H
#define TESTMARKETPLACE_H

#include "clientrequest.h"
#include "marketplacedata.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

class QTcpSocket;
class QXmlStreamWriter;

// A stand-in for the marketplace's XML API server on 127.0.0.1: HTTP Basic
// protected POSTs of windows-1251 documents to /external/xml/, images over
// GET, seeded accounts, projects, folders, contacts and messages, and faults
// on request for the tests.
class TestMarketplace : public QAbstractHttpServer
{
    Q_OBJECT

public:
    enum class Fault {
        None,
        Http500,
        Drop,              // close the connection without an answer
        Hang,              // never answer
        NonXml,
        Empty,
        Html,
        ErrBlock,
        Truncated,         // the document breaks off inside a project
        UndeclaredEntity,
        MismatchedTags,
        UnexpectedKey,     // a project with k="budget"
        Oversize,          // a body larger than the client accepts
        Drip,              // the headers, then the body one byte at a time
        Redirect,          // 307 to the redirect target
    };

    explicit TestMarketplace(const MarketplaceSizes &sizes = MarketplaceSizes(), quint32 seed = 1,
                             QObject *parent = nullptr);

    // Serves TLS with this certificate and private key (PEM; RSA or EC)
    // from the next listenLocal() on. False when either cannot be read.
    bool setTls(const QByteArray &certificatePem, const QByteArray &keyPem);
    bool isTls() const { return m_tls; }
    // Listens on 127.0.0.1; 0 picks a free port. Returns the port, 0 on failure.
    quint16 listenLocal(quint16 port = 0);
    // "127.0.0.1:<port>", or "https://127.0.0.1:<port>" with TLS: the value
    // for GIGBELL_SITE
    QString site() const;
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>"
    QString address() const;

    void addAccount(const QString &login, const QString &password, bool pro = false);
    void setServiceCredentials(const QString &user, const QString &password);

    // The next `times` XML requests (all of them with -1) meet the fault.
    void setFault(Fault fault, int times = -1);
    void setDelay(int milliseconds);
    // a dripping reply sends one byte every so often
    void setDripInterval(int milliseconds) { m_dripInterval = milliseconds; }
    // where a redirected request is sent
    void setRedirectTarget(const QString &url) { m_redirectTarget = url.toUtf8(); }
    void setClientVersion(const QString &version);
    void setMissingImages(const QStringList &names);
    // Adds a project to every section and a message every `seconds` (0: never).
    void setNewItemsInterval(int seconds);
    void setLogFile(const QString &fileName);

    QList<QByteArray> requestLog() const { return m_requestLog; }
    void clearRequestLog() { m_requestLog.clear(); }
    // "auth", "getProjects 1", ... of every logged request, one line each
    QStringList callLog() const;
    QStringList imageRequests() const { return m_imageRequests; }
    int unauthorisedRequests() const { return m_unauthorised; }

    MarketplaceData &data() { return m_data; }
    int addProject(int section);
    int addMessage(int uid, const QString &text);

    static Fault faultFromName(const QString &name, bool *ok = nullptr);
    static QStringList faultNames();
    static QByteArray windows1251(const QString &text);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Account
    {
        QString password;
        bool pro = false;
        QString uname;
        QString usurname;
    };
    struct Reply
    {
        Reply(int status, const QByteArray &contentType, const QByteArray &body, bool drop = false, bool hang = false)
            : status(status), contentType(contentType), body(body), drop(drop), hang(hang)
        {
        }
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        bool drop = false;
        bool hang = false;
        bool drip = false;
        QByteArray location;
    };

    Reply answerXml(const QByteArray &body);
    QByteArray answerDocument(const ClientRequest &request, Fault fault);
    void writeSession(QXmlStreamWriter &xml, const QString &sid);
    void writeError(QXmlStreamWriter &xml, int code, const QString &message);
    void writeCall(QXmlStreamWriter &xml, const ClientCall &call, const QString &login, Fault fault);
    void writeProjects(QXmlStreamWriter &xml, const ClientCall &call, const QString &login, Fault fault);
    void writeTable(QXmlStreamWriter &xml, const ClientCall &call);
    void writeFolders(QXmlStreamWriter &xml);
    void writeContacts(QXmlStreamWriter &xml, const ClientCall &call);
    void writeNewMessages(QXmlStreamWriter &xml);
    bool projectMatches(const Project &project, const ClientCall &call, const QString &login) const;
    Reply answerImage(const QString &name);
    void send(QTcpSocket *socket, const Reply &reply);
    QString imageUrl(const QString &name) const;
    Fault takeFault();
    static QString passwordHash(const QString &password);

    MarketplaceData m_data;
    QHash<QString, Account> m_accounts;
    QHash<QString, QString> m_sessions;    // sid -> login
    int m_nextSession = 1;
    QByteArray m_serviceAuthorization;
    Fault m_fault = Fault::None;
    int m_faultTimes = 0;
    int m_delay = 0;
    int m_dripInterval = 1000;
    QByteArray m_redirectTarget;
    QString m_clientVersion = QStringLiteral("3.0.4");
    QStringList m_missingImages;
    QHash<QString, QByteArray> m_images;
    QTimer m_newItems;
    QString m_logFile;
    QList<QByteArray> m_requestLog;
    QStringList m_imageRequests;
    int m_unauthorised = 0;
    quint16 m_port = 0;
    bool m_tls = false;
};

#endif // TESTMARKETPLACE_H
