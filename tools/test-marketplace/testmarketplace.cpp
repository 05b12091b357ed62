/*
 * Serves the test marketplace over HTTP on 127.0.0.1. POSTs to /external/xml/ carrying the service
 * Basic authorization are parsed with ClientRequest and answered from MarketplaceData as a
 * windows-1251 XML document; GETs below /images/ get generated PNG pictures. A request passes
 * through handleRequest, then answerXml, which logs the body and takes the configured fault, then
 * answerDocument, which checks login and session and writes one reply per call through writeCall
 * and its helpers. send finally writes the HTTP response, or hangs, drops or drips it as the reply
 * asks. Sessions, accounts, the request log and cached images live in the server object across
 * requests.
 */
#include "testmarketplace.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpSocket>
#include <QTextCodec>
#include <QXmlStreamWriter>

#include <memory>

namespace {

// The declaration is prepended by hand because the writer writes into a QString; it must name the
// encoding that windows1251() produces.
const char xmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";

// Calls in this list need a valid session; auth and checkAuth work without one.
const QStringList sessionCalls = {QStringLiteral("getTable"), QStringLiteral("getProjects"),
                                  QStringLiteral("getMessFolders"), QStringLiteral("getContacts"),
                                  QStringLiteral("getNewMessages"), QStringLiteral("getMessages")};

void writeValue(QXmlStreamWriter &xml, const QString &key, const QString &value)
{
    xml.writeStartElement(QStringLiteral("v"));
    xml.writeAttribute(QStringLiteral("k"), key);
    // writeCharacters escapes &, so HTML entities kept in the data, such as &quot;, reach the
    // client as text that still holds the entity after XML decoding.
    xml.writeCharacters(value);
    xml.writeEndElement();
}

void writeValue(QXmlStreamWriter &xml, const QString &key, qint64 value)
{
    writeValue(xml, key, QString::number(value));
}

QByteArray statusLine(int status)
{
    switch (status) {
    case 200: return "200 OK";
    case 401: return "401 Unauthorized";
    case 404: return "404 Not Found";
    case 405: return "405 Method Not Allowed";
    case 307: return "307 Temporary Redirect";
    // Any other code, 500 included, gets the Internal Server Error phrase.
    default: return QByteArray::number(status) + " Internal Server Error";
    }
}

} // namespace

