#ifndef GIGCOREXMLPARCE_H
#define GIGCOREXMLPARCE_H

#include "localdatetext.h"
#include "responserecords.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

class ResponseWriter;

// Turns one response document of the marketplace into rows of the local
// database. Runs in the parser thread on that thread's own connection. A
// response is written in one transaction, and only one that did not fail.
// A short one is read whole first, so other threads wait for the database
// only while its rows are written; a long one is written in chunks as it is
// read, so that its records are never all held at once, and rolled back
// whole when it fails later on.
class GigCoreXmlParce
{
public:
    // Called with the server's client-v attribute of every response.
    using VersionCheck = std::function<void(const QString &)>;

    // why a response failed, for the sentence the user reads
    enum ErrorKind {
        NoError,
        ServerError,          // an err block: the server's own text
        NotMarketplaceReply,  // empty, not XML, malformed or of another form
        CredentialsRejected,  // the credentials check said no
        WriteFailed,          // the database refused a row: nothing was kept
    };

    GigCoreXmlParce(const QByteArray &body, QSqlDatabase db, VersionCheck versionCheck = VersionCheck());
    virtual ~GigCoreXmlParce();

    void parse();

    bool error() const { return m_error; }
    QString errorText() const { return m_errorText; }
    int errorCode() const { return m_errorCode; }
    ErrorKind errorKind() const { return m_errorKind; }
    QList<int> serverFolderIds() const { return m_serverFolderIds; }
    QList<QString> imageAddresses() const { return m_imageAddresses; }

private:
    void readServer();
    void readError();
    void readSession();
    void readCallResult();
    void reportFormatError();
    void fail(ErrorKind kind, const QString &text);

    void readAuth();
    void readCheckAuth();
    void readProjects(int section);
    void readAttach(ProjectRecord &project, qint64 projectId);
    void readMessageFolder();
    void readContacts(int folder);
    void readNewMessages();
    void readMessages(int folder);
    void readCountry();
    void readCity();
    void readProfGroup();
    void readProfessions();
    void readReferenceTable(const ReferenceTable &table);

    // Reads the children of the current element, handing each start element
    // to the handler, which consumes it up to and including its end tag.
    template<typename Handler> void readChildren(Handler handler);
    // The entries of a call result: the children of its v-r element; other
    // children of the call are passed over.
    template<typename Handler> void readResultEntries(Handler entry);
    QStringView key() const;
    QString text();
    // the same text, put into a column of integer affinity: a plain integer
    // as that number, which the column would store all the same, read
    // without copying it
    void readIntegerColumn(RowValue &slot);
    int readInt();
    void appendRemainingText(QString &result);
    ResponseBatch &newBatch(ResponseBatch::Kind kind, int number = 0);
    // a chunk of the batch being read is full: what was read so far is written
    void writeWhenFull(ResponseBatch &current);

    QXmlStreamReader m_reader;
    QSqlDatabase m_db;
    VersionCheck m_versionCheck;
    bool m_error = false;
    QString m_errorText;
    ErrorKind m_errorKind = NoError;
    QList<int> m_serverFolderIds;
    QList<QString> m_imageAddresses;
    int m_errorCode = 0;

    std::deque<ResponseBatch> m_batches;   // readers keep a reference to theirs
    std::unique_ptr<ResponseWriter> m_writer;   // once a long response is being written
    SettingWrites m_settings;
    QString m_projectLink;   // a project's page is this + its id
    LocalDateText m_dates;
};

// "dd.MM.yyyy hh:mm" in local time of a count of seconds since 1970 (UTC)
QString localDateText(const QString &secondsSince1970);
QString localDateText(qint64 secondsSince1970);

// the last segment of an address's path
QString imageFileName(const QString &address);

#endif // GIGCOREXMLPARCE_H
