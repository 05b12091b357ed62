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
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *home = nullptr;
QString seedDump;
QList<QPair<QString, QString>> seedSettings;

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
    QSqlQuery tables(QStringLiteral("select type, name, sql from sqlite_master order by type, name"));
    QStringList names;
    while (tables.next()) {
        lines << tables.value(0).toString() + QLatin1Char(' ') + tables.value(1).toString() + QLatin1Char(' ')
                + tables.value(2).toString();
        if (tables.value(0).toString() == QLatin1String("table"))
            names << tables.value(1).toString();
    }
    for (const QString &name : names) {
        QSqlQuery rows(QStringLiteral("select * from \"%1\" order by rowid").arg(name));
        while (rows.next()) {
            QString line = name;
            for (int i = 0; i < rows.record().count(); ++i)
                line += QLatin1Char('|') + rows.value(i).toString();
            lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// a few rows in every table the parser writes or empties
void seed()
{
    exec(QStringLiteral("BEGIN"));
    for (const char *table : {"Projects", "ReadProjects", "Attach", "MessageFolder", "Contacts", "ConOnFolder",
                              "Messages", "City", "Country", "Professions", "ProfGroup"})
        exec(QStringLiteral("delete from ") + QLatin1String(table));
    // the index the parser adds, there from the start, so every response
    // sees the same schema
    exec(QStringLiteral("CREATE INDEX IF NOT EXISTS \"AttachProject\" ON \"Attach\" (\"project_id\")"));
    exec(QStringLiteral("delete from MainSettings"));
    QSqlQuery setting;
    setting.prepare(QStringLiteral("insert into MainSettings values (?, ?)"));
    for (const auto &row : qAsConst(seedSettings)) {
        setting.bindValue(0, row.first);
        setting.bindValue(1, row.second);
        if (!setting.exec())
            fail("seeding failed", row.first);
    }
    exec(QStringLiteral("insert into MessageFolder values (0,'All',0),(-7,'Not read',1),(-1,'Favorites',2),"
                        "(-2,'Ignore',3),(-6,'Paid distribution',4),(12,'Clients',0)"));
    exec(QStringLiteral("insert into Projects (ID,Title,Summ,Text,Date,Type,section_type,Link) values "
                        "(1001,'Logo \"Bell\"',500,'text','12.12.2024 08:53',1,1,'http://x/projects/?pid=1001'),"
                        "(1001,'Logo \"Bell\"',500,'text','12.12.2024 08:53',1,5,'http://x/projects/?pid=1001'),"
                        "(1002,'Site',0,'',NULL,2,2,'http://x/projects/?pid=1002')"));
    exec(QStringLiteral("insert into ReadProjects values (1001,1,1),(1002,0,0)"));
    exec(QStringLiteral("insert into Attach (project_id,size,link) values (1001,2048,'http://x/f/tz.doc')"));
    exec(QStringLiteral("insert into Contacts (id,login,uname,usurname,photo,link,date,is_pro,is_pro_test,role,"
                        "is_team) values (7,'petrov','Petr','Petrov','photo_7.png','http://x/c/7',"
                        "'12.12.2024 08:53',1,0,1,0)"));
    exec(QStringLiteral("insert into ConOnFolder values (1,0,7,1733990000,1733990100,1),(2,12,7,1733990000,"
                        "1733990100,1)"));
    exec(QStringLiteral("insert into Messages (id,cont_id,msg_text,statusRead) values (31,7,'Hello',0)"));
    exec(QStringLiteral("insert into Country values (1,'Russia'),(2,'Ukraine')"));
    exec(QStringLiteral("insert into City values (1,'Moscow',1),(2,'Kiev',2)"));
    exec(QStringLiteral("insert into ProfGroup values (1,'Design',1)"));
    exec(QStringLiteral("insert into Professions values (1,1,'Logos',1)"));
    exec(QStringLiteral("COMMIT"));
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
    if (!openDefaultDatabase(home->path() + QLatin1String("/Gigbell/setting")))
        fail("cannot open the database");
    createDatabase();
    exec(QStringLiteral("PRAGMA synchronous=OFF"));
    Setting::instance()->loadSettings();
    QSqlQuery settings(QStringLiteral("select name, val from MainSettings"));
    while (settings.next())
        seedSettings << qMakePair(settings.value(0).toString(), settings.value(1).toString());
    seed();
    seedDump = dump();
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
        if (wrote) {
            const QString after = dump();
            if (after != seedDump)
                fail("a failed response changed the database", after);
        }
    } else if (wrote) {
        seed();   // back to the rows every run starts from
    }

    // the same bytes as a server text, against the first decoder
    if (size <= 4096) {
        const QString text = QString::fromUtf8(body);
        const QString decoded = decodeEntities(text);
        if (decoded != referenceDecode(text))
            fail("the entity decoder differs from the first decoder", text);
    }
    return 0;
}
