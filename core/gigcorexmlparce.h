#ifndef GIGCOREXMLPARCE_H
#define GIGCOREXMLPARCE_H

#include <QHash>
#include <QSet>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QXmlStreamReader>

#include "localdatetext.h"

#include <functional>

// Turns one response document of the marketplace into rows of the local
// database. Runs in the parser thread on that thread's own connection; the
// whole response is applied in one transaction, or not at all.
class GigCoreXmlParce
{
public:
    // Called with the server's client-v attribute of every response.
    using VersionCheck = std::function<void(const QString &)>;

    GigCoreXmlParce(const QByteArray &body, QSqlDatabase db, VersionCheck versionCheck = VersionCheck());
    virtual ~GigCoreXmlParce();

    void parse();

    bool error() const { return m_error; }
    QString errorText() const { return m_errorText; }
    int errorCode() const { return m_errorCode; }
    QList<int> serverFolderIds() const { return m_serverFolderIds; }
    QList<QString> imageAddresses() const { return m_imageAddresses; }

    // The generic writers every reader uses. insertRow empties the record.
    void insertRow(const QString &table, QMap<QString, QVariant> &record);
    void insertOrReplaceRow(const QString &table, const QMap<QString, QVariant> &record);

private:
    void readServer();
    void readError();
    void readSession();
    void readCallResult();
    void reportFormatError();

    void readAuth();
    void readCheckAuth();
    void readProjects(int section);
    void readAttach(int projectId);
    void removeAttachments(const QString &projectId);
    void readMessageFolder();
    void readContacts(int folder);
    void readNewMessages();
    void readMessages(int folder);
    void readCountry();
    void readCity();
    void readProfGroup();
    void readProfessions();

    // a reference table: its rows, row fields, count and version settings
    struct ReferenceTable
    {
        QString table;
        QStringList textFields;
        QStringList integerFields;
        QString countSetting;
        QString versionSetting;
    };
    void readReferenceTable(const ReferenceTable &reference);

    // Reads the children of the current element, handing each start element
    // to the handler, which consumes it up to and including its end tag.
    void readChildren(const std::function<void()> &handler);
    // The entries of a call result: the children of its v-r element; other
    // children of the call are passed over.
    void readResultEntries(const std::function<void()> &entry);
    QString key() const;
    QString text();
    QSqlQuery &cachedQuery(const QString &statement);
    void writeRow(const QString &verb, const QString &table, const QMap<QString, QVariant> &record);
    void emptyTableOnce(const QString &table);

    QXmlStreamReader m_reader;
    QSqlDatabase m_db;
    VersionCheck m_versionCheck;
    bool m_error = false;
    QString m_errorText;
    QList<int> m_serverFolderIds;
    QList<QString> m_imageAddresses;
    int m_errorCode = 0;

    QHash<QString, QSqlQuery> m_statements;   // prepared once per statement text
    // the statement text last built for a verb and table, with its columns
    struct RowStatement
    {
        QStringList columns;
        QString text;
    };
    QHash<QString, RowStatement> m_rowStatements;
    QStringList m_emptiedTables;
    QSet<int> m_projectsWithAttachments;
    QString m_projectLink;   // a project's page is this + its id
    bool m_attachmentsKnown = false;
    LocalDateText m_dates;
};

// "dd.MM.yyyy hh:mm" in local time of a count of seconds since 1970 (UTC)
QString localDateText(const QString &secondsSince1970);
QString localDateText(qint64 secondsSince1970);

// the last segment of an address's path
QString imageFileName(const QString &address);

#endif // GIGCOREXMLPARCE_H