TestMarketplace::TestMarketplace(const MarketplaceSizes &sizes, quint32 seed, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_data(sizes, seed, QDateTime::currentSecsSinceEpoch())
{
    // Every XML request must carry exactly the Basic authorization built from these credentials,
    // or it gets 401.
    setServiceCredentials(QStringLiteral("gbservice"), QStringLiteral("qvx'mtrl,"));
    // The demo account exists on every server and is marked pro.
    addAccount(QStringLiteral("demo"), QStringLiteral("demo"), true);
    // While the timer runs, each tick adds one project to each of sections 1, 2 and 4, and one
    // message to a contact picked by the current second modulo the number of contacts.
    connect(&m_newItems, &QTimer::timeout, this, [this] {
        for (int section : {1, 2, 4})
            addProject(section);
        const QList<int> uids = m_data.contacts.keys();
        if (!uids.isEmpty())
            addMessage(uids.at(int(QDateTime::currentSecsSinceEpoch() % uids.size())),
                       QStringLiteral("Новое сообщение: есть вопрос по проекту &ndash; ответьте, пожалуйста."));
    });
}

quint16 TestMarketplace::listenLocal(quint16 port)
{
    // listen returns the bound port, or 0 on failure; keeping it lets address() and site() report
    // the real port when 0 was asked for.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

bool TestMarketplace::setTls(const QByteArray &certificatePem, const QByteArray &keyPem)
{
    const QSslCertificate certificate(certificatePem, QSsl::Pem);
    // The key is tried as RSA first and then as EC; PEM keys of other types are refused.
    QSslKey key(keyPem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return false;
    sslSetup(certificate, key);
    m_tls = true;
    return true;
}

QString TestMarketplace::site() const
{
    // Without TLS the site is only host and port; with TLS it is the full https address.
    return m_tls ? address() : QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString TestMarketplace::address() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QLatin1String("https") : QLatin1String("http")).arg(m_port);
}

void TestMarketplace::addAccount(const QString &login, const QString &password, bool pro)
{
    static const QStringList names = {QStringLiteral("Иван"), QStringLiteral("Мария"), QStringLiteral("Пётр")};
    Account account;
    account.password = password;
    account.pro = pro;
    // Display names cycle by the number of accounts already present, and adding an existing login
    // replaces that account.
    account.uname = names.at(int(m_accounts.size() % names.size()));
    account.usurname = QStringLiteral("Тестовый");
    m_accounts.insert(login, account);
}

void TestMarketplace::setServiceCredentials(const QString &user, const QString &password)
{
    // The whole header value is stored, so a request's Authorization header can be compared with
    // it byte for byte.
    m_serviceAuthorization = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void TestMarketplace::setFault(Fault fault, int times)
{
    m_fault = fault;
    // times is the number of requests that get the fault, and takeFault counts it down.
    m_faultTimes = times;
}

void TestMarketplace::setDelay(int milliseconds)
{
    m_delay = milliseconds;
}

void TestMarketplace::setClientVersion(const QString &version)
{
    m_clientVersion = version;
}

void TestMarketplace::setMissingImages(const QStringList &names)
{
    m_missingImages = names;
}

void TestMarketplace::setNewItemsInterval(int seconds)
{
    // A positive interval starts or restarts the news timer; zero or less stops it.
    if (seconds > 0)
        m_newItems.start(seconds * 1000);
    else
        m_newItems.stop();
}

void TestMarketplace::setLogFile(const QString &fileName)
{
    m_logFile = fileName;
}

int TestMarketplace::addProject(int section)
{
    return m_data.addProject(section, QDateTime::currentSecsSinceEpoch());
}

int TestMarketplace::addMessage(int uid, const QString &text)
{
    return m_data.addMessage(uid, text, QDateTime::currentSecsSinceEpoch());
}

QStringList TestMarketplace::callLog() const
{
    QStringList lines;
    // Each logged body is parsed again and gives one line of its call names with their u, such as
    // "auth, getProjects 1".
    for (const QByteArray &body : m_requestLog) {
        const ClientRequest request = ClientRequest::parse(body);
        QStringList calls;
        for (const ClientCall &call : request.calls)
            calls << (call.u.isEmpty() ? call.name : call.name + QLatin1Char(' ') + call.u);
        lines << calls.join(QLatin1String(", "));
    }
    return lines;
}

QStringList TestMarketplace::faultNames()
{
    // Fault(index) turns a position in this list into the enum value, so the list has to keep the
    // order of Fault, with None at 0.
    return {QStringLiteral("none"), QStringLiteral("http500"), QStringLiteral("drop"), QStringLiteral("hang"),
            QStringLiteral("nonxml"), QStringLiteral("empty"), QStringLiteral("html"), QStringLiteral("err"),
            QStringLiteral("truncated"), QStringLiteral("entity"), QStringLiteral("mismatched"),
            QStringLiteral("badkey"), QStringLiteral("oversize"), QStringLiteral("drip"),
            QStringLiteral("redirect")};
}

TestMarketplace::Fault TestMarketplace::faultFromName(const QString &name, bool *ok)
{
    const int index = int(faultNames().indexOf(name));
    // ok tells an unknown name from "none", since both return Fault::None.
    if (ok)
        *ok = index >= 0;
    return index >= 0 ? Fault(index) : Fault::None;
}

QByteArray TestMarketplace::windows1251(const QString &text)
{
    // The codec is looked up once and reused for every conversion.
    static QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    return codec->fromUnicode(text);
}

QString TestMarketplace::passwordHash(const QString &password)
{
    // The hash is the hex MD5 of the password written twice in windows-1251: for a password p it
    // hashes the bytes of pp. auth and checkAuth compare it with the second parameter.
    return QString::fromLatin1(
        QCryptographicHash::hash(windows1251(password + password), QCryptographicHash::Md5).toHex());
}

TestMarketplace::Fault TestMarketplace::takeFault()
{
    // A count of 0 means no fault is left, a positive count is used up one request at a time, and
    // a negative count never runs out.
    if (m_faultTimes == 0)
        return Fault::None;
    if (m_faultTimes > 0)
        --m_faultTimes;
    return m_fault;
}

QString TestMarketplace::imageUrl(const QString &name) const
{
    return QStringLiteral("%1/images/%2").arg(address(), name);
}

// ---- HTTP ------------------------------------------------------------------

bool TestMarketplace::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    // Only this path serves the XML API. It answers 405 to anything but POST, and 401, counted in
    // m_unauthorised, to a wrong Authorization header.
    if (path == QLatin1String("/external/xml/")) {
        if (request.method() != QHttpServerRequest::Method::Post) {
            send(socket, Reply{405, "text/plain", "POST only", false, false});
            return true;
        }
        if (request.value("Authorization") != m_serviceAuthorization) {
            ++m_unauthorised;
            Reply reply{401, "text/plain", "Unauthorized", false, false};
            send(socket, reply);
            return true;
        }
        // The answer is built at once, so the request is logged and a fault taken before any
        // delay.
        const Reply reply = answerXml(request.body());
        if (m_delay > 0) {
            // The QPointer lets the delayed send skip a socket deleted while waiting; the reply is
            // captured by value.
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(m_delay, this, [this, guarded, reply] {
                if (guarded)
                    send(guarded, reply);
            });
        } else {
            send(socket, reply);
        }
        return true;
    }
    if (path.startsWith(QLatin1String("/images/")) && request.method() == QHttpServerRequest::Method::Get) {
        send(socket, answerImage(path.mid(8)));
        return true;
    }
    // Returning false leaves the request to the server base class, which then calls
    // missingHandler.
    return false;
}

void TestMarketplace::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    send(socket, Reply{404, "text/plain", "Not found", false, false});
}

void TestMarketplace::send(QTcpSocket *socket, const Reply &reply)
{
    // A hanging reply writes nothing and keeps the connection open; a dropped one aborts the
    // socket without any response.
    if (reply.hang)
        return;
    if (reply.drop) {
        socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + statusLine(reply.status) + "\r\n";
    if (reply.status == 401)
        head += "WWW-Authenticate: Basic realm=\"gigbell api\"\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    // Content-Length always states the whole body, so a dripped reply announces its full size
    // while its bytes arrive one at a time.
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    socket->write(head);
    if (!reply.drip) {
        socket->write(reply.body);
        return;
    }
    // never silent for long, never done
    auto *timer = new QTimer(socket);
    // The timer is a child of the socket and dies with it; the counter is shared so that every
    // call of the copied lambda advances the same position.
    auto sent = std::make_shared<int>(0);
    const QByteArray body = reply.body;
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body] {
        // After the last byte the timer stops and the connection stays open.
        if (*sent >= body.size()) {
            timer->stop();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(m_dripInterval);
}

TestMarketplace::Reply TestMarketplace::answerImage(const QString &name)
{
    m_imageRequests << name;
    // huge_ names get 6 MiB of filler under an image/png type, whatever their extension.
    if (name.startsWith(QLatin1String("huge_")))
        return Reply{200, "image/png", QByteArray(6 * 1024 * 1024, 'x'), false, false};
    // Only logo_, photo_ and drip_ names ending in .png exist; any other name, and any name listed
    // by setMissingImages, gets 404.
    const bool known = (name.startsWith(QLatin1String("logo_")) || name.startsWith(QLatin1String("photo_"))
                        || name.startsWith(QLatin1String("drip_")))
        && name.endsWith(QLatin1String(".png"));
    if (!known || m_missingImages.contains(name))
        return Reply{404, "text/plain", "Not found", false, false};

    if (!m_images.contains(name)) {
        // a small picture of its own colour for every name
        const uint hash = qHash(name);
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(int(hash % 360), 120, 220));
        QPainter painter(&image);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, name.left(1).toUpper());
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        m_images.insert(name, png);
    }
    Reply image{200, "image/png", m_images.value(name)};
    // drip_ pictures are sent one byte per drip interval.
    image.drip = name.startsWith(QLatin1String("drip_"));
    return image;
}

// ---- the XML API -----------------------------------------------------------

TestMarketplace::Reply TestMarketplace::answerXml(const QByteArray &body)
{
    m_requestLog << body;
    // Every body is logged, faulted ones included; the file is opened in append mode for each
    // request and closed when log goes out of scope.
    if (!m_logFile.isEmpty()) {
        QFile log(m_logFile);
        if (log.open(QIODevice::Append))
            log.write(body + "\n");
    }

    const Fault fault = takeFault();
    const QByteArray xmlType = "text/xml; charset=windows-1251";
    // These faults replace the whole answer, so the request is not even parsed.
    switch (fault) {
    case Fault::Http500:
        return Reply{500, "text/plain", "Internal Server Error", false, false};
    case Fault::Drop:
        return Reply{200, {}, {}, true, false};
    case Fault::Hang:
        return Reply{200, {}, {}, false, true};
    case Fault::Redirect: {
        Reply redirect{307, "text/plain", "Moved"};
        redirect.location = m_redirectTarget;
        return redirect;
    }
    case Fault::NonXml:
        return Reply{200, "text/plain", "Fatal error: database is not available", false, false};
    case Fault::Empty:
        return Reply{200, xmlType, QByteArray(), false, false};
    case Fault::Html:
        return Reply{200, "text/html",
                     "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
                     "<body><h1>502 Bad Gateway</h1></body></html>",
                     false, false};
    case Fault::Oversize: {
        // The filler sits in a comment inside a server element, so the document stays well-formed
        // and only its size, over 33 MiB, differs from a normal answer.
        QByteArray huge = QByteArray(xmlDeclaration) + "<server client-v=\"3.0.4\"><!-- ";
        huge += QByteArray(33 * 1024 * 1024, 'x');
        huge += " --></server>";
        return Reply{200, xmlType, huge, false, false};
    }
    default:
        break;
    }

    // The remaining faults either shape the document inside answerDocument (ErrBlock,
    // UnexpectedKey) or change its bytes below.
    QByteArray document = answerDocument(ClientRequest::parse(body), fault);
    switch (fault) {
    case Fault::Truncated: {
        const int cut = int(document.indexOf("<v k=\"descr\">"));
        // The opening <v k="descr"> takes 13 bytes, so cutting 20 bytes past its start keeps 7
        // bytes of the first description. With no description at all, half the document is kept.
        document.truncate(cut > 0 ? cut + 20 : document.size() / 2);
        break;
    }
    case Fault::UndeclaredEntity:
        // replace changes every description, putting an entity the document never declares at the
        // start of each.
        document.replace("<v k=\"descr\">", "<v k=\"descr\">&nbsp;");
        break;
    case Fault::MismatchedTags: {
        // Renaming the last </v-r> leaves that v-r element closed by a mismatched end tag.
        const int at = int(document.lastIndexOf("</v-r>"));
        if (at >= 0)
            document.replace(at, 6, "</v-x>");
        break;
    }
    default:
        break;
    }
    Reply reply{200, xmlType, document, false, false};
    // A Drip fault sends the whole well-formed document one byte at a time.
    reply.drip = fault == Fault::Drip;
    return reply;
}

QByteArray TestMarketplace::answerDocument(const ClientRequest &request, Fault fault)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("server"));
    xml.writeAttribute(QStringLiteral("client-v"), m_clientVersion);

    // A request that does not parse gets only an error with code 400, with no session and no call
    // results.
    if (!request.wellFormed) {
        writeError(xml, 400, QStringLiteral("Malformed request: ") + request.error);
        xml.writeEndElement();
        return QByteArray(xmlDeclaration) + windows1251(text);
    }

    // A sid unknown to m_sessions yields an empty login and sid, so the request is handled as if
    // it had none.
    QString login = request.hasSid ? m_sessions.value(request.sid) : QString();
    QString sid = login.isEmpty() ? QString() : request.sid;

    // authentication opens a session; the session block leads the response
    bool authFailed = false;
    for (const ClientCall &call : request.calls) {
        if (call.name != QLatin1String("auth"))
            continue;
        const QString user = call.params.value(0);
        const auto account = m_accounts.constFind(user);
        // Each successful auth call opens a new session whose id is s, a running number and 16 hex
        // digits of the MD5 of login and number. With several auth calls, the last one's sid is
        // used, and any failing one marks the whole request failed.
        if (account != m_accounts.constEnd() && passwordHash(account->password) == call.params.value(1)) {
            login = user;
            const int number = m_nextSession++;
            const QByteArray salt = user.toUtf8() + QByteArray::number(number);
            sid = QStringLiteral("s%1%2").arg(number).arg(QString::fromLatin1(
                QCryptographicHash::hash(salt, QCryptographicHash::Md5).toHex().left(16)));
            m_sessions.insert(sid, login);
        } else {
            authFailed = true;
        }
    }

    // The blocks come in this order: session, login error, service error, then either the session
    // error or the call results.
    if (!sid.isEmpty())
        writeSession(xml, sid);
    if (authFailed)
        writeError(xml, 1, QStringLiteral("Неверный логин или пароль"));
    if (fault == Fault::ErrBlock)
        writeError(xml, 500, QStringLiteral("Сервис временно недоступен"));

    bool needsSession = false;
    // Logins are handled above first, so auth and getProjects in one request succeed with the new
    // session.
    for (const ClientCall &call : request.calls)
        needsSession = needsSession || sessionCalls.contains(call.name);
    if (needsSession && sid.isEmpty()) {
        writeError(xml, 2, QStringLiteral("Сессия не найдена, авторизуйтесь заново"));
    } else if (!authFailed) {
        // Reached only without a failed login; an ErrBlock error written above does not stop the
        // call results.
        xml.writeStartElement(QStringLiteral("call-r"));
        for (const ClientCall &call : request.calls)
            writeCall(xml, call, login, fault);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return QByteArray(xmlDeclaration) + windows1251(text);
}

