/*
 * Runs the exchanges with the marketplace's XML service through one shared object. An update cycle
 * is a queue of step members, each posting one request; finished() sorts out failed replies,
 * bodies are parsed one at a time, and parseFinished() or downloadFinished() reach
 * finishedReadData(), where check_queue() runs the next step until the queue empties and
 * finishCycle() emits dataUpdate(). One cycle or credential check runs at a time; requests
 * arriving meanwhile are noted and started by runWaiting(). A generation number, raised when a
 * cycle passes its deadline, keeps late replies, parses and downloads from ending anything.
 */
#include "gigcore.h"

#include "appconstants.h"
#include "filter.h"
#include "gigcoredownload.h"
#include "gigcorexml.h"
#include "passwordvault.h"
#include "requestenvelope.h"
#include "session.h"
#include "setting.h"

#include <QApplication>
#include <QAuthenticator>
#include <QDebug>
#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>
#include <QUrl>

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// "3.0.4" -> 3, 0, 4; missing parts count as 0
QList<int> versionNumbers(QString text)
{
    // Dots become blanks so that one split also skips empty parts: "3..1" gives 3, 1, 0; a part
    // that is not a number reads as 0, and parts after the third are ignored.
    text.replace(QLatin1Char('.'), QLatin1Char(' '));
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> numbers;
    for (int i = 0; i < 3; ++i)
        numbers << (i < parts.size() ? parts.at(i).toInt() : 0);
    return numbers;
}

} // namespace

// Created on first use and never deleted here, so it lives until the process ends.
GigCore *GigCore::instance()
{
    static GigCore *core = new GigCore;
    return core;
}

// The parser has no parent and is deleted by the destructor; m_clock supplies the date that
// update() uses to choose between a light and a full cycle.
GigCore::GigCore()
    : QObject(nullptr)
    , m_xml(new GigCoreXml)
    , m_download(new GigCoreDownload(this))
    , m_manager(new QNetworkAccessManager(this))
    , m_clock([] { return QDate::currentDate(); })
{
    // Every version the parser reads in a response is handed to checkVersion().
    m_xml->setVersionCheck([this](const QString &version) { checkVersion(version); });

    connect(m_manager, &QNetworkAccessManager::authenticationRequired, this, &GigCore::authenticationRequired);
    connect(m_manager, &QNetworkAccessManager::finished, this, &GigCore::finished);
    connect(m_manager, &QNetworkAccessManager::sslErrors, this, &GigCore::sslErrors);
    // Queued because the parser signals from its own thread; parseFinished() then runs in this
    // object's thread.
    connect(m_xml, &GigCoreXml::finishedReadData, this, &GigCore::parseFinished, Qt::QueuedConnection);
    connect(m_download, qOverload<>(&GigCoreDownload::finished), this, &GigCore::downloadFinished);
    // Single-shot: begin() starts it for each cycle or check, and finishCycle() stops it.
    m_cycleTimer.setSingleShot(true);
    connect(&m_cycleTimer, &QTimer::timeout, this, &GigCore::cycleDeadlinePassed);
}

GigCore::~GigCore()
{
    // The parser is not a child of this object, so it is waited for and deleted by hand.
    m_manager->deleteLater();
    m_xml->wait();
    delete m_xml;
}

void GigCore::enqueue(Step step)
{
    m_queue << step;
}

void GigCore::runStep(Step step)
{
    (this->*step)();
}

// ---- transport -------------------------------------------------------------

