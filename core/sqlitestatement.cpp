/*
 * Gets at the raw SQLite connection under a Qt SQLite connection and drives prepared statements on
 * it. SqliteStatement prepares one statement, binds values by 1-based index, and runs it either to
 * the end with run() or row by row with next() and the column readers.
 */
#include "sqlitestatement.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver's handle is a QVariant that holds a sqlite3 pointer. Any other type name, as from
    // another driver, gives null.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

bool SqliteStatement::prepare(sqlite3 *db, const QByteArray &sql)
{
    // Preparing again finalizes the old statement first. The handle is kept even when it is null,
    // so that errorText() reports no database.
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_db = db;
    m_sql = sql;
    if (!db)
        return false;
    return sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_statement, nullptr) == SQLITE_OK;
}

void SqliteStatement::bindText(int index, const QString &text)
{
    // a null text is stored as NULL, as Qt's driver does; the text outlives
    // the step, so SQLite need not copy it
    if (text.isNull())
        sqlite3_bind_null(m_statement, index);
    else
        sqlite3_bind_text16(m_statement, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_STATIC);
}

void SqliteStatement::bindInteger(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
}

bool SqliteStatement::run()
{
    if (!m_statement)
        return false;
    int result;
    do {
        result = sqlite3_step(m_statement);
    } while (result == SQLITE_ROW);
    // Resetting keeps the bindings, so only the columns that change need binding again for the
    // next row.
    sqlite3_reset(m_statement);
    return result == SQLITE_DONE;
}

bool SqliteStatement::next()
{
    // There is no reset here, even after the last row, so call reset() before binding new values.
    return m_statement && sqlite3_step(m_statement) == SQLITE_ROW;
}

void SqliteStatement::reset()
{
    if (m_statement)
        sqlite3_reset(m_statement);
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its length, as SQLite requires. For example, 10 bytes give 5
    // UTF-16 units, and a NULL column gives a null QString.
    const void *data = sqlite3_column_text16(m_statement, column);
    const int bytes = sqlite3_column_bytes16(m_statement, column);
    return data ? QString(static_cast<const QChar *>(data), bytes / int(sizeof(QChar))) : QString();
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString SqliteStatement::errorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no database");
}
