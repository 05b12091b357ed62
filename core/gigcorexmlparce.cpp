/*
 * Reads one marketplace response with a streaming XML reader and turns it into record batches for
 * the local database. parse accepts only a root named server; readServer hands each err, sess and
 * call-r child to its reader, and each call result fills its own ResponseBatch in m_batches. A
 * batch of projects, new messages or reference rows that reaches 512 records is handed to a
 * ResponseWriter at once, so a long response is written in chunks. Otherwise readServer writes
 * every batch in one call at the end. After any failure, recorded by fail, nothing more is
 * written.
 */
#include "gigcorexmlparce.h"

#include "appconstants.h"
#include "entitydecoder.h"
#include "responsewriter.h"
#include "session.h"
#include "setting.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// the reference tables: rows, integer columns, count and version settings
const ReferenceTable countryTable = {"country", {"id", "name"}, 2, {true, false}, "count_country", "version_country"};
// Column 0 of each table is its id, which readReferenceTable requires of every row. The integer
// flags line up with the column names one for one, and the count gives how many names the column
// search looks at.
const ReferenceTable cityTable = {"city", {"id", "name", "country_id"}, 3, {true, false, true}, "count_city",
                                  "version_city"};
const ReferenceTable profGroupTable = {"ProfGroup", {"id", "name", "pos"}, 3, {true, false, false},
                                      "count_profgroup", "version_profgoup"};
const ReferenceTable professionsTable = {"Professions", {"id", "name", "grp_id", "pos"}, 4, {true, false, true, true},
                                         "count_professions", "version_profesions"};

// ASCII only, so a host or path with any other letter is refused by the fast path and goes to
// QUrl.
bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// characters that a web address carries as they are: no decoding, no doubt
// about where the path ends
bool isPlainAddressCharacter(char16_t c)
{
    if (isAsciiLetterOrDigit(c))
        return true;
    // Neither '%' nor a space is in the list, so a percent-encoded address is refused here and is
    // parsed by QUrl in imageFileName instead.
    switch (c) {
    case '-': case '.': case '_': case '~': case '/': case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=': case ':': case '@': case '?': case '#':
        return true;
    default:
        return false;
    }
}

// the file name of a plain http address, or a null text when it is not one
QString plainImageFileName(const QString &address)
{
    qsizetype at = address.startsWith(QLatin1String("http://")) ? 7
        : address.startsWith(QLatin1String("https://")) ? 8 : -1;
    if (at < 0)
        return QString();
    // the host, with an optional port
    const qsizetype hostStart = at;
    qsizetype colon = -1;
    // The host runs up to the first slash. After a colon only digits may follow, so
    // host.example:80 passes, while host.example:x or a second colon gives a null text.
    for (; at < address.size() && address.at(at) != QLatin1Char('/'); ++at) {
        const char16_t c = address.at(at).unicode();
        if (c == ':' && colon < 0)
            colon = at;
        else if (!(isAsciiLetterOrDigit(c) || c == '.' || c == '-') || (colon >= 0 && !(c >= '0' && c <= '9')))
            return QString();
    }
    if (at == hostStart || colon == at - 1 || at == address.size())
        return QString();
    // end becomes the index of the first '?' or '#', where the path stops. lastSlash follows the
    // last '/' before end. Every character, the query included, must be plain for the fast path to
    // answer.
    qsizetype end = address.size();
    qsizetype lastSlash = at;
    for (qsizetype i = at; i < address.size(); ++i) {
        const char16_t c = address.at(i).unicode();
        if (!isPlainAddressCharacter(c))
            return QString();
        if (end == address.size()) {
            if (c == '?' || c == '#')
                end = i;
            else if (c == '/')
                lastSlash = i;
        }
    }
    if (lastSlash + 1 >= end)
        return QString();
    return address.mid(lastSlash + 1, end - lastSlash - 1);
}

} // namespace

