// Parse-and-apply of one projects response against two floors of the same
// work: a bare XML scan of the body plus inserting the same rows with one
// prepared statement per table, reused, in one transaction, once through
// QtSql and once through the raw SQLite API. Each is timed into a new
// database and, as in steady use, into one that holds the same rows already.
// Times are the CPU time of the thread, so that other work on the machine
// does not blur the ratios; waits for the disk are the same for all three.

#include "benchfigures.h"
#include "cputimer.h"
#include "createdatabase.h"
#include "databaseconnection.h"
#include "gigcorexmlparce.h"
#include "responserecords.h"
#include "sqlitestatement.h"
#include "textcodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QByteArray projectsBody(int count)
{
    const QStringList titles = {
        QStringLiteral("Разработать логотип &quot;Колокольчик&quot; &ndash; срочно"),
        QStringLiteral("Вёрстка лендинга для салона красоты"),
        QStringLiteral("Перевод технической документации &amp; инструкций"),
        QStringLiteral("Мобильное приложение &quot;Доставка еды&quot; (iOS + Android)"),
    };
    const QString descr = QStringLiteral("Нужен опытный исполнитель. Сроки сжатые, оплата поэтапная. "
                                         "Подробности &ndash; в личных сообщениях. Работа через &quot;Безопасную сделку&quot;.");
    // The titles already hold entity names such as &quot;, and escaped() runs over them again, so
    // the body carries &amp;quot; and the parser reads back &quot; as written.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><server client-v=\"3.0.4\"><call-r>");
    const int sections[] = {1, 2, 4, 5};
    int id = 100000;
    for (int s = 0; s < 4; ++s) {
        xml += QStringLiteral("<getProjects u=\"%1\"><v-r>").arg(sections[s]);
        // Rows are shared out over the four sections, and the first count % 4 sections take one
        // extra. For count 10 that is 3, 3, 2, 2.
        const int inSection = count / 4 + (s < count % 4 ? 1 : 0);
        // id is not reset per section, so ids run on from 100000 across all four sections and no
        // two rows share one.
        for (int i = 0; i < inSection; ++i, ++id) {
            auto v = [&xml](const char *key, const QString &value) {
                xml += QLatin1String("<v k=\"") + QLatin1String(key) + QLatin1String("\">") + escaped(value)
                    + QLatin1String("</v>");
            };
            xml += QLatin1String("<v>");
            v("id", QString::number(id));
            v("name", titles.at(id % titles.size()));
            v("descr", descr);
            v("cost", QString::number((id % 50) * 500));
            v("currency", QString::number(id % 4));
            v("post_date", QString::number(1733990000 + id));
            v("kind", QStringLiteral("1"));
            v("pro_only", QString::number(id % 5 == 0));
            v("offers_count", QString::number(id % 37));
            v("category", QString::number(1 + id % 12));
            v("subcategory", QString::number(1 + id % 60));
            // Every third id (id % 3 == 0) gets an empty country and city, so the body also has
            // rows with empty values.
            v("country", id % 3 ? QString::number(1 + id % 25) : QString());
            v("city", id % 3 ? QString::number(1 + id % 100) : QString());
            v("logo", QStringLiteral("http://127.0.0.1/images/logo_%1.png").arg(id % 23));
            v("priceby", QStringLiteral("2"));
            v("prefer_grt", QString::number(id % 3 == 0));
            v("is_pro", QStringLiteral("0"));
            // Only every fourth id carries a nested attach block, which gives the Attach table
            // about a quarter as many rows as Projects.
            if (id % 4 == 0) {
                xml += QLatin1String("<v k=\"attach\"><v>");
                v("size", QString::number(1024 * (id % 900)));
                v("link", QStringLiteral("http://127.0.0.1/users/files/%1/tz.doc").arg(id));
                xml += QLatin1String("</v></v>");
            }
            xml += QLatin1String("</v>");
        }
        xml += QLatin1String("</v-r></getProjects>");
    }
    xml += QLatin1String("</call-r></server>");
    // The body is encoded to match the windows-1251 declaration in its header.
    return toWindows1251(xml);
}

// the rows the parse stored, in the order it stored them
struct StoredRows
{
    QList<QVariantList> projects, attachments, readStates;
};

// There are 18 columns, matching the placeholders(18) used in both floors' insert statements.
const char *const projectColumns = "ID,Title,Summ,Text,Date,Type,Tender,Link,Currency_id,Pro,category,subcategory,"
                                   "country,city,section_type,priceby,logo,prefer_grt";

QList<QVariantList> selectRows(const QString &sql)
{
    QList<QVariantList> rows;
    QSqlQuery query(sql);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}

StoredRows storedRows()
{
    StoredRows rows;
    // Ordering by rowid and id returns the rows in the order the parse inserted them. The floors
    // then insert them in that same order.
    rows.projects = selectRows(QStringLiteral("select %1 from Projects order by rowid").arg(projectColumns));
    rows.attachments = selectRows(QStringLiteral("select link,project_id,size from Attach order by id"));
    rows.readStates = selectRows(QStringLiteral("select StatusRead,StatusShow,id_prj from ReadProjects order by rowid"));
    return rows;
}