void TestMarketplace::writeSession(QXmlStreamWriter &xml, const QString &sid)
{
    const QString login = m_sessions.value(sid);
    const Account account = m_accounts.value(login);
    // new_msgs counts the contacts in folder -7, not messages, while msgs_cnt counts every message
    // held; the other values are fixed.
    int unread = 0;
    if (const Folder *notRead = m_data.folder(-7))
        unread = int(notRead->contacts.size());
    xml.writeStartElement(QStringLiteral("sess"));
    xml.writeStartElement(QStringLiteral("v-x"));
    writeValue(xml, QStringLiteral("id"), sid);
    writeValue(xml, QStringLiteral("login"), login);
    writeValue(xml, QStringLiteral("uname"), account.uname);
    writeValue(xml, QStringLiteral("usurname"), account.usurname);
    writeValue(xml, QStringLiteral("role"), 1);
    writeValue(xml, QStringLiteral("is_pro"), account.pro ? 1 : 0);
    writeValue(xml, QStringLiteral("sum"), QStringLiteral("1520.75"));
    writeValue(xml, QStringLiteral("new_msgs"), unread);
    writeValue(xml, QStringLiteral("grt_count"), 2);
    writeValue(xml, QStringLiteral("msgs_cnt"), m_data.messages.size());
    xml.writeEndElement();
    xml.writeEndElement();
}

