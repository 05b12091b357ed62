#include "upgradedatabase.h"

#include <QDebug>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace {

// what a changed project's index entry becomes: the old words out, the new
// ones in ("ё" read as "е")
const QString reindexChangedProject = QStringLiteral(
    "INSERT INTO ProjectArchiveText(ProjectArchiveText, rowid, title, description) VALUES ('delete', old.id, "
    "replace(replace(old.title, 'ё', 'е'), 'Ё', 'Е'), "
    "replace(replace(old.description, 'ё', 'е'), 'Ё', 'Е')); "
    "INSERT INTO ProjectArchiveText(rowid, title, description) VALUES (new.id, "
    "replace(replace(new.title, 'ё', 'е'), 'Ё', 'Е'), "
    "replace(replace(new.description, 'ё', 'е'), 'Ё', 'Е')); END");

// one list of statements per version step: step i brings version i to i + 1
const QList<QStringList> &steps()
{
    static const QList<QStringList> list = {
        // 0 -> 1: which private messages a pop-up has announced, so that one
        // is announced once (a project keeps that mark in ReadProjects)
        {QStringLiteral("CREATE TABLE IF NOT EXISTS \"AnnouncedMessages\" (\"id_msg\" INTEGER PRIMARY KEY NOT NULL)")},
        // 1 -> 2: the alert rules in the user's order, and their option
        {QStringLiteral("CREATE TABLE IF NOT EXISTS \"AlertRules\" (\"id\" INTEGER PRIMARY KEY NOT NULL, "
                        "\"position\" INTEGER NOT NULL, \"kind\" INTEGER NOT NULL, \"text\" TEXT NOT NULL, "
                        "\"exclude\" INTEGER NOT NULL DEFAULT 0, \"sound\" TEXT, \"colour\" INTEGER NOT NULL DEFAULT 0)"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS \"AlertOptions\" (\"name\" TEXT PRIMARY KEY NOT NULL, \"val\" TEXT)")},
        // 2 -> 3: every project seen, with a full-text index over its title
        // and description; "ё" is indexed as "е", as the alert rules read it
        {QStringLiteral("CREATE TABLE IF NOT EXISTS \"ProjectArchive\" (\"id\" INTEGER PRIMARY KEY NOT NULL, "
                        "\"section_type\" INTEGER, \"title\" TEXT, \"description\" TEXT, \"price\" INTEGER, "
                        "\"currency_id\" INTEGER, \"date\" TEXT, \"link\" TEXT, \"first_seen\" INTEGER NOT NULL)"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS \"ProjectArchiveSeen\" ON \"ProjectArchive\" (\"first_seen\", \"id\")"),
         QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS \"ProjectArchiveText\" USING fts5(title, description, "
                        "content='', tokenize='unicode61 remove_diacritics 2')"),
         QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"ProjectArchiveAdded\" AFTER INSERT ON \"ProjectArchive\" BEGIN "
                        "INSERT INTO ProjectArchiveText(rowid, title, description) VALUES (new.id, "
                        "replace(replace(new.title, 'ё', 'е'), 'Ё', 'Е'), "
                        "replace(replace(new.description, 'ё', 'е'), 'Ё', 'Е')); END"),
         QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"ProjectArchiveRemoved\" AFTER DELETE ON \"ProjectArchive\" BEGIN "
                        "INSERT INTO ProjectArchiveText(ProjectArchiveText, rowid, title, description) VALUES ('delete', old.id, "
                        "replace(replace(old.title, 'ё', 'е'), 'Ё', 'Е'), "
                        "replace(replace(old.description, 'ё', 'е'), 'Ё', 'Е')); END"),
         QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"ProjectArchiveChanged\" AFTER UPDATE OF title, description "
                        "ON \"ProjectArchive\" BEGIN ") + reindexChangedProject},
        // 3 -> 4: the response writer indexes a new project itself (a
        // trigger wrote each one out of the index's memory on its own, several
        // times slower for a large response), and keeps a fingerprint of what
        // it wrote, so that an unchanged project costs one comparison; the
        // index is redone only when the texts change
        {QStringLiteral("DROP TRIGGER IF EXISTS \"ProjectArchiveAdded\""),
         QStringLiteral("ALTER TABLE \"ProjectArchive\" ADD COLUMN \"digest\" INTEGER"),
         QStringLiteral("DROP TRIGGER IF EXISTS \"ProjectArchiveChanged\""),
         QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"ProjectArchiveChanged\" AFTER UPDATE OF title, description "
                        "ON \"ProjectArchive\" WHEN old.title IS NOT new.title OR old.description IS NOT new.description "
                        "BEGIN ") + reindexChangedProject},
    };
    return list;
}

