#ifndef SQLITESTATEMENT_H
#define SQLITESTATEMENT_H

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite handle under a connection of Qt's SQLite driver, or null when
// the connection is not one. Both use the same system library, so statements
// of our own run on the connection and inside its transactions.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// One prepared statement on a raw SQLite handle, reused for every row:
// binding goes straight to SQLite without building variant lists.
class SqliteStatement
{
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool prepare(sqlite3 *db, const QByteArray &sql);
    bool isPrepared() const { return m_statement != nullptr; }
    QByteArray sql() const { return m_sql; }

    // 1-based, as in SQLite. The text must live until run() or next() returns;
    // a null text binds NULL.
    void bindText(int index, const QString &text);
    void bindInteger(int index, qint64 value);
    void bindNull(int index);

    // Executes to the end and makes the statement ready for the next row;
    // true when it completed.
    bool run();
    // Steps a select: true while there is a row. reset() ends it early.
    bool next();
    void reset();

    qint64 integer(int column) const;
    QString text(int column) const;
    bool isNull(int column) const;

    QString errorText() const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QByteArray m_sql;
};

#endif // SQLITESTATEMENT_H