QString localDateText(qint64 secondsSince1970)
{
    // Builds a fresh LocalDateText on each call, whereas the parser reuses its own m_dates for
    // every date of a response.
    return LocalDateText().text(secondsSince1970);
}

QString localDateText(const QString &secondsSince1970)
{
    return LocalDateText().text(QStringView(secondsSince1970));
}

QString imageFileName(const QString &address)
{
    // nearly every address is a plain one, cut here; anything that needs
    // decoding or parsing goes through QUrl
    const QString plain = plainImageFileName(address);
    // A null result, not an empty one, means the fast path gave up. The fallback takes the last
    // segment of the path that QUrl parses out.
    if (!plain.isNull())
        return plain;
    return QFileInfo(QUrl(address).path()).fileName();
}

// The project link prefix is built once per parser, so readProjects only appends each id to it.
GigCoreXmlParce::GigCoreXmlParce(const QByteArray &body, QSqlDatabase db, VersionCheck versionCheck)
    : m_reader(body)
    , m_db(db)
    , m_versionCheck(std::move(versionCheck))
    , m_projectLink(siteUrl(QStringLiteral("/projects/?pid=")))
{
}

GigCoreXmlParce::~GigCoreXmlParce() = default;

void GigCoreXmlParce::parse()
{
    // The error state is reset so that error() and errorKind() describe this parse alone.
    m_error = false;
    m_errorText = QString();
    m_errorKind = NoError;

    // Skips the XML declaration, comments and whitespace up to the first start element. A body
    // with no start element leaves the loop at its end.
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isStartElement())
            break;
    }
    // an empty body, or one that is no XML at all, is not the marketplace's
    // answer: nothing is applied and the exchange counts as failed
    if (m_reader.isStartElement()) {
        if (m_reader.name() == QLatin1String("server")) {
            // The version callback runs before any content is read, and only when both a callback
            // was given and the root carries client-v.
            if (m_versionCheck && m_reader.attributes().hasAttribute(QLatin1String("client-v")))
                m_versionCheck(m_reader.attributes().value(QLatin1String("client-v")).toString());
            readServer();
        } else {
            reportFormatError();
        }
    } else if (m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        // A premature end with no start element means the body was empty or was cut before its
        // root, so that case gets the second text instead.
        fail(NotMarketplaceReply, QStringLiteral("malformed response: ") + m_reader.errorString());
    } else {
        fail(NotMarketplaceReply, QStringLiteral("no marketplace document in the response"));
    }
    // Clearing the reader and the batches frees the body's tokens and any unwritten records at
    // once, leaving only the results that the getters return.
    m_reader.clear();
    m_batches.clear();
}

void GigCoreXmlParce::readServer()
{
    bool stop = false;
    // The loop ends at the end tag of server. An unknown child stops it, since what follows is of
    // an unknown form and the response has already failed.
    while (!stop && !m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isEndElement())
            break;
        if (!m_reader.isStartElement())
            continue;
        const QStringView name = m_reader.name();
        if (name == QLatin1String("err")) {
            readError();
        } else if (name == QLatin1String("sess")) {
            readSession();
        } else if (name == QLatin1String("call-r")) {
            readCallResult();
        } else {
            reportFormatError();
            stop = true;
        }
    }

    // a document that breaks off or turns malformed part-way is not applied:
    // read it to its end before deciding
    while (!m_reader.atEnd())
        m_reader.readNext();
    // A reader error found while draining counts only when no failure was recorded before, so the
    // earlier cause is the one reported.
    if (m_reader.hasError() && !m_error)
        fail(NotMarketplaceReply, QStringLiteral("malformed response: ") + m_reader.errorString());
    if (m_error) {
        // what was written of a long response goes with it
        if (m_writer)
            m_writer->abort();
        return;
    }

    QString writeError;
    // With a writer, earlier chunks are already written, and the batches still held are the tail.
    // They are written in order and finish commits them together with the settings. After a
    // refused batch the loop stops, and finish's result decides the outcome.
    if (m_writer) {
        for (const ResponseBatch &batch : m_batches) {
            if (!m_writer->writeBatch(batch))
                break;
        }
        if (!m_writer->finish(m_settings, &writeError)) {
            fail(WriteFailed, writeError);
            return;
        }
    } else if (!ResponseWriter(m_db).write(m_batches, m_settings, &writeError)) {
        fail(WriteFailed, writeError);
        return;
    }
    // the settings store learns the values only once they are committed
    for (const auto &setting : qAsConst(m_settings))
        Setting::instance()->cacheValue(setting.first, setting.second);
}

