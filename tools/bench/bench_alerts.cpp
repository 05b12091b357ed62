// The project archive and the alert rules, in figures:
// (a) a search over an archive of 100,000 projects, median and worst over 50
//     typical queries, beside the same full-text query run with the raw
//     SQLite API;
// (b) parse and apply of a 10,000-project response with the archive, and
//     then 50 rules matched over its projects, beside the same without the
//     archive and the rules;
// (c) the size of the database file with a full archive (50,000 projects).
// Times are the CPU time of the thread, as in bench-parse.

#include "alertrule.h"
#include "benchfigures.h"
#include "cputimer.h"
#include "createdatabase.h"
#include "databaseconnection.h"
#include "gigcorexmlparce.h"
#include "projectarchive.h"
#include "responsewriter.h"
#include "rulematcher.h"
#include "sqlitestatement.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

// Every generated title, description, query and rule is drawn from this list. Queries and rules
// pick from it by fixed index, so reordering it changes what is measured.
const QStringList words = {
    "дизайн", "логотип", "сайт", "вёрстка", "лендинг", "магазин", "интернет", "приложение", "мобильное", "android",
    "ios", "python", "парсер", "бот", "telegram", "битрикс", "1с", "wordpress", "тема", "плагин", "перевод",
    "английский", "статья", "текст", "копирайтинг", "seo", "реклама", "директ", "таргет", "видео", "монтаж",
    "озвучка", "голос", "3d", "визуализация", "интерьер", "кухня", "упаковка", "фирменный", "стиль", "баннер",
    "презентация", "excel", "таблица", "бухгалтерия", "юрист", "договор", "консультация", "настройка", "сервер",
    "linux", "docker", "база", "данных", "sql", "api", "интеграция", "оплата", "доставка", "каталог", "фото",
    "обработка", "ретушь", "иллюстрация", "персонаж", "анимация", "игра", "unity", "c++", "qt", "java", "php",
    "laravel", "react", "vue", "верстальщик", "программист", "дизайнер", "маркетолог", "срочно", "недорого",
    "постоянная", "работа", "проект", "задача", "исполнитель", "опыт", "портфолио", "сроки", "бюджет", "этап",
    "доработка", "исправить", "ошибки", "корзина", "форма", "заявка", "crm", "amocrm", "чат", "поддержка",
};

QString phrase(QRandomGenerator &random, int count)
{
    // count words drawn uniformly with replacement and joined by single spaces; count 0 gives an
    // empty string.
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << words.at(random.bounded(int(words.size())));
    return out.join(QLatin1Char(' '));
}

void fillArchive(int from, int count, QRandomGenerator &random)
{
    // All rows go through one prepared statement inside one transaction, so no row pays for its
    // own commit.
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database());
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    SqliteStatement insert;
    // Section 5, currency 2 and the date text are fixed; only id, title, description, price, link
    // and first_seen vary.
    insert.prepare(handle, "insert into ProjectArchive(id, section_type, title, description, price, currency_id, date, "
                           "link, first_seen) values (?, 5, ?, ?, ?, 2, '01.02.2026 10:00', ?, ?)");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < count; ++i) {
        const int id = from + i;
        const QString title = phrase(random, 4 + random.bounded(5));
        // a description of some 80 words, as the marketplace's are
        const QString description = phrase(random, 60 + random.bounded(40)) + QStringLiteral(". Подробности в личных сообщениях.");
        const QString link = QStringLiteral("http://127.0.0.1/projects/%1").arg(id);
        insert.bindInteger(1, id);
        insert.bindText(2, title);
        insert.bindText(3, description);
        // The price cycles through 40 steps of 500: id 41 gives 500 and id 80 gives 0.
        insert.bindInteger(4, 500 * (id % 40));
        insert.bindText(5, link);
        // first_seen rises with i and the last row gets now - 1; for example, count 3 gives now-3,
        // now-2 and now-1.
        insert.bindInteger(6, now - (count - i));
        insert.run();
    }
    // indexed as the response writer indexes a reply's new projects
    SqliteStatement index;
    // Every archive row with id >= from is indexed. Each call therefore needs ids above those
    // already present, as main's second fill has; otherwise older rows would be indexed again.
    index.prepare(handle, "insert into ProjectArchiveText(rowid, title, description) select id, title, description "
                          "from ProjectArchive where id >= ?");
    index.bindInteger(1, from);
    index.run();
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