void GigCore::post(const QString &document, Request kind)
{
    QNetworkRequest request{QUrl(xmlUrl())};
    // say what the body is rather than let the network layer guess a form
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=windows-1251"));
    // a reply that never finishes must not hang the cycle
    request.setTransferTimeout(m_transferTimeout);
    // the account and the service credentials go to the configured site only
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // m_reply holds only the latest reply, the one cycleDeadlinePassed() aborts; earlier replies
    // are not tracked here.
    m_reply = m_manager->post(request, RequestEnvelope::encode(document));
    QNetworkReply *reply = m_reply;
    // finished() drops a reply whose generation is stale and uses the kind to word a parse
    // failure.
    reply->setProperty("generation", m_generation);
    reply->setProperty("request", int(kind));
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // one byte now and then keeps the transfer time-out away: the whole
    // exchange has a deadline of its own
    QTimer::singleShot(m_requestDeadline, reply, [reply] {
        // The reply is the timer's context, so a reply already deleted cancels this check; the
        // flag lets finished() tell the deadline from other aborts.
        if (reply->isRunning()) {
            reply->setProperty("pastDeadline", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // total is -1 while the size is unknown, so the received count alone stops an endless
        // body; a declared size over the limit aborts at the first progress report.
        if (received > maximumReplySize || total > maximumReplySize) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
}

void GigCore::setRequestDeadline(int milliseconds)
{
    // The image download gets the same deadline, so it is bounded like the requests.
    m_requestDeadline = milliseconds;
    m_download->setRequestDeadline(milliseconds);
}

bool GigCore::isApiSite(const QUrl &url)
{
    const QUrl site(xmlUrl());
    const int defaultPort = site.scheme() == QLatin1String("https") ? 443 : 80;
    return url.scheme().compare(site.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(site.host(), Qt::CaseInsensitive) == 0 && url.port(defaultPort) == site.port(defaultPort);
}

void GigCore::authenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    // the service credentials of the API endpoint, not the user's account;
    // unanswered, a challenge from anywhere else ends the reply with an error
    if (!isApiSite(reply->url())) {
        qDebug().noquote() << "no credentials for" << quoted(reply->url().toString());
        return;
    }
    authenticator->setUser(QStringLiteral("gbservice"));
    authenticator->setPassword(QStringLiteral("qvx'mtrl,"));
}

void GigCore::sslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // never ignored: the handshake fails and the reply ends with an error
    const QString text = tlsErrorText(errors);
    qDebug().noquote() << "TLS error for" << quoted(reply->url().toString()) << text;
    // finished() checks this property before any other error, so the reply's later failure is
    // reported as the TLS problem.
    reply->setProperty("tlsErrors", text);
}

QString GigCore::tlsErrorText(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors)
        texts << error.errorString();
    // The "TLS: " prefix, five characters long, is what finished() strips with mid(5) for the
    // user's sentence.
    return QLatin1String("TLS: ") + texts.join(QLatin1String("; "));
}

void GigCore::finished(QNetworkReply *reply)
{
    // Deleted later rather than now, since the properties and body are still read below.
    reply->deleteLater();
    // Clearing m_reply keeps cycleDeadlinePassed() from aborting a reply that has already
    // finished.
    if (reply == m_reply)
        m_reply = nullptr;
    // the reply of a cycle that was stopped at its deadline
    if (reply->property("generation").toInt() != m_generation)
        return;
    const Request kind = Request(reply->property("request").toInt());

    // 0 when the reply never got an HTTP status.
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString reason;
    QString sentence;
    // Flags this code set before aborting come first, because an abort also leaves a generic
    // error; a 3xx status without an error is a redirect that was not followed.
    if (!reply->property("tlsErrors").toString().isEmpty()) {
        reason = reply->property("tlsErrors").toString();
        sentence = tr("The secure connection to the server failed: %1").arg(reason.mid(5));
    } else if (reply->property("tooLarge").toBool()) {
        reason = QStringLiteral("reply larger than %1 bytes").arg(maximumReplySize);
        sentence = tr("The server's answer is not the marketplace's reply.");
    } else if (reply->property("pastDeadline").toBool()) {
        // m_requestDeadline is in milliseconds: 30000 is reported as "30 s".
        reason = QStringLiteral("no complete reply within %1 s").arg(m_requestDeadline / 1000.0);
        sentence = tr("The server did not answer in time.");
    } else if (reply->error() != QNetworkReply::NoError) {
        reason = reply->errorString();
        if (httpStatus >= 400)
            sentence = tr("The server answered with HTTP error %1.").arg(httpStatus);
        else if (reply->error() == QNetworkReply::TimeoutError
                 || reply->error() == QNetworkReply::OperationCanceledError)
            // nothing of ours aborts a reply without saying why: the transfer time-out did
            sentence = tr("The server did not answer in time.");
        else
            sentence = tr("The server could not be reached: %1.").arg(reason);
    } else if (httpStatus / 100 == 3) {
        // the request is not sent on: the account stays with the configured site
        const QUrl target = reply->url().resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        reason = QStringLiteral("redirected to ") + target.toString();
        sentence = tr("The server sent the request on to %1; it was not followed.").arg(target.host());
    }

    // No flag, no error and no 3xx status: the body is parsed, and the account counts as
    // authorised until a failure says otherwise.
    if (reason.isEmpty()) {
        // The current generation goes with the body, so a body still waiting when its cycle is
        // stopped ends nothing once parsed.
        parse(reply->readAll(), kind, m_generation);
        m_status = 0;
        m_authorised = true;
        return;
    }

    qDebug().noquote() << "reoly error " << quoted(reason);
    fail(reason, sentence);
}

void GigCore::fail(const QString &detail, const QString &sentence)
{
    // Ends the running cycle or check at once: status 2 marks the failure for finishCycle() and
    // its receivers, the rest of the queue is dropped, and the next cycle authenticates first
    // because m_authorised is false.
    m_lastErrorDetail = detail;
    m_lastErrorText = sentence;
    m_status = 2;
    m_authorised = false;
    m_authenticating = false;
    m_queue.clear();
    finishCycle();
}

// ---- parsing ---------------------------------------------------------------

void GigCore::parse(const QByteArray &body, Request kind, int generation)
{
    // one parse at a time: a body that arrives meanwhile waits its turn
    if (m_parsing) {
        // Waiting bodies keep their kind and generation and are parsed in arrival order.
        m_waitingBodies << Body{body, kind, generation};
        return;
    }
    m_parsing = true;
    // Only the kind and generation of the body in progress are kept here; the data goes to the
    // parser.
    m_parsed = Body{QByteArray(), kind, generation};
    m_xml->setData(body);
}

void GigCore::parseFinished()
{
    m_xml->wait();   // run() has emitted its signal and is returning
    m_parsing = false;
    // the parse of a stopped cycle has been applied (or not), but ends nothing
    if (m_parsed.generation == m_generation)
        finishedReadData();
    // The oldest waiting body is parsed next; its own parseFinished() takes the one after.
    if (!m_parsing && !m_waitingBodies.isEmpty()) {
        const Body next = m_waitingBodies.takeFirst();
        parse(next.data, next.kind, next.generation);
    }
}

void GigCore::downloadFinished()
{
    // m_downloadGeneration is set when getImageData() starts the download, so the images of a
    // cycle stopped at its deadline end nothing.
    if (m_downloadGeneration == m_generation)
        finishedReadData();
}

void GigCore::finishedReadData()
{
    // Read and cleared before the error check, so a failed login cannot make a later success count
    // as an accepted password.
    const bool authenticated = m_authenticating;
    m_authenticating = false;
    if (m_xml->error()) {
        qDebug().noquote() << quoted(m_xml->errorText());
        fail(m_xml->errorText(), parseFailureSentence(m_parsed.kind));
        return;
    }
    // the server took the stored password: one still kept enciphered moves
    // into the desktop's keyring now
    if (authenticated)
        Setting::instance()->passwordAccepted(m_password);
    m_lastErrorText.clear();
    m_lastErrorDetail.clear();
    // Success moves the cycle to its next queued step, or ends it when none is left.
    check_queue();
}

QString GigCore::parseFailureSentence(Request kind) const
{
    // The parser's kind of failure picks the sentence; a server error in answer to the login gets
    // its own wording.
    switch (m_xml->errorKind()) {
    case GigCoreXmlParce::ServerError:
        if (kind == Request::Authentication)
            return tr("The marketplace did not accept the login and password: %1").arg(m_xml->errorText());
        return tr("The server reported an error: %1").arg(m_xml->errorText());
    case GigCoreXmlParce::CredentialsRejected:
        return tr("Wrong login or password.");
    case GigCoreXmlParce::WriteFailed: {
        // "database error <reason> "<statement>"": the user gets the reason
        QString reason = m_xml->errorText().section(QLatin1Char('"'), 0, 0).trimmed();
        // For 'database error disk is full "INSERT ..."' the text before the first quote, trimmed
        // and without the prefix, leaves "disk is full".
        reason.remove(QLatin1String("database error "));
        return tr("The received data could not be saved; the stored data were kept (%1).").arg(reason);
    }
    // A reply that is not the expected document, and any other kind, fall through to the general
    // sentence below.
    case GigCoreXmlParce::NotMarketplaceReply:
    case GigCoreXmlParce::NoError:
        break;
    }
    return tr("The server's answer is not the marketplace's reply.");
}

void GigCore::finishedDownloadData()
{
    qDebug() << "finished download";
}

// ---- the update cycle ------------------------------------------------------

void GigCore::update()
{
    if (m_running) {
        // one cycle at a time; whether another must follow is decided at its end
        qDebug() << "gig core update: a cycle is running";
        // runWaiting() looks at this flag when the running cycle ends.
        m_updateWanted = true;
        return;
    }
    // begin() marks the cycle running and starts its deadline before any step can post.
    begin();
    // The filter and account as they are now; runWaiting() compares them at the end to decide
    // whether a wanted update must run again.
    m_cycleInputs = requestInputs();
    m_status = 0;
    m_queue.clear();
    qDebug() << "gig core update";

    // A cycle without a session id, or one after a failure, starts by logging in.
    if (!m_authorised || Session::instance()->sid().isEmpty())
        enqueue(&GigCore::autentification);

    Setting *setting = Setting::instance();
    // A missing or unreadable date gives a null QDate, which forces a full update.
    const QDate lastFull = QDate::fromString(setting->getValue(QStringLiteral("last_full_update"), false).toString(),
                                             QStringLiteral("yyyy-MM-dd"));
    const int countCity = setting->getValue(QStringLiteral("count_city"), false).toInt();
    const int countCountry = setting->getValue(QStringLiteral("count_country"), false).toInt();
    const int countProfessions = setting->getValue(QStringLiteral("count_professions"), false).toInt();
    const int countProfGroup = setting->getValue(QStringLiteral("count_profgroup"), false).toInt();

    const QDate today = m_clock();
    // Light only within the same calendar month, at most 7 days on, with all four counts non-zero:
    // a last full update on day 3 and today day 10 give 7, light; day 11, or any day of the next
    // month, gives a full update.
    const bool light = !lastFull.isNull() && today.year() == lastFull.year() && today.month() == lastFull.month()
        && today.day() - lastFull.day() <= 7 && countCity != 0 && countCountry != 0 && countProfessions != 0
        && countProfGroup != 0;

    // Each image step downloads the addresses the parser holds at that point; the full cycle has
    // no image step.
    if (light) {
        enqueue(&GigCore::getData);
        enqueue(&GigCore::getImageData);
        enqueue(&GigCore::getMessage);
        enqueue(&GigCore::getImageData);
    } else {
        enqueue(&GigCore::getFullUpdate);
        enqueue(&GigCore::getData);
        enqueue(&GigCore::getMessage);
        // counted as done only when the cycle succeeds: a failed one is tried again
        m_fullUpdateDate = today;
    }

    // the first step runs now and, staying in the queue, once more after its reply
    runStep(m_queue.first());
}

void GigCore::begin()
{
    // Shared by update cycles and credential checks: either keeps m_running set until
    // finishCycle().
    m_running = true;
    m_cycleTimer.start(m_cycleDeadline);
}

void GigCore::finishCycle()
{
    m_cycleTimer.stop();
    // The check flag is read and cleared first, so the success time and full-update date below are
    // kept only for update cycles.
    const bool check = m_checking;
    m_checking = false;
    m_running = false;
    // Kept for runWaiting(): an update asked for during a check always runs afterwards.
    m_answersCheck = check;
    // nothing advances an ended cycle: what is left of it goes
    m_queue.clear();
    if (!check) {
        if (m_status == 0) {
            // Only a successful update cycle records its time and, when it was a full one, the
            // date that makes the next cycles light.
            m_lastSuccess = QDateTime::currentDateTime();
            if (m_fullUpdateDate.isValid())
                Setting::instance()->setValue(QStringLiteral("last_full_update"), m_fullUpdateDate, false);
        }
        m_fullUpdateDate = QDate();
    }
    // Receivers see m_running false and the final status, and may start a new cycle themselves.
    emit dataUpdate();
    runWaiting();
}

void GigCore::runWaiting()
{
    if (m_running)
        return;   // a receiver of dataUpdate() started something
    // A deferred credential check goes before a wanted update; the update stays wanted and is
    // decided when the check ends.
    if (m_checkPending) {
        m_checkPending = false;
        startCheck();
        return;
    }
    if (!m_updateWanted)
        return;
    // An update asked for during a cycle whose inputs are unchanged is dropped, since the cycle
    // that just ended fetched for those inputs.
    m_updateWanted = false;
    // asked for during a check, or the filter or the account changed while a
    // cycle ran: its projects may not be those the user now asks for
    if (m_answersCheck || requestInputs() != m_cycleInputs)
        update();
}

void GigCore::cycleDeadlinePassed()
{
    // The timer can fire after the cycle has ended by other means.
    if (!m_running)
        return;
    const QString detail = QStringLiteral("the cycle did not end within %1 s").arg(m_cycleDeadline / 1000.0);
    qDebug().noquote() << "reoly error " << quoted(detail);
    // Raising the generation first makes finished(), parseFinished() and downloadFinished() ignore
    // what still arrives from the stopped cycle, the reply aborted next included.
    ++m_generation;
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->abort();
    }
    fail(detail, tr("The server did not answer in time."));
}

QString GigCore::requestInputs() const
{
    // Eleven filter values plus the on/off state, the login and the password: fourteen fields in
    // one string, so one comparison tells whether any changed.
    static const char *const filterValues[] = {"budget_from", "budget_to", "budget_currency", "show_project_no_budget",
                                               "show_my_spec", "only_grt", "country", "city", "keystring", "section",
                                               "sub_section"};
    Filter *filter = Filter::instance();
    QStringList inputs;
    inputs << (filter->isOn() ? QStringLiteral("on") : QStringLiteral("off"));
    for (const char *name : filterValues)
        inputs << filter->getValue(QLatin1String(name)).toString();
    // the stored texts, still enciphered: only whether they changed matters
    inputs << Setting::instance()->getValue(QStringLiteral("login"), false).toString()
           << Setting::instance()->getValue(QStringLiteral("password"), false).toString();
    return inputs.join(QChar(0x1f));
}

void GigCore::check_queue()
{
    // An empty queue means every step succeeded: status 0, and the cycle ends.
    if (m_queue.isEmpty()) {
        m_status = 0;
        finishCycle();
        return;
    }

    const Step step = m_queue.first();
    // The filter dialog reloads its lists before the full update is requested.
    if (step == &GigCore::getFullUpdate) {
        Filter::instance()->reloadDialogLists();
        runStep(step);
        // Removed after running: a step that posts simply returns, and its reply comes back to
        // check_queue() later.
        m_queue.removeFirst();
    } else if (step == &GigCore::getImageData) {
        // an image step with nothing to fetch completes at once and comes back here
        m_queue.removeFirst();
        // Removed before running because that immediate completion re-enters check_queue():
        // removing afterwards would drop the step the nested call had just started.
        runStep(step);
    } else {
        runStep(step);
        m_queue.removeFirst();
    }
}

void GigCore::autentification()
{
    qDebug() << "void GigCore::autentification()";
    Setting *setting = Setting::instance();
    if (setting->passwordUnavailable()) {
        // no empty password goes out: the cycle fails with the reason, and
        // the keyring is asked again for the next one
        setting->fetchPassword();
        // Queued so that fail() runs after check_queue() has removed this step; run at once, it
        // would empty the queue under the removeFirst() that follows runStep().
        QMetaObject::invokeMethod(this, &GigCore::failWithoutPassword, Qt::QueuedConnection);
        return;
    }
    m_login = setting->getValue(QStringLiteral("login"), true).toString();
    m_password = setting->getValue(QStringLiteral("password"), true).toString();
    // Marks this reply as the login, so finishedReadData() can report an accepted password.
    m_authenticating = true;
    const QString hash = passwordHash(m_password);

    post(RequestEnvelope::withVersion() + QLatin1String("<f:auth><v-p>") + RequestEnvelope::escaped(m_login)
             + QLatin1String("</v-p><v-p>") + hash + QLatin1String("</v-p></f:auth>") + RequestEnvelope::end(),
         Request::Authentication);
}

void GigCore::failWithoutPassword()
{
    qDebug().noquote() << quoted(PasswordVault::notGivenText());
    fail(QStringLiteral("the keyring gave no password"), PasswordVault::notGivenText());
}

void GigCore::checkAuth(const QString &login, const QString &password)
{
    // Kept until startCheck() builds the request, which waits for the running cycle to end.
    m_checkLogin = login;
    m_checkPassword = password;
    if (m_running) {
        // the cycle's requests and this check would share one reply path
        m_checkPending = true;
        return;
    }
    startCheck();
}

void GigCore::startCheck()
{
    // Set before begin(), so finishCycle() treats this run as a check and records no success time
    // or full-update date.
    m_checking = true;
    begin();
    const QString hash = passwordHash(m_checkPassword);
    const QString document = RequestEnvelope::bare() + QLatin1String("<f:checkAuth><v-p>")
        + RequestEnvelope::escaped(m_checkLogin) + QLatin1String("</v-p><v-p>") + hash
        + QLatin1String("</v-p></f:checkAuth>") + RequestEnvelope::end();
    // The plain password is dropped as soon as the request holds its hash.
    m_checkPassword.clear();
    qDebug().noquote() << quoted(xmlUrl());
    // Posted as a check: only a login's server error gets the login wording, so this one reads as
    // a general server error.
    post(document, Request::Check);
}

void GigCore::getFullUpdate()
{
    qDebug() << "void GigCore::getFullUpdate()";
    // One request fetches the four tables named like the counts update() requires for a light
    // cycle.
    post(RequestEnvelope::withSession(Session::instance()->sid())
         + QLatin1String("<f:getTable u=\"country\"><v-p>country</v-p></f:getTable>"
                         "<f:getTable u=\"city\"><v-p>city</v-p></f:getTable>"
                         "<f:getTable u=\"prof_group\"><v-p>prof_group</v-p></f:getTable>"
                         "<f:getTable u=\"professions\"><v-p>professions</v-p></f:getTable>")
         + RequestEnvelope::end());
}

void GigCore::getData()
{
    qDebug() << "void GigCore::getData()";
    // the stored projects are replaced inside the response's own transaction,
    // so a failed response leaves them in place
    m_folderIds.clear();

    QString document = RequestEnvelope::withSession(Session::instance()->sid());
    // Without the filter, four plain calls for the project lists 1, 2, 4 and 5; with it, the same
    // four lists with the filter's values.
    if (!Filter::instance()->isOn()) {
        document += QLatin1String("<f:getProjects u=\"1\"><v-p>1</v-p></f:getProjects>"
                                  "<f:getProjects u=\"2\"><v-p>2</v-p></f:getProjects>"
                                  "<f:getProjects u=\"4\"><v-p>4</v-p></f:getProjects>"
                                  "<f:getProjects u=\"5\"><v-p>5</v-p></f:getProjects>");
    } else {
        document += filteredProjectsCalls();
    }
    // The message folders come with the projects; getMessage() then reads the server's folder ids
    // from the parser.
    document += QLatin1String("<f:getMessFolders></f:getMessFolders>") + RequestEnvelope::end();
    post(document);
}

QString GigCore::filteredProjectsCalls()
{
    // the server expects these openings exactly, blanks included
    static const char *const openings[] = {
        "<f:getProjects  u=\"1\"><v-p>1</v-p><v-p><v k=\"cost_from\">",
        "</v></v></v-p></f:getProjects><f:getProjects  u=\"2\"><v-p>2</v-p><v-p><v k=\"cost_from\">",
        "</v></v></v-p></f:getProjects><f:getProjects u=\"4\"><v-p>4</v-p><v-p><v k=\"cost_from\">",
        "</v></v></v-p></f:getProjects><f:getProjects  u=\"5\"><v-p>5</v-p><v-p><v k=\"cost_from\">",
    };

    Filter *filter = Filter::instance();
    auto value = [filter](const char *name) {
        return RequestEnvelope::escaped(filter->getValue(QLatin1String(name)).toString());
    };
    auto flag = [filter](const char *name) {
        return filter->getValue(QLatin1String(name)).toBool() ? QLatin1String("1") : QLatin1String("0");
    };

    QString calls;
    // Each opening closes the previous call's values and starts the next, so after the loop only
    // the last call needs the closing tags below.
    for (const char *opening : openings) {
        calls += QLatin1String(opening);
        calls += value("budget_from") + QLatin1String("</v><v k=\"cost_to\">") + value("budget_to")
            + QLatin1String("</v><v k=\"currency\">") + value("budget_currency") + QLatin1String("</v>");
        calls += QLatin1String("<v k=\"wo_cost\">") + flag("show_project_no_budget") + QLatin1String("</v>");
        calls += QLatin1String("<v k=\"country\">") + value("country") + QLatin1String("</v><v k=\"city\">")
            + value("city") + QLatin1String("</v><v k=\"keywords\">") + value("keystring") + QLatin1String("</v>");
        calls += QLatin1String("<v k=\"my_specs\">") + flag("show_my_spec") + QLatin1String("</v>");
        calls += QLatin1String("<v k=\"prefer_grt\">") + flag("only_grt") + QLatin1String("</v>");

        // categories holds two lists: the section ids, then the subsection ids.
        calls += QLatin1String("<v k=\"categories\"><v>");
        // Split again for each of the four calls with the same values; the members keep the last
        // split.
        m_sections = Filter::splitIds(filter->getValue(QStringLiteral("section")).toString());
        for (int id : qAsConst(m_sections))
            calls += QLatin1String("<v>") + QString::number(id) + QLatin1String("</v>");
        calls += QLatin1String("</v><v>");
        m_subsections = Filter::splitIds(filter->getValue(QStringLiteral("sub_section")).toString());
        for (int id : qAsConst(m_subsections))
            calls += QLatin1String("<v>") + QString::number(id) + QLatin1String("</v>");
        qDebug() << "filte sub section " << m_subsections;
    }
    calls += QLatin1String("</v></v></v-p></f:getProjects>");
    return calls;
}

void GigCore::getMessage()
{
    qDebug() << "void GigCore::getMessage()";
    // the stored contacts are replaced inside the response's own transaction
    m_folderIds = {0, -1, -2, -6, -7};
    // Five fixed folders first, then the server's own: with server folders 12 and 15 the request
    // holds seven getContacts calls.
    m_folderIds << m_xml->serverFolderIds();

    QString document = RequestEnvelope::withSession(Session::instance()->sid());
    for (int folder : qAsConst(m_folderIds)) {
        const QString id = QString::number(folder);
        document += QLatin1String("<f:getContacts u=\"") + id + QLatin1String("\"><v-p>") + id
            + QLatin1String("</v-p></f:getContacts>");
    }
    document += QLatin1String("<f:getNewMessages></f:getNewMessages>") + RequestEnvelope::end();
    post(document);
    // The ids serve only to build this request.
    m_folderIds.clear();
}

void GigCore::getImageData()
{
    qDebug() << "void GigCore::getImageData()";
    m_downloadGeneration = m_generation;
    const QList<QString> addresses = m_xml->imageAddresses();
    // Every address the parser holds is queued before start() begins the batch.
    for (const QString &address : addresses)
        m_download->addUrl(address);
    m_download->start();
}

// ---- client version --------------------------------------------------------

void GigCore::checkVersion(QString serverVersion)
{
    // A null string is ignored; any other is compared as three numbers.
    if (serverVersion.isNull())
        return;
    const QList<int> server = versionNumbers(serverVersion);
    const QList<int> running = versionNumbers(QCoreApplication::applicationVersion());
    // QList compares element by element: server 3.1.0 is above a running 3.0.4, and equal versions
    // prompt nothing.
    if (server > running) {
        // runs in the parser thread: the prompt belongs to the GUI thread
        QMetaObject::invokeMethod(
            this,
            [this, serverVersion] {
                m_newVersion = serverVersion;
                showNewVersionDialog();
            },
            Qt::QueuedConnection);
    }
}

QString GigCore::downloadPage()
{
#ifdef Q_OS_WIN
    return siteUrl(QStringLiteral("/gigbell/Gigbell.exe"));
#else
    // the site offers the Windows installer under its download page
    return siteUrl(QStringLiteral("/gigbell/"));
#endif
}

void GigCore::showNewVersionDialog()
{
    // every response of a cycle may announce the version: one prompt at a
    // time, and one for each new version, not at every update
    if (m_versionPromptOpen)
        return;
    Setting *setting = Setting::instance();
    const QString announcedKey = QStringLiteral("announced_version");
    // An empty version gives the general prompt and is never recorded, so no earlier answer
    // suppresses it.
    if (!m_newVersion.isEmpty() && setting->getValue(announcedKey, false).toString() == m_newVersion)
        return;
    // Set before exec(): the box's own event loop can deliver more queued announcements, which
    // then return at once.
    m_versionPromptOpen = true;
    if (!m_newVersion.isEmpty())
        setting->setValue(announcedKey, m_newVersion, false);
    QMessageBox box;
    box.setObjectName(QStringLiteral("newVersionBox"));
    box.setText(m_newVersion.isEmpty() ? QApplication::tr("A new version of.")
                                       : QApplication::tr("Gigbell %1 is available.").arg(m_newVersion));
    box.setInformativeText(QApplication::tr("Want to go to the website to download the new versions?"));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    if (box.exec() == QMessageBox::Ok)
        QDesktopServices::openUrl(QUrl(downloadPage()));
    m_versionPromptOpen = false;
}