template<typename Handler> void GigCoreXmlParce::readResultEntries(Handler entry)
{
    readChildren([&] {
        if (m_reader.name() != QLatin1String("v-r")) {
            m_reader.skipCurrentElement();
            return;
        }
        readChildren(entry);
    });
}

// Returns at the end tag of the element it was entered in. Each handler consumes its own element
// through its end tag, so the first end element this loop sees is the parent's. A handler that
// stops short would end the parent early.
template<typename Handler> void GigCoreXmlParce::readChildren(Handler handler)
{
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isEndElement())
            return;
        if (m_reader.isStartElement())
            handler();
    }
}

QStringView GigCoreXmlParce::key() const
{
    // valid until the reader moves on
    return m_reader.attributes().value(QLatin1String("k"));
}

QString GigCoreXmlParce::text()
{
    // SkipChildElements drops nested elements, so a value that holds markup yields only its own
    // text rather than a reader error.
    return m_reader.readElementText(QXmlStreamReader::SkipChildElements);
}

// Starts on whichever token readIntegerColumn or readInt left current and appends the text up to
// the element's end tag. This joins a value that arrives in several pieces, such as text split by
// an entity reference.
void GigCoreXmlParce::appendRemainingText(QString &result)
{
    // the rest of readElementText(SkipChildElements), from the current token on
    forever {
        switch (m_reader.tokenType()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            result.insert(result.size(), m_reader.text());
            break;
        case QXmlStreamReader::EndElement:
            return;
        case QXmlStreamReader::StartElement:
            m_reader.skipCurrentElement();
            break;
        // Comments and processing instructions are passed over. An error or the end of the
        // document stops the loop, so it cannot spin.
        default:
            if (m_reader.hasError() || m_reader.atEnd())
                return;
            break;
        }
        m_reader.readNext();
    }
}

// "0" or an optional minus and up to 18 digits without a leading zero: the
// texts that a column of integer affinity stores as exactly that number
static bool isPlainInteger(QStringView text, qint64 *value)
{
    // Eighteen digits keep number * 10 + digit within qint64, since 999999999999999999 is below
    // 2^63. Leading zeros and "-0" are refused because they would not read back as the same text;
    // for example, 007 stays text.
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 18 || (digits.at(0) == QLatin1Char('0') && (digits.size() > 1 || negative)))
        return false;
    qint64 number = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        number = number * 10 + (c.unicode() - '0');
    }
    *value = negative ? -number : number;
    return true;
}

void GigCoreXmlParce::readIntegerColumn(RowValue &slot)
{
    // a value in one piece of text, the usual case, is read without a copy
    QString result;
    // If this token is already the end tag, the element was empty: appendRemainingText returns at
    // once and an empty text is stored.
    m_reader.readNext();
    if (m_reader.tokenType() == QXmlStreamReader::Characters) {
        qint64 number = 0;
        const bool plain = isPlainInteger(m_reader.text(), &number);
        if (!plain)
            result = m_reader.text().toString();
        m_reader.readNext();
        // Example: the single piece 42 becomes the integer 42, and abc is stored as the text abc.
        if (m_reader.tokenType() == QXmlStreamReader::EndElement) {
            if (plain)
                slot.setInteger(number);
            else
                slot.setText(result);
            return;
        }
        // When more pieces follow a plain first piece, its digits are turned back into text. A
        // plain integer has only one spelling, so QString::number restores it exactly, and the
        // rest is joined to it.
        if (plain)
            result = QString::number(number);
    }
    appendRemainingText(result);
    slot.setText(result);
}

