#ifndef GIGCORE_H
#define GIGCORE_H

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QTimer>

#include <functional>

class GigCoreDownload;
class GigCoreXml;
class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// The one road to the marketplace's XML API. Each step of an update cycle
// posts one document; each reply is parsed and applied to the database in the
// parser thread before the next step is sent. The end of a cycle, or its
// first failure, is announced by dataUpdate(); status() then tells which.
class GigCore : public QObject
{
    Q_OBJECT

public:
    using Step = void (GigCore::*)();

    static GigCore *instance();
    ~GigCore() override;

    // 0: the last exchange succeeded; 2: it failed. Never anything else.
    int status() const { return m_status; }
    bool isAuthorised() const { return m_authorised; }
    // why the last exchange failed, as one short sentence for the user
    // (translated); empty after a success
    QString lastErrorText() const { return m_lastErrorText; }
    // the same failure as the diagnostic line gives it, untranslated
    QString lastErrorDetail() const { return m_lastErrorDetail; }
    // a cycle (or a credentials check) runs: from update() or checkAuth()
    // until its dataUpdate()
    bool isRunning() const { return m_running; }
    // when a cycle last ended well; invalid before the first
    QDateTime lastSuccessTime() const { return m_lastSuccess; }
    // a credentials check is waiting for a running cycle to end, or is on
    // its way: a dataUpdate() seen meanwhile is not its answer
    bool isChecking() const { return m_checking || m_checkPending; }
    // the last dataUpdate() answered a credentials check, not a cycle
    bool answersCheck() const { return m_answersCheck; }

    // Starts a cycle. While one runs, the call is ignored; only when the
    // filter or the account changed since that cycle began does one more
    // cycle follow it, so a change is not left waiting for the next tick.
    void update();
    // Checks a login and password. While a cycle runs, the check waits for
    // its end (the cycle's own dataUpdate() comes first); a second check
    // before the first is sent replaces it.
    void checkAuth(const QString &login, const QString &password);
    void enqueue(Step step);
    int queuedSteps() const { return m_queue.size(); }

    // the steps of an update cycle
    void autentification();
    void getFullUpdate();
    void getData();
    void getMessage();
    void getImageData();

    // called by the parser with the server's client-v of every response
    void checkVersion(QString serverVersion);
    // where the new-version prompt sends the user
    static QString downloadPage();

    // Today's date as the update cycle sees it; tests can replace the clock.
    void setClock(std::function<QDate()> clock) { m_clock = std::move(clock); }

    // A reply silent for longer than this ends as a network error.
    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }
    // A request not answered in full this long after sending ends as a
    // network error, however steadily its reply trickles in.
    void setRequestDeadline(int milliseconds);
    // A whole cycle that has not ended this long after it began is stopped
    // and fails, whatever its requests are doing.
    void setCycleDeadline(int milliseconds) { m_cycleDeadline = milliseconds; }

    // Whether an address belongs to the configured marketplace: only there
    // are the service credentials given.
    static bool isApiSite(const QUrl &url);
    // "TLS: " and the certificate errors of a refused handshake
    static QString tlsErrorText(const QList<QSslError> &errors);

    static const qint64 maximumReplySize = 32 * 1024 * 1024;

signals:
    void dataUpdate();

public slots:
    void showNewVersionDialog();

private slots:
    void authenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void finished(QNetworkReply *reply);
    void sslErrors(QNetworkReply *reply, const QList<QSslError> &errors);
    void finishedReadData();
    void finishedDownloadData();
    void check_queue();
    void parseFinished();
    void downloadFinished();
    void cycleDeadlinePassed();

private:
    GigCore();

    enum class Request { Step, Authentication, Check };

    void post(const QString &document, Request kind = Request::Step);
    void parse(const QByteArray &body, Request kind, int generation);
    void begin();
    void startCheck();
    void runWaiting();
    void fail(const QString &detail, const QString &sentence);
    QString parseFailureSentence(Request kind) const;
    // what a cycle's requests are built from besides the session
    QString requestInputs() const;
    void runStep(Step step);
    QString filteredProjectsCalls();
    // the end of a cycle or check, well or not: the one place dataUpdate() leaves
    void finishCycle();
    // the password lies in the desktop's keyring, which did not give it
    void failWithoutPassword();

    GigCoreXml *m_xml;
    GigCoreDownload *m_download;
    QNetworkAccessManager *m_manager;
    QNetworkReply *m_reply = nullptr;
    QString m_login;
    QString m_password;
    int m_status = 2;
    bool m_authorised = false;
    bool m_authenticating = false;   // the reply awaited answers autentification()
    QList<int> m_sections;
    QList<int> m_subsections;
    QList<Step> m_queue;
    QList<int> m_folderIds;

    struct Body
    {
        QByteArray data;
        Request kind;
        int generation;
    };
    bool m_parsing = false;
    Body m_parsed{QByteArray(), Request::Step, 0};   // the body being parsed, emptied when sent
    QList<Body> m_waitingBodies;   // replies that arrived while a parse ran
    bool m_versionPromptOpen = false;
    QString m_newVersion;
    std::function<QDate()> m_clock;
    int m_transferTimeout = 60000;
    int m_requestDeadline = 120000;
    QString m_lastErrorText;
    QString m_lastErrorDetail;
    bool m_running = false;
    QDateTime m_lastSuccess;

    // replies, parses and image batches of an abandoned cycle are not heard
    int m_generation = 0;
    int m_downloadGeneration = 0;
    int m_cycleDeadline = 180000;
    QTimer m_cycleTimer;
    QDate m_fullUpdateDate;     // set while a full cycle runs: written when it succeeds
    bool m_checking = false;
    bool m_checkPending = false;
    bool m_answersCheck = false;
    QString m_checkLogin;
    QString m_checkPassword;
    bool m_updateWanted = false;
    QString m_cycleInputs;
};

#endif // GIGCORE_H
