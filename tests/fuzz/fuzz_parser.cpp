// libFuzzer target: arbitrary bytes as a server reply, through the response
// parser (and with it the entity decoder) into a temporary database that holds
// a few rows in every table. Stops on any crash or sanitizer report and when
//   - a transaction is left open after the parse,
//   - a failed response changed any table (or the schema),
//   - the entity decoder gives another text than the first decoder.

#include "createdatabase.h"
#include "databaseconnection.h"
#include "entitydecoder.h"
#include "gigcorexmlparce.h"
#include "referencedecoder.h"
#include "setting.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QTemporaryDir *home = nullptr;
QString seedDump;
quint64 seedFingerprint = 0;

sqlite3 *handle(const QSqlDatabase &db)
{
    return *static_cast<sqlite3 *const *>(db.driver()->handle().data());
}

void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz-parser: %s\n%s\n", what, qPrintable(detail));
    std::abort();
}

void exec(const QString &sql)
{
    QSqlQuery query;
    if (!query.exec(sql))
        fail("seeding failed", sql);
}

// every table and index with all its rows, as text
QString dump()
{
    QStringList lines;
    QSqlQuery tables(QStringLiteral("select type, name, sql from main.sqlite_master order by type, name"));
    QStringList names;
    while (tables.next()) {
        lines << tables.value(0).toString() + QLatin1Char(' ') + tables.value(1).toString() + QLatin1Char(' ')
                + tables.value(2).toString();
        if (tables.value(0).toString() == QLatin1String("table"))
            names << tables.value(1).toString();
    }
    for (const QString &name : names) {
        // a table without rowid (the full-text index's own) is kept in key order
        QSqlQuery rows;
        if (!rows.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(name)))
            rows.exec(QStringLiteral("select * from \"%1\"").arg(name));
        while (rows.next()) {
            QString line = name;
            for (int i = 0; i < rows.record().count(); ++i)
                line += QLatin1Char('|') + rows.value(i).toString();
            lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// A hash of every row of every table and of the schema, through statements
// prepared once: computed after most failed responses, so it must be cheap.
std::vector<sqlite3_stmt *> fingerprintStatements;

quint64 fingerprint(sqlite3 *connection)
{
    if (fingerprintStatements.empty()) {
        QStringList statements = {QStringLiteral("select type, name, sql from main.sqlite_master order by name")};
        QSqlQuery tables(QStringLiteral("select name from main.sqlite_master where type = 'table' order by name"));
        while (tables.next())
            statements << QStringLiteral("select * from main.\"%1\" order by rowid").arg(tables.value(0).toString());
        for (const QString &sql : statements) {
            sqlite3_stmt *statement = nullptr;
            // a table without rowid (the full-text index's own) is kept in key order
            if (sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK
                && sql.endsWith(QLatin1String(" order by rowid"))) {
                const QString unordered = sql.chopped(int(qstrlen(" order by rowid")));
                sqlite3_prepare_v2(connection, unordered.toUtf8().constData(), -1, &statement, nullptr);
            }
            if (!statement)
                fail("cannot prepare", sql);
            fingerprintStatements.push_back(statement);
        }
    }
    quint64 hash = 14695981039346656037ull;
    auto add = [&hash](const unsigned char *bytes, int size) {
        for (int i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        hash = (hash ^ 0xff) * 1099511628211ull;
    };
    for (sqlite3_stmt *statement : fingerprintStatements) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const int type = sqlite3_column_type(statement, column);
                add(reinterpret_cast<const unsigned char *>(&type), sizeof type);
                const unsigned char *text = sqlite3_column_text(statement, column);
                add(text, sqlite3_column_bytes(statement, column));
            }
        }
        sqlite3_reset(statement);
    }
    return hash;
}