int GigCoreXmlParce::readInt()
{
    // text().toInt() without the copy when the value is one piece of text
    m_reader.readNext();
    // An empty element gives 0, as toInt of an empty text would.
    if (m_reader.tokenType() == QXmlStreamReader::EndElement)
        return 0;
    QString result;
    if (m_reader.tokenType() == QXmlStreamReader::Characters) {
        const QStringView piece = m_reader.text();
        qint64 plainNumber = 0;
        const bool plain = isPlainInteger(piece, &plainNumber);
        // toInt is taken from the view before readNext moves the reader on. A text that is not a
        // number, or does not fit an int, gives 0.
        const int number = piece.toInt();
        if (!plain)
            result = piece.toString();
        m_reader.readNext();
        if (m_reader.tokenType() == QXmlStreamReader::EndElement)
            return number;
        if (plain)
            result = QString::number(plainNumber);
    }
    appendRemainingText(result);
    return result.toInt();
}

ResponseBatch &GigCoreXmlParce::newBatch(ResponseBatch::Kind kind, int number)
{
    // m_batches is a deque, so the returned reference stays valid while later batches are added at
    // the back. writeWhenFull pops only batches that lie before the current one.
    m_batches.emplace_back();
    m_batches.back().kind = kind;
    m_batches.back().number = number;
    return m_batches.back();
}

void GigCoreXmlParce::writeWhenFull(ResponseBatch &current)
{
    // records held before they are written: bounds the memory of a long
    // response and keeps its rows close in the cache while they are written
    static const size_t chunkRecords = 512;
    // Only projects, messages and reference rows count toward a chunk, and once an error is
    // recorded nothing more is written. Example: a project batch is written when its 512th record
    // is kept, and counting then starts again from zero.
    if (m_error || current.projects.size() + current.messages.size() + current.rows.size() < chunkRecords)
        return;
    QString writeError;
    // The first full chunk opens the writer. If begin fails, the writer is dropped and m_error is
    // set, so every later call returns early.
    if (!m_writer) {
        m_writer = std::make_unique<ResponseWriter>(m_db);
        if (!m_writer->begin(&writeError)) {
            m_writer.reset();
            fail(WriteFailed, writeError);
            return;
        }
    }
    // the batches before the current one are complete: written in order and
    // dropped; the current one gives up what it has read so far
    while (&m_batches.front() != &current) {
        if (!m_writer->writeBatch(m_batches.front()))
            break;
        m_batches.pop_front();
    }
    // The current batch is written only after every earlier one went through. Its record lists are
    // then emptied, but the batch stays in the deque, and readServer later writes whatever it
    // gathers after this point.
    if (&m_batches.front() == &current && m_writer->writeBatch(current)) {
        current.projects.clear();
        current.messages.clear();
        current.rows.clear();
        return;
    }
    // a refused row: the reply is read to its end and rolled back
    m_writer->finish(SettingWrites(), &writeError);
    fail(WriteFailed, writeError);
}

void GigCoreXmlParce::fail(ErrorKind kind, const QString &text)
{
    // Each call replaces the kind and the text. m_errorCode is left as readError set it.
    m_error = true;
    m_errorKind = kind;
    m_errorText = text;
}

void GigCoreXmlParce::reportFormatError()
{
    // The text names the unexpected element and its k attribute, which is empty when absent.
    fail(NotMarketplaceReply, QStringLiteral("error responce format ") + m_reader.name().toString()
                                  + QLatin1Char(' ') + key().toString());
}

void GigCoreXmlParce::readError()
{
    // m_error is set before the block is read, so an err block fails the response even without a
    // message. The code and the message come from the children keyed code and message inside v-x.
    m_error = true;
    m_errorKind = ServerError;
    readChildren([this] {
        if (m_reader.name() != QLatin1String("v-x")) {
            m_reader.skipCurrentElement();
            return;
        }
        readChildren([this] {
            const QStringView k = key();
            if (k == QLatin1String("code")) {
                m_errorCode = text().toInt();
            } else if (k == QLatin1String("message")) {
                m_errorText = text();
                m_errorKind = ServerError;
            } else {
                m_reader.skipCurrentElement();
            }
        });
    });
}