QSqlDatabase freshDatabase(const QString &fileName)
{
    // The default connection is closed first, so the file and its -wal and -shm companions can be
    // removed. Each timing then starts from an empty store with no journal left over.
    QSqlDatabase::database().close();
    QFile::remove(fileName);
    QFile::remove(fileName + "-wal");
    QFile::remove(fileName + "-shm");
    openDefaultDatabase(fileName);
    createDatabase();
    // Every side gets its database from this function, so the extra index and the dropped archive
    // tables give all three the same schema.
    QSqlQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS \"AttachProject\" ON \"Attach\" (\"project_id\")"));
    // the floors write the response's tables only: the project archive (its
    // own cost is what bench-alerts measures) is left out on every side
    QSqlQuery(QStringLiteral("DROP TABLE IF EXISTS \"ProjectArchiveText\""));
    QSqlQuery(QStringLiteral("DROP TABLE IF EXISTS \"ProjectArchive\""));
    return QSqlDatabase::database();
}

double parseAndApply(const QByteArray &body, const QString &fileName, bool steady)
{
    QSqlDatabase db = freshDatabase(fileName);
    // In steady use an untimed first parse stores the same rows. The timed parse then meets them
    // already present.
    if (steady) {
        GigCoreXmlParce first(body, db);
        first.parse();
    }
    // Opening and creating the database stay outside the timing. Building the parser and the parse
    // itself are inside it.
    CpuTimer timer;
    timer.start();
    GigCoreXmlParce parser(body, db);
    parser.parse();
    const double ms = timer.elapsedMs();
    // A failed parse is only reported, and its time is still returned and counted.
    if (parser.error())
        std::fprintf(stderr, "parse failed: %s\n", qPrintable(parser.errorText()));
    return ms;
}

qint64 scan(const QByteArray &body)
{
    QXmlStreamReader reader(body);
    qint64 characters = 0;
    // The count of character data is checked in floorTime, so a body that yields no text is
    // reported there.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters())
            characters += reader.text().size();
    }
    return characters;
}

QString placeholders(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += i ? QStringLiteral(",?") : QStringLiteral("?");
    return text;
}

// the QtSql floor: the stored projects give way to the same rows again
void qtSqlInserts(QSqlDatabase db, const StoredRows &rows)
{
    // BEGIN IMMEDIATE takes the write lock at the start, and all the inserts below commit together
    // at COMMIT.
    QSqlQuery("BEGIN IMMEDIATE", db);
    // Projects and Attach are emptied, so in steady use the stored rows are replaced. ReadProjects
    // is not emptied, and its "insert or ignore" skips any row that clashes with a constraint
    // instead of failing.
    QSqlQuery("Delete from Projects", db);
    QSqlQuery("Delete from Attach", db);
    auto insertAll = [&db](const QString &sql, const QList<QVariantList> &table) {
        QSqlQuery insert(db);
        // The statement is prepared once per table and reused for every row. Values are bound by
        // position, in the order of the selected columns.
        insert.prepare(sql);
        for (const QVariantList &row : table) {
            for (int i = 0; i < row.size(); ++i)
                insert.bindValue(i, row.at(i));
            insert.exec();
        }
    };
    // Both floors insert read states, then attachments, then projects, so their work is the same.
    insertAll(QStringLiteral("insert or ignore into ReadProjects(StatusRead,StatusShow,id_prj) values (?,?,?)"),
              rows.readStates);
    insertAll(QStringLiteral("insert into Attach(link,project_id,size) values (?,?,?)"), rows.attachments);
    insertAll(QStringLiteral("insert into Projects(%1) values (%2)").arg(projectColumns, placeholders(18)),
              rows.projects);
    QSqlQuery("COMMIT", db);
}

// the same rows as values ready for SQLite
using RawTable = std::vector<std::vector<RowValue>>;
// The conversion runs in main, before any timing, so the raw floor's time excludes it.
RawTable rawTable(const QList<QVariantList> &table)
{
    RawTable raw;
    for (const QVariantList &row : table) {
        std::vector<RowValue> values(row.size());
        for (int i = 0; i < row.size(); ++i) {
            const QVariant &v = row.at(i);
            // A null value is left as constructed. rawInserts binds any value that is neither an
            // integer nor text as null.
            if (v.isNull())
                continue;
            // Only Int and LongLong become integers. Every other type is bound as its text.
            if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                values[i].setInteger(v.toLongLong());
            else
                values[i].setText(v.toString());
        }
        raw.push_back(std::move(values));
    }
    return raw;
}

struct RawRows
{
    RawTable projects, attachments, readStates;
};