// Errors share the session's shape: an element wrapping one v-x with code, message and context.
void TestMarketplace::writeError(QXmlStreamWriter &xml, int code, const QString &message)
{
    xml.writeStartElement(QStringLiteral("err"));
    xml.writeStartElement(QStringLiteral("v-x"));
    writeValue(xml, QStringLiteral("code"), code);
    writeValue(xml, QStringLiteral("message"), message);
    writeValue(xml, QStringLiteral("context"), QStringLiteral("api"));
    xml.writeEndElement();
    xml.writeEndElement();
}

void TestMarketplace::writeCall(QXmlStreamWriter &xml, const ClientCall &call, const QString &login, Fault fault)
{
    // Each reply element is named after its call and repeats the call's u, so the client can pair
    // replies with calls.
    xml.writeStartElement(call.name);
    if (!call.u.isEmpty())
        xml.writeAttribute(QStringLiteral("u"), call.u);
    if (call.name == QLatin1String("auth")) {
        xml.writeTextElement(QStringLiteral("v-r"), QStringLiteral("1"));
    } else if (call.name == QLatin1String("checkAuth")) {
        const auto account = m_accounts.constFind(call.params.value(0));
        const bool valid = account != m_accounts.constEnd() && passwordHash(account->password) == call.params.value(1);
        // checkAuth answers 0 for a valid login and hash and 1 otherwise, while auth always
        // answers 1 once it gets this far.
        xml.writeTextElement(QStringLiteral("v-r"), valid ? QStringLiteral("0") : QStringLiteral("1"));
    } else if (call.name == QLatin1String("getTable")) {
        writeTable(xml, call);
    } else if (call.name == QLatin1String("getProjects")) {
        writeProjects(xml, call, login, fault);
    } else if (call.name == QLatin1String("getMessFolders")) {
        writeFolders(xml);
    } else if (call.name == QLatin1String("getContacts")) {
        writeContacts(xml, call);
    } else if (call.name == QLatin1String("getNewMessages")) {
        writeNewMessages(xml);
    } else {
        // Calls this server does not know get an empty v-r.
        xml.writeEmptyElement(QStringLiteral("v-r"));
    }
    xml.writeEndElement();
}