void GigCoreXmlParce::readSession()
{
    // The session is cleared before the block is read and set once at the end from the gathered
    // data. A format error inside the block marks the response as failed, but reading goes on, so
    // the session is still set.
    Session::instance()->clear();
    SessionData data;
    readChildren([this, &data] {
        if (m_reader.name() != QLatin1String("v-x")) {
            reportFormatError();
            m_reader.skipCurrentElement();
            return;
        }
        readChildren([this, &data] {
            const QStringView k = key();
            if (m_reader.name() != QLatin1String("v")) {
                reportFormatError();
                m_reader.skipCurrentElement();
            } else if (k == QLatin1String("id")) {
                data.sid = text();
            } else if (k == QLatin1String("login")) {
                data.login = text();
            } else if (k == QLatin1String("uname")) {
                data.uname = text();
            } else if (k == QLatin1String("usurname")) {
                data.usurname = text();
            } else if (k == QLatin1String("role")) {
                data.role = text().toInt();
            } else if (k == QLatin1String("is_pro")) {
                data.is_pro = text().toInt() != 0;
            } else if (k == QLatin1String("sum")) {
                data.sum = text();
            } else if (k == QLatin1String("new_msgs")) {
                data.new_msgs = text().toInt();
            } else if (k == QLatin1String("grt_count")) {
                data.grt_count = text().toInt();
            } else if (k == QLatin1String("msgs_cnt")) {
                data.msgs_cnt = text().toInt();
            } else {
                reportFormatError();
                m_reader.skipCurrentElement();
            }
        });
    });
    Session::instance()->setData(data);
}

void GigCoreXmlParce::readCallResult()
{
    readChildren([this] {
        const QStringView name = m_reader.name();
        // u is copied because the attribute view no longer holds once a handler moves the reader.
        // For projects, messages and contacts, u is a number, and toInt gives 0 when it is not.
        const QString u = m_reader.attributes().value(QLatin1String("u")).toString();
        if (name == QLatin1String("auth")) {
            readAuth();
        } else if (name == QLatin1String("checkAuth")) {
            readCheckAuth();
        } else if (name == QLatin1String("getTable") && u == QLatin1String("city")) {
            readCity();
        } else if (name == QLatin1String("getTable") && u == QLatin1String("country")) {
            readCountry();
        } else if (name == QLatin1String("getTable") && u == QLatin1String("professions")) {
            readProfessions();
        } else if (name == QLatin1String("getTable") && u == QLatin1String("prof_group")) {
            readProfGroup();
        } else if (name == QLatin1String("getProjects")) {
            readProjects(u.toInt());
        } else if (name == QLatin1String("getMessFolders")) {
            readMessageFolder();
        } else if (name == QLatin1String("getMessages")) {
            readMessages(u.toInt());
        } else if (name == QLatin1String("getContacts")) {
            readContacts(u.toInt());
        } else if (name == QLatin1String("getNewMessages")) {
            readNewMessages();
        } else {
            reportFormatError();
            m_reader.skipCurrentElement();
        }
    });
}

void GigCoreXmlParce::readAuth()
{
    // nothing to keep: the session arrives in the sess block
    while (!m_reader.atEnd()) {
        // Reads tokens up to the first end tag reached.
        m_reader.readNext();
        if (m_reader.isEndElement())
            return;
    }
}

void GigCoreXmlParce::readCheckAuth()
{
    readChildren([this] {
        if (m_reader.name() == QLatin1String("v-r")) {
            // Any nonzero number in v-r fails the response with CredentialsRejected. A text that
            // is not a number counts as 0 and passes.
            if (text().toInt() != 0)
                fail(CredentialsRejected, QStringLiteral("user or password not valid"));
        } else {
            m_reader.skipCurrentElement();
        }
    });
}