// a few rows in every table the parser writes or empties
const char seedRows[] =
    "BEGIN;"
    "delete from Projects; delete from ReadProjects; delete from Attach; delete from MessageFolder;"
    "delete from Contacts; delete from ConOnFolder; delete from Messages; delete from City; delete from Country;"
    "delete from Professions; delete from ProfGroup; delete from sqlite_sequence;"
    // the index the parser adds, there from the start, so that every
    // response meets the same schema
    "CREATE INDEX IF NOT EXISTS \"AttachProject\" ON \"Attach\" (\"project_id\");"
    "insert into MessageFolder values (0,'All',0),(-7,'Not read',1),(-1,'Favorites',2),(-2,'Ignore',3),"
    "(-6,'Paid distribution',4),(12,'Clients',0);"
    "insert into Projects (ID,Title,Summ,Text,Date,Type,section_type,Link) values "
    "(1001,'Logo \"Bell\"',500,'text','12.12.2024 08:53',1,1,'http://x/projects/?pid=1001'),"
    "(1001,'Logo \"Bell\"',500,'text','12.12.2024 08:53',1,5,'http://x/projects/?pid=1001'),"
    "(1002,'Site',0,'',NULL,2,2,'http://x/projects/?pid=1002');"
    "insert into ReadProjects values (1001,1,1),(1002,0,0);"
    "insert into Attach (project_id,size,link) values (1001,2048,'http://x/f/tz.doc');"
    "insert into Contacts (id,login,uname,usurname,photo,link,date,is_pro,is_pro_test,role,is_team) values "
    "(7,'petrov','Petr','Petrov','photo_7.png','http://x/c/7','12.12.2024 08:53',1,0,1,0);"
    "insert into ConOnFolder values (1,0,7,1733990000,1733990100,1),(2,12,7,1733990000,1733990100,1);"
    "insert into Messages (id,cont_id,msg_text,statusRead) values (31,7,'Hello',0);"
    "insert into Country values (1,'Russia'),(2,'Ukraine');"
    "insert into City values (1,'Moscow',1),(2,'Kiev',2);"
    "insert into ProfGroup values (1,'Design',1);"
    "insert into Professions values (1,1,'Logos',1);"
    "delete from MainSettings; insert into MainSettings select name, val from temp.SeedSettings;"
    "COMMIT;";

void seed(sqlite3 *connection)
{
    char *message = nullptr;
    if (sqlite3_exec(connection, seedRows, nullptr, nullptr, &message) != SQLITE_OK)
        fail("seeding failed", QString::fromUtf8(message));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.4"));
    home = new QTemporaryDir;
    qputenv("HOME", home->path().toLocal8Bit());
    qputenv("GIGBELL_SITE", "127.0.0.1:8080");
    // the parser's diagnostic lines would drown libFuzzer's own
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    Setting::instance();
    // in memory: the parser sees a database like any other, and a run costs
    // no file system work
    if (!openDefaultDatabase(QStringLiteral(":memory:")))
        fail("cannot open the database");
    createDatabase();
    Setting::instance()->loadSettings();
    // the settings of a new database, restored with the rows
    exec(QStringLiteral("create temp table SeedSettings as select name, val from MainSettings"));
    seed(handle(QSqlDatabase::database()));
    // leave nothing behind for the leak check at exit
    std::atexit([] {
        for (sqlite3_stmt *statement : fingerprintStatements)
            sqlite3_finalize(statement);
        fingerprintStatements.clear();
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        delete home;
        home = nullptr;
    });
    seedDump = dump();
    seedFingerprint = fingerprint(handle(QSqlDatabase::database()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    QSqlDatabase db = QSqlDatabase::database();
    sqlite3 *connection = handle(db);
    const int changesBefore = sqlite3_total_changes(connection);

    bool failed = false;
    {
        GigCoreXmlParce parser(body, db);
        parser.parse();
        failed = parser.error();
    }

    if (!sqlite3_get_autocommit(connection))
        fail("a transaction was left open");
    const bool wrote = sqlite3_total_changes(connection) != changesBefore;
    if (failed) {
        // nothing was written at all, or everything was rolled back
        if (wrote && fingerprint(connection) != seedFingerprint) {
            const QStringList before = seedDump.split(QLatin1Char('\n'));
            const QStringList now = dump().split(QLatin1Char('\n'));
            QStringList changed;
            for (const QString &line : now)
                if (!before.contains(line))
                    changed << QLatin1String("+ ") + line;
            for (const QString &line : before)
                if (!now.contains(line))
                    changed << QLatin1String("- ") + line;
            fail("a failed response changed the database", changed.join(QLatin1Char('\n')));
        }
    } else if (wrote) {
        seed(connection);   // back to the rows every run starts from
    }

    // the same bytes as a server text, against the first decoder
    if (size <= 1024) {
        const QString text = QString::fromUtf8(body);
        const QString decoded = decodeEntities(text);
        if (decoded != referenceDecode(text))
            fail("the entity decoder differs from the first decoder", text);
    }
    return 0;
}