// the same query as ProjectArchive::search, straight through SQLite
int rawSearch(sqlite3 *handle, const QByteArray &match)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(handle,
                       "select a.id, a.section_type, a.title, a.description, a.price, a.currency_id, a.date, a.link, "
                       "a.first_seen from ProjectArchiveText t join ProjectArchive a on a.id = t.rowid "
                       "where ProjectArchiveText match ? order by t.rowid desc limit ?",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
    // The limit is ProjectArchive::resultLimit, so both sides can return the same number of rows.
    sqlite3_bind_int(statement, 2, ProjectArchive::resultLimit);
    int rows = 0;
    // Each of the nine columns is read by its storage type, so the raw figure includes fetching
    // the values and not just stepping.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // the columns read as the program reads them
        for (int c = 0; c < 9; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                sqlite3_column_text(statement, c);
            else
                sqlite3_column_int64(statement, c);
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

QByteArray projectsBody(int count)
{
    // The fixed seed makes the body the same every time it is built.
    QRandomGenerator random(7);
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><server client-v=\"3.0.4\"><call-r>");
    // count is split evenly over four sections, and any remainder is dropped: 10 gives 2 per
    // section and 8 projects.
    const int sections[] = {1, 2, 4, 5};
    // Ids run on across the sections, so 10000 projects take ids 100000 to 109999.
    int id = 100000;
    for (int s = 0; s < 4; ++s) {
        xml += QStringLiteral("<getProjects u=\"%1\"><v-r>").arg(sections[s]);
        for (int i = 0; i < count / 4; ++i, ++id) {
            // Title and description are HTML-escaped so the generated text cannot break the XML.
            // The price follows the same 500 * (id % 40) rule as the archive.
            xml += QStringLiteral("<v><v k=\"id\">%1</v><v k=\"name\">%2</v><v k=\"descr\">%3</v><v k=\"cost\">%4</v>"
                                  "<v k=\"currency\">2</v><v k=\"post_date\">%5</v><v k=\"kind\">1</v></v>")
                       .arg(id)
                       .arg(phrase(random, 6).toHtmlEscaped(), phrase(random, 80).toHtmlEscaped())
                       .arg(500 * (id % 40))
                       .arg(1733990000 + id);
        }
        xml += QLatin1String("</v-r></getProjects>");
    }
    return (xml + QLatin1String("</call-r></server>")).toUtf8();
}

void freshDatabase(const QString &fileName)
{
    // The connection is closed first so the file and its -wal and -shm companions can be removed
    // before an empty database and schema are made.
    QSqlDatabase::database().close();
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(fileName + QLatin1String(suffix));
    openDefaultDatabase(fileName);
    createDatabase();
}

// parse and apply of the body, with or without the archive, and then the
// rules over the projects the program would announce (those not announced
// before), as the announcement reads them. "steady": the database holds the
// response already and its projects were announced, as in steady use;
// otherwise every project is new.
double applyResponse(const QByteArray &body, const QString &fileName, bool withArchive, const RuleMatcher *rules,
                     bool steady, int *matchedOver = nullptr)
{
    // Every call starts from an empty database. Without the archive, its two tables are dropped,
    // so the plain side parses on a schema without them.
    freshDatabase(fileName);
    if (!withArchive) {
        QSqlQuery().exec(QStringLiteral("DROP TABLE ProjectArchive"));
        QSqlQuery().exec(QStringLiteral("DROP TABLE ProjectArchiveText"));
    }
    // In steady mode an untimed first parse stores the response and marks every ReadProjects row
    // shown. The rules query afterwards then sees only rows the timed parse leaves with StatusShow
    // 0.
    if (steady) {
        GigCoreXmlParce(body, QSqlDatabase::database()).parse();
        QSqlQuery().exec(QStringLiteral("update ReadProjects set StatusShow = 1"));
    }
    // Only the second parse and the rule matching are timed.
    CpuTimer timer;
    timer.start();
    GigCoreXmlParce parser(body, QSqlDatabase::database());
    parser.parse();
    int matched = 0, seen = 0;
    if (rules) {
        QSqlQuery query(QStringLiteral("select Title, Text from Projects, ReadProjects where ReadProjects.id_prj = "
                                       "Projects.ID and ReadProjects.StatusShow = 0"));
        while (query.next()) {
            ++seen;
            // A project counts as matched when matchingRule returns an index of 0 or more.
            matched += rules->matchingRule(query.value(0).toString(), query.value(1).toString()) >= 0;
        }
    }
    const double ms = timer.elapsedMs();
    if (matchedOver)
        *matchedOver = seen;
    if (matched < 0)
        std::printf("?");
    return ms;
}

// Paired times from one round: without is the plain side, with is the archive-and-rules side, and
// ratios holds their per-round quotient. The printed ratio median is therefore over rounds, not a
// quotient of medians; rounds of 10/20 and 30/30 ms give ratios 2 and 1.
struct Figures
{
    QList<double> without, with, ratios;
    void add(double a, double b)
    {
        without << a;
        with << b;
        ratios << b / a;
    }
    void print(const char *what) const
    {
        std::printf("%s: %.0f ms against %.0f ms without; ratio per round median %.2fx (min %.2f, max %.2f)\n", what,
                    median(with), median(without), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.db"));
    // Seed 42 keeps the archive contents the same from run to run.
    QRandomGenerator random(42);
    // "--apply" measures (b) alone
    const bool applyOnly = app.arguments().contains(QStringLiteral("--apply"));

    // (c) a full archive
    if (!applyOnly) {
    freshDatabase(fileName);
    fillArchive(1, ResponseWriter::archiveLimit, random);
    // The TRUNCATE checkpoint moves the WAL into the main file, so page_count * page_size covers
    // every inserted row.
    QSqlQuery().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const qint64 emptySize = [] {
        QSqlQuery q(QStringLiteral("select page_count * page_size from pragma_page_count(), pragma_page_size()"));
        return q.next() ? q.value(0).toLongLong() : 0;
    }();
    std::printf("(c) database file with a full archive of %d projects: %.1f MB (%.0f bytes a project)\n",
                ResponseWriter::archiveLimit, emptySize / 1048576.0, double(emptySize) / ResponseWriter::archiveLimit);

    // (a) search over 100,000
    fillArchive(ResponseWriter::archiveLimit + 1, 100000 - ResponseWriter::archiveLimit, random);
    QStringList queries;
    // 50 queries: 30 single words, 10 four-character word starts and 10 word pairs, picked by
    // fixed strides. For example, i = 2 here takes words[14].
    for (int i = 0; i < 30; ++i)
        queries << words.at((i * 7) % words.size());
    for (int i = 0; i < 10; ++i)
        queries << words.at((i * 11 + 3) % words.size()).left(4);   // a word's start
    for (int i = 0; i < 10; ++i)
        queries << words.at((i * 5) % words.size()) + QLatin1Char(' ') + words.at((i * 13 + 1) % words.size());
    sqlite3 *handle = sqliteHandle(QSqlDatabase::database());
    QList<double> ours, raw, ratios;
    for (const QString &q : queries) {
        ProjectArchive::search(q);   // warm the cache alike for both
        CpuTimer timer;
        double best = 1e9;
        int found = 0;
        // Each side is timed as the best of three runs, so one slow run does not count.
        for (int run = 0; run < 3; ++run) {
            timer.start();
            found = int(ProjectArchive::search(q).size());
            best = qMin(best, timer.elapsedMs());
        }
        double bestRaw = 1e9;
        // The raw side gets the same match expression that ProjectArchive builds. A difference in
        // result counts is printed, not ignored.
        const QByteArray match = ProjectArchive::matchExpression(q).toUtf8();
        int rawFound = 0;
        for (int run = 0; run < 3; ++run) {
            timer.start();
            rawFound = rawSearch(handle, match);
            bestRaw = qMin(bestRaw, timer.elapsedMs());
        }
        if (found != rawFound)
            std::printf("  query \"%s\": %d results against %d raw\n", qPrintable(q), found, rawFound);
        ours << best;
        raw << bestRaw;
        // The raw time is floored at 0.001 ms, so a near-zero raw time cannot divide by zero.
        ratios << best / qMax(bestRaw, 0.001);
    }
    std::printf("(a) search over 100000 projects, 50 queries: median %.2f ms, worst %.2f ms; raw SQLite median %.2f ms, "
                "worst %.2f ms; ratio median %.2f, worst %.2f\n",
                median(ours), *std::max_element(ours.begin(), ours.end()), median(raw),
                *std::max_element(raw.begin(), raw.end()), median(ratios),
                *std::max_element(ratios.begin(), ratios.end()));
    }

    // (b) a 10,000-project response
    const QByteArray body = projectsBody(10000);
    QList<AlertRule> list;
    // 50 rules take every third word. i % 10 == 9 makes rules 9, 19, 29, 39 and 49 patterns, and i
    // % 12 == 11 makes rules 11, 23, 35 and 47 excluding.
    for (int i = 0; i < 50; ++i) {
        AlertRule rule;
        rule.text = words.at((i * 3) % words.size());
        rule.kind = i % 10 == 9 ? AlertRule::Pattern : AlertRule::Word;
        if (rule.kind == AlertRule::Pattern)
            rule.text = QRegularExpression::escape(rule.text) + QStringLiteral("\\w*\\s+\\w+");
        rule.exclude = i % 12 == 11;
        list << rule;
    }
    const RuleMatcher rules(list);
    // the two sides alternate round by round, which comes first changing
    Figures steady, allNew;
    int steadyMatched = 0, newMatched = 0;
    const int rounds = 11;
    for (int round = 0; round < rounds; ++round) {
        // The side that runs first follows the round's parity; over 11 rounds the plain side is
        // first six times.
        const bool plainFirst = round % 2 == 0;
        for (const bool inSteadyUse : {true, false}) {
            double plain = 0, full = 0;
            for (int side = 0; side < 2; ++side) {
                // steadyMatched and newMatched end up holding the count from the last round of
                // each mode.
                if ((side == 0) == plainFirst)
                    plain = applyResponse(body, fileName, false, nullptr, inSteadyUse);
                else
                    full = applyResponse(body, fileName, true, &rules, inSteadyUse,
                                         inSteadyUse ? &steadyMatched : &newMatched);
            }
            (inSteadyUse ? steady : allNew).add(plain, full);
        }
    }
    std::printf("(b) parse + apply of 10000 projects with the archive and 50 rules, against neither (%d rounds)\n", rounds);
    steady.print(qPrintable(QStringLiteral("    in steady use (the projects stored and announced before; rules over the %1 new)")
                                .arg(steadyMatched)));
    allNew.print(qPrintable(QStringLiteral("    all new (each project archived, indexed, and the rules over all %1)")
                                .arg(newMatched)));
    // the rules alone, over every project of the response
    QList<double> rulesMs;
    {
        // Round 10 is even, so the last applyResponse call is the all-new side with the archive,
        // and these are the rows that call stored.
        QSqlQuery query(QStringLiteral("select Title, Text from Projects"));
        QList<QPair<QString, QString>> texts;
        while (query.next())
            texts << qMakePair(query.value(0).toString(), query.value(1).toString());
        // The texts are read once beforehand, so only matchingRule is timed; the median is taken
        // over 11 rounds.
        for (int round = 0; round < rounds; ++round) {
            CpuTimer timer;
            timer.start();
            int matched = 0;
            for (const auto &t : qAsConst(texts))
                matched += rules.matchingRule(t.first, t.second) >= 0;
            rulesMs << timer.elapsedMs();
            if (matched < 0)
                std::printf("?");
        }
        // qMax keeps the per-project figure from dividing by zero when Projects is empty.
        std::printf("    the 50 rules alone over %d projects: %.0f ms (%.1f us a project)\n", int(texts.size()),
                    median(rulesMs), median(rulesMs) * 1000 / qMax(1, int(texts.size())));
    }
    return 0;
}