void GigCoreXmlParce::readProjects(int section)
{
    ResponseBatch &batch = newBatch(ResponseBatch::Projects, section);
    readResultEntries([this, section, &batch] {
        if (m_reader.name() != QLatin1String("v")) {
            m_reader.skipCurrentElement();
            return;
        }
        // filled in place; taken back when it turns out to have no id
        ProjectRecord &record = batch.projects.emplace_back();
        auto &values = record.values;
        // The section comes from the call's u attribute and is the same for every record of this
        // batch.
        values[ProjectRecord::SectionType].setInteger(section);
        values[ProjectRecord::Pro].setInteger(0);   // the column's default
        qint64 projectId = 0;
        readChildren([&] {
            if (m_reader.name() != QLatin1String("v")) {
                reportFormatError();
                m_reader.skipCurrentElement();
                return;
            }
            const QStringView k = key();
            // the columns that take the text as it is
            int column = -1;
            if (k == QLatin1String("cost"))
                column = ProjectRecord::Summ;
            else if (k == QLatin1String("currency"))
                column = ProjectRecord::CurrencyId;
            else if (k == QLatin1String("kind"))
                column = ProjectRecord::Type;
            else if (k == QLatin1String("pro_only"))
                column = ProjectRecord::Pro;
            else if (k == QLatin1String("offers_count"))
                column = ProjectRecord::Tender;
            else if (k == QLatin1String("priceby"))
                column = ProjectRecord::PriceBy;
            else if (k == QLatin1String("prefer_grt"))
                column = ProjectRecord::PreferGrt;
            if (column >= 0) {
                // These keys go through readIntegerColumn: cost 1500 is stored as the integer
                // 1500, while 1500.50 is stored as text.
                readIntegerColumn(values[column]);
            } else if (k == QLatin1String("id")) {
                const QString id = text();
                // projectId becomes known only here, so attachments listed before id are read with
                // 0 and dropped. The id is kept as text and also completes the link.
                projectId = id.toInt();
                values[ProjectRecord::Link].setText(m_projectLink + id);
                values[ProjectRecord::Id].setText(id);
            } else if (k == QLatin1String("name")) {
                values[ProjectRecord::Title].setText(decodeEntities(text()));
            } else if (k == QLatin1String("descr")) {
                values[ProjectRecord::Text].setText(decodeEntities(text()));
            } else if (k == QLatin1String("post_date")) {
                values[ProjectRecord::Date].setText(m_dates.text(QStringView(text())));
            } else if (k == QLatin1String("category") || k == QLatin1String("subcategory")) {
                const int target = k == QLatin1String("category") ? ProjectRecord::Category : ProjectRecord::Subcategory;
                values[target].setInteger(readInt());
            } else if (k == QLatin1String("country") || k == QLatin1String("city")) {
                // an empty text means "not given": the location columns then hold -1
                const int target = k == QLatin1String("country") ? ProjectRecord::Country : ProjectRecord::City;
                const QString value = text();
                // Example: an empty text gives -1, 12 gives 12, and x gives 0.
                values[target].setInteger(value.isEmpty() ? -1 : value.toInt());
            } else if (k == QLatin1String("logo")) {
                const QString address = text();
                // The column keeps only the file name, while the full address goes to
                // m_imageAddresses. An empty logo stores an empty name and adds no address.
                values[ProjectRecord::Logo].setText(imageFileName(address));
                if (!address.isEmpty())
                    m_imageAddresses << address;
            } else if (k == QLatin1String("is_pro")) {
                m_reader.skipCurrentElement();
            } else if (k == QLatin1String("attach")) {
                // Attachments take the id read so far, so their place in the record matters.
                readAttach(record, projectId);
            } else {
                reportFormatError();
                m_reader.skipCurrentElement();
            }
        });
        // a record without its id belongs to no project: nothing is stored for it
        if (values[ProjectRecord::Id].isNull())
            batch.projects.pop_back();
        else
            writeWhenFull(batch);
    });
}