void TestMarketplace::writeTable(QXmlStreamWriter &xml, const ClientCall &call)
{
    const QList<ReferenceRow> *rows = nullptr;
    QString parentKey;
    // u picks the table; any other value gives an empty data list that still carries the version.
    if (call.u == QLatin1String("country")) {
        rows = &m_data.countries;
    } else if (call.u == QLatin1String("city")) {
        rows = &m_data.cities;
        parentKey = QStringLiteral("country_id");
    } else if (call.u == QLatin1String("prof_group")) {
        rows = &m_data.profGroups;
    } else if (call.u == QLatin1String("professions")) {
        rows = &m_data.professions;
        parentKey = QStringLiteral("grp_id");
    }
    xml.writeStartElement(QStringLiteral("v-r"));
    xml.writeStartElement(QStringLiteral("v"));
    xml.writeAttribute(QStringLiteral("k"), QStringLiteral("data"));
    if (rows) {
        // Only the two specialisation tables send pos, and only cities and specialisations send
        // their parent, under country_id or grp_id.
        const bool positioned = call.u == QLatin1String("prof_group") || call.u == QLatin1String("professions");
        for (const ReferenceRow &row : *rows) {
            xml.writeStartElement(QStringLiteral("v"));
            writeValue(xml, QStringLiteral("id"), row.id);
            writeValue(xml, QStringLiteral("name"), row.name);
            if (!parentKey.isEmpty())
                writeValue(xml, parentKey, row.parent);
            if (positioned)
                writeValue(xml, QStringLiteral("pos"), row.pos);
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();
    writeValue(xml, QStringLiteral("version"), m_data.tablesVersion);
    xml.writeEndElement();
}

bool TestMarketplace::projectMatches(const Project &project, const ClientCall &call, const QString &login) const
{
    // A call without any filter value matches every project.
    if (call.keyed.isEmpty() && call.categories.isEmpty() && call.subcategories.isEmpty())
        return true;
    const QMap<QString, QString> &f = call.keyed;
    const bool hasBudget = project.cost > 0;
    // Projects without a budget are left out only when wo_cost is exactly "0".
    if (!hasBudget && f.value(QStringLiteral("wo_cost")) == QLatin1String("0"))
        return false;
    const QString from = f.value(QStringLiteral("cost_from")).trimmed();
    const QString to = f.value(QStringLiteral("cost_to")).trimmed();
    // A cost range applies only to budgeted projects, and then it also demands the filter's
    // currency, which is 0 when absent. Example: cost 1500 in currency 0 passes cost_from 1000 but
    // fails cost_to 1200.
    if (hasBudget && (!from.isEmpty() || !to.isEmpty())) {
        if (project.currency != f.value(QStringLiteral("currency")).toInt())
            return false;
        if (!from.isEmpty() && project.cost < from.toInt())
            return false;
        if (!to.isEmpty() && project.cost > to.toInt())
            return false;
    }
    const int country = f.value(QStringLiteral("country")).toInt();
    if (country != 0 && project.country != country)
        return false;
    const int city = f.value(QStringLiteral("city")).toInt();
    if (city != 0 && project.city != city)
        return false;
    // Keywords are split on blanks and commas. One word found anywhere in the raw name or
    // description, ignoring case, is enough, and entities are matched as written.
    const QStringList words = f.value(QStringLiteral("keywords")).split(QRegularExpression(QStringLiteral("[\\s,]+")),
                                                                        Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        bool found = false;
        for (const QString &word : words)
            found = found || project.name.contains(word, Qt::CaseInsensitive)
                || project.descr.contains(word, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    // the account's own specialisations: the first two groups
    if (f.value(QStringLiteral("my_specs")) == QLatin1String("1") && !login.isEmpty()
        && project.category != 1 && project.category != 2)
        return false;
    if (f.value(QStringLiteral("prefer_grt")) == QLatin1String("1") && project.preferGrt != 1)
        return false;
    if (!call.categories.isEmpty() || !call.subcategories.isEmpty()) {
        // A project passes the category lists when its category is in the first list or its
        // subcategory is in the second.
        if (!call.categories.contains(project.category) && !call.subcategories.contains(project.subcategory))
            return false;
    }
    return true;
}

void TestMarketplace::writeProjects(QXmlStreamWriter &xml, const ClientCall &call, const QString &login, Fault fault)
{
    const int section = call.u.toInt();
    // the all-sections list is as long as one section's
    // older projects drop off a listing of limited length
    const int listing = m_data.sizes().listingLength;
    // Section 5 lists all sections, but only projectsPerSection of them; other sections list
    // listingLength projects, or all when it is 0. With the defaults, section 5 returns the newest
    // 30 matching projects out of 90.
    const int limit = section == 5 ? m_data.sizes().projectsPerSection
                                   : listing > 0 ? listing : int(m_data.projects.size());
    xml.writeStartElement(QStringLiteral("v-r"));
    int written = 0;
    for (const Project &p : qAsConst(m_data.projects)) {
        if (section != 5 && p.section != section)
            continue;
        if (!projectMatches(p, call, login))
            continue;
        // The limit is checked after filtering, so it counts only projects written.
        if (written >= limit)
            break;
        xml.writeStartElement(QStringLiteral("v"));
        writeValue(xml, QStringLiteral("id"), p.id);
        writeValue(xml, QStringLiteral("name"), p.name);
        writeValue(xml, QStringLiteral("descr"), p.descr);
        writeValue(xml, QStringLiteral("cost"), p.cost);
        writeValue(xml, QStringLiteral("currency"), p.currency);
        writeValue(xml, QStringLiteral("post_date"), p.postDate);
        writeValue(xml, QStringLiteral("kind"), p.kind);
        writeValue(xml, QStringLiteral("pro_only"), p.proOnly);
        writeValue(xml, QStringLiteral("offers_count"), p.offersCount);
        writeValue(xml, QStringLiteral("category"), p.category);
        writeValue(xml, QStringLiteral("subcategory"), p.subcategory);
        writeValue(xml, QStringLiteral("country"), p.country ? QString::number(p.country) : QString());
        writeValue(xml, QStringLiteral("city"), p.city ? QString::number(p.city) : QString());
        // logo is absent when sendLogoKey is false, and empty when the project has no logo file.
        if (p.sendLogoKey)
            writeValue(xml, QStringLiteral("logo"), p.logo.isEmpty() ? QString() : imageUrl(p.logo));
        writeValue(xml, QStringLiteral("priceby"), p.priceby);
        writeValue(xml, QStringLiteral("prefer_grt"), p.preferGrt);
        writeValue(xml, QStringLiteral("is_pro"), p.proOnly);
        // The UnexpectedKey fault adds an extra key to the first project written only.
        if (fault == Fault::UnexpectedKey && written == 0)
            writeValue(xml, QStringLiteral("budget"), p.cost);
        if (!p.attachments.isEmpty()) {
            xml.writeStartElement(QStringLiteral("v"));
            xml.writeAttribute(QStringLiteral("k"), QStringLiteral("attach"));
            for (const Attachment &a : p.attachments) {
                xml.writeStartElement(QStringLiteral("v"));
                writeValue(xml, QStringLiteral("size"), a.size);
                // Attachment links are stored as paths and made absolute with this server's
                // address.
                writeValue(xml, QStringLiteral("link"), address() + a.link);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        ++written;
    }
    xml.writeEndElement();
}

void TestMarketplace::writeFolders(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("v-r"));
    for (const Folder &f : qAsConst(m_data.folders)) {
        // Only server folders, with ids above 0, are listed; the fixed ones with ids 0 and below
        // are left out, though getContacts still serves them.
        if (f.id <= 0)
            continue;
        xml.writeStartElement(QStringLiteral("v"));
        writeValue(xml, QStringLiteral("id"), f.id);
        writeValue(xml, QStringLiteral("fname"), f.name);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void TestMarketplace::writeContacts(QXmlStreamWriter &xml, const ClientCall &call)
{
    xml.writeStartElement(QStringLiteral("v-r"));
    // u is a folder id, fixed ones such as 0 or -7 included; an unknown id gives an empty list.
    if (const Folder *folder = m_data.folder(call.u.toInt())) {
        for (int uid : folder->contacts) {
            const Contact c = m_data.contacts.value(uid);
            xml.writeStartElement(QStringLiteral("v"));
            writeValue(xml, QStringLiteral("uid"), c.uid);
            writeValue(xml, QStringLiteral("login"), c.login);
            writeValue(xml, QStringLiteral("uname"), c.uname);
            writeValue(xml, QStringLiteral("usurname"), c.usurname);
            writeValue(xml, QStringLiteral("photo"), imageUrl(c.photo));
            writeValue(xml, QStringLiteral("role"), c.role);
            writeValue(xml, QStringLiteral("link"), QStringLiteral("%1/contacts/?from=%2").arg(address(), c.login));
            writeValue(xml, QStringLiteral("is_team"), c.isTeam);
            writeValue(xml, QStringLiteral("is_pro"), c.isPro);
            writeValue(xml, QStringLiteral("is_pro_test"), c.isProTest);
            writeValue(xml, QStringLiteral("i_last_read"), c.iLastRead);
            writeValue(xml, QStringLiteral("my_last_post"), c.myLastPost);
            writeValue(xml, QStringLiteral("his_last_post"), c.hisLastPost);
            // he_last_read repeats my_last_post, so every post of the account counts as read by
            // the contact.
            writeValue(xml, QStringLiteral("he_last_read"), c.myLastPost);
            writeValue(xml, QStringLiteral("msg_count"), c.msgCount);
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();
}

void TestMarketplace::writeNewMessages(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("v-r"));
    // Every message held is sent on each call; the list is never cleared, so the client sees the
    // same messages again.
    for (const Message &m : qAsConst(m_data.messages)) {
        xml.writeStartElement(QStringLiteral("v"));
        writeValue(xml, QStringLiteral("id"), m.id);
        writeValue(xml, QStringLiteral("uid"), m.uid);
        writeValue(xml, QStringLiteral("msg_text"), m.text);
        writeValue(xml, QStringLiteral("post_time"), m.postTime);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}
