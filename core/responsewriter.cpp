#include "responsewriter.h"

#include "rulematcher.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

namespace {

QString quoted(const QByteArray &text)
{
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

} // namespace

ResponseWriter::ResponseWriter(QSqlDatabase db)
    : m_db(db)
    , m_handle(sqliteHandle(db))
{
}

ResponseWriter::~ResponseWriter()
{
    // a transaction left open is not committed
    abort();
}

bool ResponseWriter::write(const std::deque<ResponseBatch> &batches, const SettingWrites &settings,
                           QString *errorText)
{
    if (!m_handle) {
        *errorText = QStringLiteral("database error: no SQLite connection");
        return false;
    }
    if (batches.empty() && settings.isEmpty())
        return true;
    if (!begin(errorText))
        return false;
    for (const ResponseBatch &batch : batches) {
        if (!writeBatch(batch))
            break;
    }
    return finish(settings, errorText);
}

bool ResponseWriter::begin(QString *errorText)
{
    if (!m_handle) {
        *errorText = QStringLiteral("database error: no SQLite connection");
        return false;
    }
    // a large response must not leave a large log behind
    sqlite3_exec(m_handle, (QByteArrayLiteral("PRAGMA journal_size_limit = ") + QByteArray::number(logLimit)).constData(),
                 nullptr, nullptr, nullptr);
    if (sqlite3_exec(m_handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *errorText = QStringLiteral("database error ") + QString::fromUtf8(sqlite3_errmsg(m_handle));
        return false;
    }
    m_begun = true;
    return true;
}

bool ResponseWriter::writeBatch(const ResponseBatch &batch)
{
    if (m_failed || !m_begun)
        return false;
    switch (batch.kind) {
    case ResponseBatch::Projects: writeProjects(batch); break;
    case ResponseBatch::Folders: writeFolders(batch); break;
    case ResponseBatch::Contacts: writeContacts(batch); break;
    case ResponseBatch::NewMessages: writeMessages(batch); break;
    case ResponseBatch::Reference: writeReference(batch); break;
    }
    return !m_failed;
}

void ResponseWriter::abort()
{
    if (!m_begun)
        return;
    m_begun = false;
    sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool ResponseWriter::finish(const SettingWrites &settings, QString *errorText)
{
    if (!m_begun) {
        *errorText = m_failed ? m_failure : QStringLiteral("database error: no transaction");
        return false;
    }
    if (!m_failed)
        writeSettings(settings);
    if (!m_failed && m_projectsEmptied)
        keepRecentReadStates();
    if (!m_failed && m_hasArchive)
        pruneArchive();

    // one refused row and nothing of the response is kept: the tables stay
    // as they were before it
    if (m_failed) {
        abort();
        *errorText = m_failure;
        return false;
    }
    if (sqlite3_exec(m_handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *errorText = QStringLiteral("database error ") + QString::fromUtf8(sqlite3_errmsg(m_handle));
        abort();
        return false;
    }
    m_begun = false;
    limitLog();
    return true;
}

void ResponseWriter::writeProjects(const ResponseBatch &batch)
{
    if (!m_projectsEmptied) {
        m_projectsEmptied = true;
        // the stored projects give way to those of this response, and so do
        // the attachments: a project still listed brings its own again
        if (!execute("Delete from Projects")
            || !execute("Delete from Attach", "void GigCoreXmlParce::readProjects() query error"))
            return;
        // attachments are looked up per project when a project repeats
        execute("CREATE INDEX IF NOT EXISTS \"AttachProject\" ON \"Attach\" (\"project_id\")");
    }

    SqliteStatement &project = prepared(m_insertProject,
        "insert into Projects(ID,Title,Summ,Text,Date,Type,Tender,Link,Currency_id,Pro,category,subcategory,"
        "country,city,section_type,priceby,logo,prefer_grt) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // a project seen before keeps its read and announced marks
    SqliteStatement &readState = prepared(m_insertReadState,
        "insert into ReadProjects(StatusRead,StatusShow,id_prj) values (0,0,?) on conflict do nothing");
    SqliteStatement &attachment = prepared(m_insertAttachment,
        "insert into Attach(link,project_id,size) values (?,?,?)");

    for (const ProjectRecord &record : batch.projects) {
        if (m_failed)
            return;
        const RowValue &id = record.values[ProjectRecord::Id];
        const qint64 projectId = id.text.toInt();
        // a project that comes twice (in two sections) keeps one set of attachments
        if (m_attachmentsWritten.remove(projectId)) {
            SqliteStatement &remove = prepared(m_deleteAttachments, "Delete from Attach where project_id = ?");
            remove.bindText(1, id.text);
            if (!run(remove))
                return;
        }
        bool isNumber = false;
        const qint64 listed = id.text.toLongLong(&isNumber);
        if (isNumber)
            m_listedProjects.insert(listed);
        bind(readState, 1, id);
        run(readState);
        for (const ProjectRecord::Attachment &a : record.attachments) {
            bind(attachment, 1, a.link);
            attachment.bindInteger(2, a.projectId);
            bind(attachment, 3, a.size);
            run(attachment);
            m_attachmentsWritten.insert(a.projectId);
        }
        for (int column = 0; column < ProjectRecord::ColumnCount; ++column)
            bind(project, column + 1, record.values[column]);
        run(project);
        if (isNumber && !m_failed)
            archiveProject(record);
    }
}

namespace {

// what the archive keeps of a project, in one number: a project whose
// fingerprint is unchanged is not compared field by field. Another Qt may
// reckon other fingerprints: that costs one rewrite of each project, no more.
qint64 fingerprint(const ProjectRecord &record)
{
    size_t hash = 0;
    for (const int column : {ProjectRecord::SectionType, ProjectRecord::Title, ProjectRecord::Text,
                             ProjectRecord::Summ, ProjectRecord::CurrencyId, ProjectRecord::Date, ProjectRecord::Link}) {
        const RowValue &value = record.values[column];
        hash = qHashMulti(hash, int(value.kind), value.integer, value.kind == RowValue::Text ? QStringView(value.text) : QStringView());
    }
    return qint64(hash);
}

} // namespace

void ResponseWriter::archiveProject(const ProjectRecord &record)
{
    if (!m_archiveLookedUp) {
        m_archiveLookedUp = true;
        m_now = QDateTime::currentSecsSinceEpoch();
        // what the archive holds of a project, looked up by its id alone: an
        // unchanged project costs no more (its texts are not even handed over)
        m_hasArchive = m_archiveDigest.prepare(m_handle, "select digest from ProjectArchive where id = ?");
        // a project seen before keeps its first sighting
        m_hasArchive = m_hasArchive && m_archiveNew.prepare(m_handle,
            "insert into ProjectArchive(id,section_type,title,description,price,currency_id,date,link,first_seen,"
            "digest) values (?,?,?,?,?,?,?,?,?,?) on conflict(id) do nothing");
        // a new project is indexed here rather than by a trigger: the index
        // then gathers the whole response in memory, where a trigger wrote
        // out each project on its own (several times slower)
        m_hasArchive = m_hasArchive
            && m_archiveIndex.prepare(m_handle, "insert into ProjectArchiveText(rowid,title,description) values (?,?,?)");
        // an unchanged project (the same fingerprint) is not written again;
        // one whose texts changed is indexed anew by the table's update trigger
        m_hasArchive = m_hasArchive
            && m_archiveChanged.prepare(m_handle,
                "update ProjectArchive set section_type = ?2, title = ?3, description = ?4, price = ?5, "
                "currency_id = ?6, date = ?7, link = ?8, digest = ?9 where id = ?1 and digest is not ?9");
        if (!m_hasArchive)
            qDebug().noquote() << "the project archive is not kept:" << sqlite3_errmsg(m_handle);
    }
    if (!m_hasArchive)
        return;
    const auto &v = record.values;
    const int columns[] = {ProjectRecord::Id,   ProjectRecord::SectionType, ProjectRecord::Title,
                           ProjectRecord::Text, ProjectRecord::Summ,        ProjectRecord::CurrencyId,
                           ProjectRecord::Date, ProjectRecord::Link};
    const qint64 digest = fingerprint(record);
    bind(m_archiveDigest, 1, v[ProjectRecord::Id]);
    const bool stored = m_archiveDigest.next();
    const bool unchanged = stored && !m_archiveDigest.isNull(0) && m_archiveDigest.integer(0) == digest;
    m_archiveDigest.reset();
    if (unchanged)
        return;
    if (stored) {
        for (int i = 0; i < 8; ++i)
            bind(m_archiveChanged, i + 1, v[columns[i]]);
        m_archiveChanged.bindInteger(9, digest);
        run(m_archiveChanged);
        return;
    }
    for (int i = 0; i < 8; ++i)
        bind(m_archiveNew, i + 1, v[columns[i]]);
    m_archiveNew.bindInteger(9, m_now);
    m_archiveNew.bindInteger(10, digest);
    if (!run(m_archiveNew))
        return;
    // a project that comes twice in the response was stored by its first
    // coming: only a new row is indexed here
    if (sqlite3_changes(m_handle) > 0) {
        bind(m_archiveIndex, 1, v[ProjectRecord::Id]);
        // the texts stay alive until the statement has run: it reads them in place
        const QString title = RuleMatcher::folded(v[ProjectRecord::Title].text);
        const QString description = RuleMatcher::folded(v[ProjectRecord::Text].text);
        bindIndexed(2, v[ProjectRecord::Title], title);
        bindIndexed(3, v[ProjectRecord::Text], description);
        run(m_archiveIndex);
    }
}

void ResponseWriter::bindIndexed(int index, const RowValue &value, const QString &folded)
{
    if (value.kind == RowValue::Text)
        m_archiveIndex.bindText(index, folded);
    else
        bind(m_archiveIndex, index, value);
}

void ResponseWriter::pruneArchive()
{
    SqliteStatement old;
    old.prepare(m_handle, "delete from ProjectArchive where first_seen < ?");
    old.bindInteger(1, m_now - archiveSeconds);
    if (!run(old))
        return;
    SqliteStatement cutoff;
    cutoff.prepare(m_handle, "select first_seen, id from ProjectArchive order by first_seen desc, id desc limit 1 offset "
                                 + QByteArray::number(archiveLimit));
    if (!cutoff.next())
        return;
    const qint64 seen = cutoff.integer(0);
    const qint64 id = cutoff.integer(1);
    cutoff.reset();
    SqliteStatement surplus;
    surplus.prepare(m_handle, "delete from ProjectArchive where first_seen < ? or (first_seen = ? and id <= ?)");
    surplus.bindInteger(1, seen);
    surplus.bindInteger(2, seen);
    surplus.bindInteger(3, id);
    run(surplus);
}

void ResponseWriter::writeFolders(const ResponseBatch &batch)
{
    // the server's folders are replaced; the fixed ones (ids 0 and below) stay
    if (!execute("Delete from MessageFolder where id > 0", "void GigCoreXmlParce::readMessageFolder() query error "))
        return;
    // a folder listed twice keeps its first row
    SqliteStatement &folder = prepared(m_insertFolder,
        "insert into MessageFolder(id,name,sort_id) values (?,?,?) on conflict do nothing");
    for (const FolderRecord &record : batch.folders) {
        if (m_failed)
            return;
        folder.bindInteger(1, record.id);
        bind(folder, 2, record.name);
        folder.bindInteger(3, 10000);   // server folders sort after the fixed ones
        run(folder);
    }
}

void ResponseWriter::writeContacts(const ResponseBatch &batch)
{
    if (!m_contactsEmptied) {
        m_contactsEmptied = true;
        // contacts and memberships are read afresh from the response that carries them
        if (!execute("Delete from Contacts") || !execute("Delete from ConOnFolder"))
            return;
        // each contact's membership is looked up by folder and contact
        execute("CREATE INDEX IF NOT EXISTS \"ConOnFolderMember\" ON \"ConOnFolder\" (\"id_folder\", \"id_cont\")");
    }

    const int folder = batch.number;
    SqliteStatement &select = prepared(m_selectMembership,
        "select id,i_last_read,his_last_post from ConOnFolder where id_folder = ?  and id_cont = ?");
    SqliteStatement &insertMembership = prepared(m_insertMembership,
        "insert into ConOnFolder(id_folder,id_cont,i_last_read,his_last_post,order_by) values (?,?,?,?,?)");
    SqliteStatement &contact = prepared(m_insertContact,
        "insert or replace into Contacts(id,login,uname,usurname,photo,link,date,is_pro,is_pro_test,role,is_team) "
        "values (?,?,?,?,?,?,?,?,?,?,?)");

    QByteArray ids;
    for (const ContactRecord &record : batch.contacts) {
        if (m_failed)
            return;
        const qint64 id = record.values[ContactRecord::Id].integer;
        if (!ids.isEmpty())
            ids += ", ";
        ids += QByteArray::number(id);

        select.bindInteger(1, folder);
        select.bindInteger(2, id);
        if (!select.next()) {
            select.reset();
            insertMembership.bindInteger(1, folder);
            insertMembership.bindInteger(2, id);
            bind(insertMembership, 3, record.lastRead);
            bind(insertMembership, 4, record.hisLastPost);
            insertMembership.bindInteger(5, record.orderBy);
            run(insertMembership);
        } else {
            // the contact came before in this folder: its state moves only forward
            const qint64 storedLastRead = select.integer(1);
            const QString storedHisLastPost = select.text(2);
            select.reset();
            const QString hisLastPost = record.hisLastPost.isNull() ? QString()
                                                                    : QString::number(record.hisLastPost.integer);
            const bool changed = storedLastRead < record.lastRead.text.toLongLong()
                || storedHisLastPost != hisLastPost;
            SqliteStatement &update = changed
                ? prepared(m_updateMembership, "update ConOnFolder set i_last_read = ?, his_last_post = ?,  order_by =  ?"
                                               "  where id_folder = ?  and id_cont = ?")
                : prepared(m_updateOrder, "update ConOnFolder set  order_by =  ?  where id_folder = ?  and id_cont = ?");
            int index = 1;
            if (changed) {
                bind(update, index++, record.lastRead);
                bind(update, index++, record.hisLastPost);
            }
            update.bindInteger(index++, record.orderBy);
            update.bindInteger(index++, folder);
            update.bindInteger(index++, id);
            run(update);
        }

        // one row per contact, whatever the number of folders it is in
        for (int column = 0; column < ContactRecord::ColumnCount; ++column)
            bind(contact, column + 1, record.values[column]);
        run(contact);
    }
    if (m_failed)
        return;

    // memberships of contacts this folder no longer lists go
    execute("delete from ConOnFolder where id_cont not in (" + ids + ") and id_folder = " + QByteArray::number(folder));
}

void ResponseWriter::writeMessages(const ResponseBatch &batch)
{
    // a stored message keeps its row and its read mark
    SqliteStatement &message = prepared(m_insertMessage,
        "insert into Messages(cont_id,id,msg_text,statusRead) values (?,?,?,?) on conflict do nothing");
    for (const MessageRecord &record : batch.messages) {
        if (m_failed)
            return;
        bind(message, 1, record.contactId);
        bind(message, 2, record.id);
        bind(message, 3, record.text);
        message.bindInteger(4, 0);
        run(message);
    }
}

void ResponseWriter::writeReference(const ResponseBatch &batch)
{
    const ReferenceTable *table = batch.table;
    std::unique_ptr<SqliteStatement> &row = m_insertReference[table];
    if (!row) {
        QByteArray sql = QByteArrayLiteral("insert or replace into ") + table->table + '(';
        for (int i = 0; i < table->columnCount; ++i)
            sql += QByteArray(i ? "," : "") + table->columns[i];
        sql += ") values (";
        for (int i = 0; i < table->columnCount; ++i)
            sql += i ? ",?" : "?";
        sql += ')';
        row = std::make_unique<SqliteStatement>();
        if (!row->prepare(m_handle, sql))
            failed(sql, row->errorText());
    }
    // a row with the id of a stored one replaces it
    for (const ReferenceRecord &record : batch.rows) {
        if (m_failed)
            return;
        for (int i = 0; i < table->columnCount; ++i)
            bind(*row, i + 1, record.values[i]);
        run(*row);
    }
}

void ResponseWriter::writeSettings(const SettingWrites &settings)
{
    if (settings.isEmpty())
        return;
    SqliteStatement &write = prepared(m_writeSetting, "insert or replace into MainSettings(name, val) values (?, ?)");
    for (const auto &setting : settings) {
        write.bindText(1, setting.first);
        write.bindText(2, setting.second);
        if (!run(write))
            return;
    }
}

void ResponseWriter::keepRecentReadStates()
{
    // read marks of listed projects stay, and those of the newest others, so
    // a project that reappears after a filter change is not announced again
    SqliteStatement cutoff;
    cutoff.prepare(m_handle, "select id_prj from ReadProjects order by id_prj desc limit 1 offset "
                                 + QByteArray::number(keptReadStates - 1));
    if (!cutoff.next())
        return;
    const qint64 oldestKept = cutoff.integer(0);
    cutoff.reset();

    // the listed projects are those just written: looked up here rather than
    // by reading the whole Projects table back
    SqliteStatement older;
    older.prepare(m_handle, "select id_prj from ReadProjects where id_prj < ?");
    older.bindInteger(1, oldestKept);
    QList<qint64> dropped;
    while (older.next()) {
        const qint64 id = older.integer(0);
        if (!m_listedProjects.contains(id))
            dropped << id;
    }
    older.reset();
    SqliteStatement remove;
    remove.prepare(m_handle, "delete from ReadProjects where id_prj = ?");
    for (qint64 id : qAsConst(dropped)) {
        remove.bindInteger(1, id);
        if (!run(remove))
            break;
    }
}

void ResponseWriter::limitLog()
{
    const char *file = sqlite3_db_filename(m_handle, "main");
    if (!file || !*file)
        return;
    if (QFileInfo(QString::fromUtf8(file) + QStringLiteral("-wal")).size() <= logLimit)
        return;
    // readers still on the old snapshot make this a no-op; the next large response tries again
    sqlite3_wal_checkpoint_v2(m_handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool ResponseWriter::execute(const QByteArray &sql, const char *diagnostic)
{
    char *message = nullptr;
    if (sqlite3_exec(m_handle, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    const QString reason = QString::fromUtf8(message ? message : "");
    qDebug().noquote() << diagnostic << quoted(sql) << reason;
    sqlite3_free(message);
    failed(sql, reason);
    return false;
}

bool ResponseWriter::run(SqliteStatement &statement)
{
    if (statement.run())
        return true;
    const QString reason = statement.isPrepared() ? statement.errorText() : QStringLiteral("statement not prepared");
    qDebug().noquote() << "query error " << quoted(statement.sql()) << reason;
    failed(statement.sql(), reason);
    return false;
}

void ResponseWriter::failed(const QByteArray &sql, const QString &reason)
{
    if (m_failed)
        return;
    m_failed = true;
    m_failure = QStringLiteral("database error ") + reason + QLatin1Char(' ') + quoted(sql);
}

SqliteStatement &ResponseWriter::prepared(SqliteStatement &statement, const char *sql)
{
    if (!statement.isPrepared() && !statement.prepare(m_handle, sql)) {
        qDebug().noquote() << "query error " << quoted(sql) << statement.errorText();
        // a table without a column we write: the response cannot be kept
        failed(sql, statement.errorText());
    }
    return statement;
}

void ResponseWriter::bind(SqliteStatement &statement, int index, const RowValue &value)
{
    switch (value.kind) {
    case RowValue::Null: statement.bindNull(index); break;
    case RowValue::Integer: statement.bindInteger(index, value.integer); break;
    case RowValue::Text: statement.bindText(index, value.text); break;
    }
}