void GigCoreXmlParce::readAttach(ProjectRecord &project, qint64 projectId)
{
    readChildren([&] {
        if (m_reader.name() != QLatin1String("v")) {
            reportFormatError();
            m_reader.skipCurrentElement();
            return;
        }
        ProjectRecord::Attachment attachment;
        attachment.projectId = projectId;
        readChildren([&] {
            const QStringView k = key();
            if (k == QLatin1String("size")) {
                // Size and link are kept as text; any other key is reported as a format error.
                attachment.size.setText(text());
            } else if (k == QLatin1String("link")) {
                attachment.link.setText(text());
            } else {
                reportFormatError();
                m_reader.skipCurrentElement();
            }
        });
        // an attachment read before its project's id belongs to no project
        if (projectId != 0)
            project.attachments.push_back(std::move(attachment));
    });
}

void GigCoreXmlParce::readMessageFolder()
{
    // The folder list is cleared so that it holds only this response's folders. This batch never
    // calls writeWhenFull, so it is held whole until readServer writes it.
    m_serverFolderIds.clear();
    ResponseBatch &batch = newBatch(ResponseBatch::Folders);
    readResultEntries([this, &batch] {
        FolderRecord record;
        bool hasId = false;
        readChildren([&] {
            const QStringView k = key();
            if (k == QLatin1String("id")) {
                record.id = text().toInt();
                hasId = true;
                // The id is added on every occurrence of the id key, even for an entry that is
                // repeated.
                m_serverFolderIds << int(record.id);
            } else if (k == QLatin1String("fname")) {
                record.name.setText(decodeEntities(text()));
            } else {
                m_reader.skipCurrentElement();
            }
        });
        if (hasId)
            batch.folders.push_back(std::move(record));
    });
}

void GigCoreXmlParce::readContacts(int folder)
{
    ResponseBatch &batch = newBatch(ResponseBatch::Contacts, folder);
    // Each uid read takes the next position, so contacts get orderBy 1, 2, 3 in the order the
    // response lists them. Contacts are never written in chunks, so the batch grows until
    // readServer writes it.
    int position = 0;
    readResultEntries([&] {
        ContactRecord &record = batch.contacts.emplace_back();
        auto &values = record.values;
        qint64 myLastPost = 0;
        readChildren([&] {
            const QStringView k = key();
            int column = -1;
            if (k == QLatin1String("login"))
                column = ContactRecord::Login;
            else if (k == QLatin1String("uname"))
                column = ContactRecord::Uname;
            else if (k == QLatin1String("usurname"))
                column = ContactRecord::Usurname;
            else if (k == QLatin1String("role"))
                column = ContactRecord::Role;
            else if (k == QLatin1String("link"))
                column = ContactRecord::Link;
            else if (k == QLatin1String("is_team"))
                column = ContactRecord::IsTeam;
            else if (k == QLatin1String("is_pro"))
                column = ContactRecord::IsPro;
            else if (k == QLatin1String("is_pro_test"))
                column = ContactRecord::IsProTest;
            if (column >= 0) {
                values[column].setText(text());
            } else if (k == QLatin1String("uid")) {
                values[ContactRecord::Id].setInteger(text().toInt());
                record.orderBy = ++position;
            } else if (k == QLatin1String("i_last_read")) {
                record.lastRead.setText(text());
            } else if (k == QLatin1String("my_last_post")) {
                // my_last_post counts toward the date only when it comes before his_last_post.
                // Example: my 100 and his 90 give the date of 100; if my_last_post came later, the
                // date would use 90 alone.
                myLastPost = text().toLongLong();
            } else if (k == QLatin1String("his_last_post")) {
                const qint64 hisLastPost = text().toLongLong();
                record.hisLastPost.setInteger(hisLastPost);
                // the contact is dated by whoever wrote last
                values[ContactRecord::Date].setText(m_dates.text(myLastPost < hisLastPost ? hisLastPost : myLastPost));
            } else if (k == QLatin1String("photo")) {
                const QString address = text();
                values[ContactRecord::Photo].setText(imageFileName(address));
                if (!address.isEmpty())
                    m_imageAddresses << address;
            } else if (k == QLatin1String("he_last_read") || k == QLatin1String("msg_count")) {
                m_reader.skipCurrentElement();
            } else {
                reportFormatError();
                m_reader.skipCurrentElement();
            }
        });
        // a record without its uid is no contact: nothing is stored or counted
        if (values[ContactRecord::Id].isNull())
            batch.contacts.pop_back();
    });
}

