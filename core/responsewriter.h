#ifndef RESPONSEWRITER_H
#define RESPONSEWRITER_H

#include "responserecords.h"
#include "sqlitestatement.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <map>
#include <memory>

// Writes the rows read from one response in one write transaction, which is
// taken only now that the document has been read: other threads wait for
// the database only while rows are written. Statements have fixed columns
// and are bound straight through the SQLite handle of the connection.
class ResponseWriter
{
public:
    // read marks of projects no longer listed are kept for the newest ones
    static constexpr int keptReadStates = 20000;
    // the write-ahead log is cut back to this after a large response
    static constexpr qint64 logLimit = 4 * 1024 * 1024;
    // the project archive keeps the newest projects seen, and none older
    static constexpr int archiveLimit = 50000;
    static constexpr qint64 archiveSeconds = 180 * 24 * 3600;

    explicit ResponseWriter(QSqlDatabase db);

    ~ResponseWriter();

    // Applies everything or nothing; false, with the reason, when the
    // transaction could not be taken or committed.
    bool write(const std::deque<ResponseBatch> &batches, const SettingWrites &settings, QString *errorText);

    // The same in steps, for a long response written while it is read: the
    // transaction is taken by begin(), batches (or parts of one, in order)
    // go in by writeBatch(), and finish() commits, or abort() drops it all.
    bool begin(QString *errorText);
    bool writeBatch(const ResponseBatch &batch);
    bool finish(const SettingWrites &settings, QString *errorText);
    void abort();

private:
    void writeProjects(const ResponseBatch &batch);
    void writeFolders(const ResponseBatch &batch);
    void writeContacts(const ResponseBatch &batch);
    void writeMessages(const ResponseBatch &batch);
    void writeReference(const ResponseBatch &batch);
    void writeSettings(const SettingWrites &settings);
    void keepRecentReadStates();
    void archiveProject(const ProjectRecord &record);
    void bindIndexed(int index, const RowValue &value, const QString &folded);
    void pruneArchive();
    void limitLog();

    bool execute(const QByteArray &sql, const char *diagnostic = "query error ");
    // a row the database refused: the whole response is rolled back
    bool run(SqliteStatement &statement);
    void failed(const QByteArray &sql, const QString &reason);
    SqliteStatement &prepared(SqliteStatement &statement, const char *sql);
    static void bind(SqliteStatement &statement, int index, const RowValue &value);

    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    bool m_begun = false;
    bool m_failed = false;
    QString m_failure;
    bool m_projectsEmptied = false;
    bool m_contactsEmptied = false;
    QSet<qint64> m_attachmentsWritten;   // projects of this response with attachments
    QSet<qint64> m_listedProjects;       // ids of the projects of this response

    SqliteStatement m_insertProject;
    SqliteStatement m_insertReadState;
    SqliteStatement m_insertAttachment;
    SqliteStatement m_deleteAttachments;
    SqliteStatement m_insertFolder;
    SqliteStatement m_insertContact;
    SqliteStatement m_selectMembership;
    SqliteStatement m_insertMembership;
    SqliteStatement m_updateMembership;
    SqliteStatement m_updateOrder;
    SqliteStatement m_insertMessage;
    SqliteStatement m_writeSetting;
    SqliteStatement m_archiveDigest;
    SqliteStatement m_archiveNew;
    SqliteStatement m_archiveIndex;
    SqliteStatement m_archiveChanged;
    bool m_archiveLookedUp = false;
    bool m_hasArchive = false;           // a file whose upgrade failed has none
    qint64 m_now = 0;                    // seconds since 1970 of this response
    std::map<const ReferenceTable *, std::unique_ptr<SqliteStatement>> m_insertReference;
};

#endif // RESPONSEWRITER_H