// the raw floor: the same work through the SQLite API
void rawInserts(QSqlDatabase db, const RawRows &rows)
{
    // This is the native handle of the same Qt connection, so the raw floor writes the same file
    // that freshDatabase prepared.
    sqlite3 *handle = sqliteHandle(db);
    sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "Delete from Projects", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "Delete from Attach", nullptr, nullptr, nullptr);
    auto insertAll = [handle](const QByteArray &sql, const RawTable &table) {
        SqliteStatement insert;
        insert.prepare(handle, sql);
        for (const std::vector<RowValue> &row : table) {
            for (size_t i = 0; i < row.size(); ++i) {
                const RowValue &v = row[i];
                // SQLite numbers its parameters from 1, hence i + 1.
                if (v.kind == RowValue::Integer)
                    insert.bindInteger(int(i + 1), v.integer);
                else if (v.kind == RowValue::Text)
                    insert.bindText(int(i + 1), v.text);
                else
                    insert.bindNull(int(i + 1));
            }
            insert.run();
        }
    };
    insertAll("insert or ignore into ReadProjects(StatusRead,StatusShow,id_prj) values (?,?,?)", rows.readStates);
    insertAll("insert into Attach(link,project_id,size) values (?,?,?)", rows.attachments);
    insertAll(QByteArray("insert into Projects(") + projectColumns + ") values (" + placeholders(18).toLatin1() + ")",
              rows.projects);
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

// A floor's time covers the bare scan plus the inserts. In steady use one untimed run of the
// inserts first stores the same rows.
template<typename Inserts> double floorTime(const QByteArray &body, const QString &fileName, bool steady, Inserts inserts)
{
    QSqlDatabase db = freshDatabase(fileName);
    if (steady)
        inserts(db);
    CpuTimer timer;
    timer.start();
    if (scan(body) == 0)
        std::fprintf(stderr, "nothing scanned\n");
    inserts(db);
    return timer.elapsedMs();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString fileName = dir.filePath("bench.db");
    QList<int> sizes = {1000, 10000, 100000};
    // A size given on the command line replaces the three default sizes with that one.
    if (argc > 1)
        sizes = {QByteArray(argv[1]).toInt()};

    std::printf("SQLite %s (headers %s); CPU time of the thread; each round times the three in an order\n"
                "of its own (the program first, then each floor first), the ratios taken within the round:\n"
                "median of the rounds' ratios, with their least and greatest\n",
                sqlite3_libversion(), SQLITE_VERSION);
    std::printf("%8s %7s %10s %9s %9s %9s %20s %20s\n", "projects", "store", "body KiB", "parse ms", "QtSql ms",
                "raw ms", "/QtSql med (min-max)", "/raw med (min-max)");
    for (int n : sizes) {
        const QByteArray body = projectsBody(n);
        // The largest size gets fewer rounds.
        const int rounds = n >= 100000 ? 5 : 9;
        // the rows the parse stores, for the floors to insert
        parseAndApply(body, fileName, false);
        const StoredRows rows = storedRows();
        const RawRows raw = {rawTable(rows.projects), rawTable(rows.attachments), rawTable(rows.readStates)};
        for (bool steady : {false, true}) {
            QList<double> program, qt, rawMs, toQt, toRaw;
            for (int r = 0; r < rounds; ++r) {
                double p = 0, q = 0, w = 0;
                // the three in turn, a different one first each round
                for (int k = 0; k < 3; ++k) {
                    // The order rotates: round 0 runs program, QtSql, raw; round 1 runs QtSql,
                    // raw, program; round 2 runs raw, program, QtSql. Each side comes first once
                    // in every three rounds.
                    switch ((r + k) % 3) {
                    case 0:
                        p = parseAndApply(body, fileName, steady);
                        break;
                    case 1:
                        q = floorTime(body, fileName, steady, [&rows](QSqlDatabase db) { qtSqlInserts(db, rows); });
                        break;
                    default:
                        w = floorTime(body, fileName, steady, [&raw](QSqlDatabase db) { rawInserts(db, raw); });
                        break;
                    }
                }
                program << p;
                qt << q;
                rawMs << w;
                // Ratios are taken within a round. A value above 1 means the parse took longer
                // than the floor.
                toQt << p / q;
                toRaw << p / w;
            }
            // The span is formatted as median (least-greatest), for example "2.10 (1.95-2.40)".
            const auto span = [](const QList<double> &ratios) {
                return QString::asprintf("%.2f (%.2f-%.2f)", median(ratios),
                                         *std::min_element(ratios.begin(), ratios.end()),
                                         *std::max_element(ratios.begin(), ratios.end()));
            };
            // body.size() / 1024 is integer division, so the size is rounded down to whole KiB.
            std::printf("%8d %7s %10lld %9.1f %9.1f %9.1f %20s %20s\n", n, steady ? "steady" : "new",
                        qint64(body.size() / 1024), median(program), median(qt), median(rawMs),
                        qPrintable(span(toQt)), qPrintable(span(toRaw)));
            std::fflush(stdout);
        }
    }
    // The default connection is closed before the temporary directory that holds the file goes
    // away.
    QSqlDatabase::database().close();
    return 0;
}