void GigCoreXmlParce::readNewMessages()
{
    ResponseBatch &batch = newBatch(ResponseBatch::NewMessages);
    readResultEntries([this, &batch] {
        MessageRecord record;
        readChildren([&] {
            const QStringView k = key();
            if (k == QLatin1String("id"))
                record.id.setText(text());
            else if (k == QLatin1String("uid"))
                record.contactId.setText(text());
            else if (k == QLatin1String("msg_text"))
                record.text.setText(text());
            else
                m_reader.skipCurrentElement();
        });
        // Only a message with an id is kept, and each kept one may complete a chunk and trigger a
        // write.
        if (!record.id.isNull()) {
            batch.messages.push_back(std::move(record));
            writeWhenFull(batch);
        }
    });
}

void GigCoreXmlParce::readMessages(int folder)
{
    // the messages of one folder: never requested, passed over
    Q_UNUSED(folder)
    m_reader.skipCurrentElement();
}

void GigCoreXmlParce::readCountry()
{
    readReferenceTable(countryTable);
}

void GigCoreXmlParce::readCity()
{
    readReferenceTable(cityTable);
}

void GigCoreXmlParce::readProfGroup()
{
    readReferenceTable(profGroupTable);
}

void GigCoreXmlParce::readProfessions()
{
    readReferenceTable(professionsTable);
}

void GigCoreXmlParce::readReferenceTable(const ReferenceTable &table)
{
    ResponseBatch &batch = newBatch(ResponseBatch::Reference);
    batch.table = &table;
    // Each v-r holds a data block of rows and a version. Both become settings that readServer
    // caches only after the response is committed.
    readChildren([&] {
        if (m_reader.name() != QLatin1String("v-r")) {
            reportFormatError();
            m_reader.skipCurrentElement();
            return;
        }
        readChildren([&] {
            const QStringView k = key();
            if (k == QLatin1String("data")) {
                int count = 0;
                readChildren([&] {
                    if (m_reader.name() != QLatin1String("v")) {
                        m_reader.skipCurrentElement();
                        return;
                    }
                    ReferenceRecord row;
                    readChildren([&] {
                        const QStringView field = key();
                        int column = 0;
                        // A key is matched to its column by a linear search over the table's
                        // names. A key not in the table is passed over without an error.
                        while (column < table.columnCount && field != QLatin1String(table.columns[column]))
                            ++column;
                        if (column == table.columnCount)
                            m_reader.skipCurrentElement();
                        else if (table.integer[column])
                            row.values[column].setInteger(text().toInt());
                        else
                            row.values[column].setText(text());
                    });
                    // a row without its id would be stored under a new id
                    if (row.values[0].isNull())
                        return;
                    batch.rows.push_back(std::move(row));
                    // count tallies only the kept rows, so the count setting gives the number
                    // stored from this data block. A second data block adds a second pair for the
                    // same setting.
                    ++count;
                    writeWhenFull(batch);
                });
                m_settings << qMakePair(QString::fromLatin1(table.countSetting), QString::number(count));
            } else if (k == QLatin1String("version")) {
                m_settings << qMakePair(QString::fromLatin1(table.versionSetting), text());
            } else {
                m_reader.skipCurrentElement();
            }
        });
    });
}