bool hasProgramTables(QSqlDatabase &db)
{
    const QStringList tables = db.tables();
    return tables.contains(QLatin1String("MainSettings")) && tables.contains(QLatin1String("Messages"));
}

// "ALTER TABLE t ADD COLUMN c" has no "IF NOT EXISTS": a file that holds
// the column already (written by a later version, then given an older
// user_version) keeps it as it is
bool addsExistingColumn(QSqlDatabase &db, const QString &statement)
{
    static const QRegularExpression addColumn(QStringLiteral("^ALTER TABLE \"(\\w+)\" ADD COLUMN \"(\\w+)\""));
    const QRegularExpressionMatch match = addColumn.match(statement);
    if (!match.hasMatch())
        return false;
    QSqlQuery columns(db);
    if (!columns.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(match.captured(1))))
        return false;
    while (columns.next()) {
        if (columns.value(1).toString() == match.captured(2))
            return true;
    }
    return false;
}

int fileVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// the steps that make the project archive: 2 -> 3 and 3 -> 4
constexpr int firstArchiveStep = 2;
constexpr int lastArchiveStep = 3;

} // namespace

int currentDatabaseVersion()
{
    return int(steps().size());
}

namespace {

// the statements in one transaction: all of them or none
bool runTogether(QSqlDatabase &db, const QStringList &statements)
{
    if (!db.transaction()) {
        qDebug() << "database: no transaction" << db.lastError();
        return false;
    }
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (addsExistingColumn(db, statement))
            continue;
        if (!query.exec(statement)) {
            qDebug().noquote() << "database: error query" << statement << query.lastError();
            query.clear();
            db.rollback();
            return false;
        }
    }
    query.clear();
    if (!db.commit()) {
        qDebug() << "database: commit" << db.lastError();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

bool upgradeDatabase(QSqlDatabase db)
{
    if (!db.isOpen() || !hasProgramTables(db))
        return true;  // nothing of ours to bring up to date
    const int version = fileVersion(db);
    if (version < 0) {
        qDebug() << "bool upgradeDatabase() cannot read the version" << db.lastError();
        return false;
    }
    if (version >= currentDatabaseVersion())
        return true;  // up to date, or written by a newer version that knows better

    QStringList statements;
    for (int step = version; step < currentDatabaseVersion(); ++step)
        statements << steps().at(step);
    // the pragma takes no bound value; the number is ours
    statements << QStringLiteral("PRAGMA user_version = %1").arg(currentDatabaseVersion());
    return runTogether(db, statements);
}

bool recreateArchiveTables(QSqlDatabase db)
{
    // a table too damaged to be dropped (SQLite reads its pages to free
    // them) is taken out of the schema instead: its pages stay in the file,
    // unused, and nothing else is touched
    const bool dropped = runTogether(db, {QStringLiteral("DROP TABLE IF EXISTS \"ProjectArchiveText\""),
                                          QStringLiteral("DROP TABLE IF EXISTS \"ProjectArchive\"")});
    if (!dropped) {
        QSqlQuery version(db);
        const int schemaVersion = version.exec(QStringLiteral("PRAGMA schema_version")) && version.next()
            ? version.value(0).toInt() : 0;
        version.clear();
        const bool forgotten = runTogether(db,
            {QStringLiteral("PRAGMA writable_schema = ON"),
             QStringLiteral("DELETE FROM sqlite_master WHERE name LIKE 'ProjectArchive%' "
                            "OR tbl_name LIKE 'ProjectArchive%'"),
             // other connections read the schema anew
             QStringLiteral("PRAGMA schema_version = %1").arg(schemaVersion + 1),
             QStringLiteral("PRAGMA writable_schema = OFF")});
        if (!forgotten)
            return false;
        // this connection too
        QSqlQuery(QStringLiteral("PRAGMA writable_schema = RESET"), db);
    }
    QStringList statements;
    for (int step = firstArchiveStep; step <= lastArchiveStep; ++step)
        statements << steps().at(step);
    return runTogether(db, statements);
}
