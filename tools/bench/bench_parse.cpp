// Parse-and-apply of one projects response against the floor of the same
// work: a bare XML scan of the body plus inserting the same rows with one
// prepared statement per table, reused, in one transaction.

#include "createdatabase.h"
#include "databaseconnection.h"
#include "gigcorexmlparce.h"
#include "textcodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>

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
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><server client-v=\"3.0.4\"><call-r>");
    const int sections[] = {1, 2, 4, 5};
    int id = 100000;
    for (int s = 0; s < 4; ++s) {
        xml += QStringLiteral("<getProjects u=\"%1\"><v-r>").arg(sections[s]);
        const int inSection = count / 4 + (s < count % 4 ? 1 : 0);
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
            v("country", id % 3 ? QString::number(1 + id % 25) : QString());
            v("city", id % 3 ? QString::number(1 + id % 100) : QString());
            v("logo", QStringLiteral("http://127.0.0.1/images/logo_%1.png").arg(id % 23));
            v("priceby", QStringLiteral("2"));
            v("prefer_grt", QString::number(id % 3 == 0));
            v("is_pro", QStringLiteral("0"));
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
    return toWindows1251(xml);
}

QSqlDatabase freshDatabase(const QString &fileName)
{
    QFile::remove(fileName);
    QFile::remove(fileName + "-wal");
    QFile::remove(fileName + "-shm");
    openDefaultDatabase(fileName);
    createDatabase();
    return QSqlDatabase::database();
}

double parseAndApply(const QByteArray &body, const QString &fileName)
{
    QSqlDatabase db = freshDatabase(fileName);
    QElapsedTimer timer;
    timer.start();
    GigCoreXmlParce parser(body, db);
    parser.parse();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (parser.error())
        std::fprintf(stderr, "parse failed: %s\n", qPrintable(parser.errorText()));
    return ms;
}

// the floor: scan every token, then insert the rows the parse wrote
double floorTime(const QByteArray &body, const QString &fileName, int projects, int attachments, int readStates)
{
    QSqlDatabase db = freshDatabase(fileName);
    QElapsedTimer timer;
    timer.start();

    QXmlStreamReader reader(body);
    qint64 characters = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters())
            characters += reader.text().size();
    }

    QSqlQuery("BEGIN IMMEDIATE", db);
    QSqlQuery project(db);
    project.prepare("insert into Projects(ID,Title,Text,Summ,Currency_id,Date,Type,Pro,Tender,category,subcategory,"
                    "country,city,logo,priceby,prefer_grt,section_type,Link) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < projects; ++i) {
        project.bindValue(0, 100000 + i);
        project.bindValue(1, QStringLiteral("Разработать логотип \"Колокольчик\""));
        project.bindValue(2, QStringLiteral("Нужен опытный исполнитель. Сроки сжатые, оплата поэтапная."));
        for (int c = 3; c < 16; ++c)
            project.bindValue(c, QString::number(i % 97));
        project.bindValue(16, 1);
        project.bindValue(17, QStringLiteral("http://127.0.0.1/projects/?pid=%1").arg(i));
        project.exec();
    }
    QSqlQuery readState(db);
    readState.prepare("insert into ReadProjects(StatusRead,StatusShow,id_prj) values (?,?,?)");
    for (int i = 0; i < readStates; ++i) {
        readState.bindValue(0, 0);
        readState.bindValue(1, 0);
        readState.bindValue(2, 100000 + i);
        readState.exec();
    }
    QSqlQuery attach(db);
    attach.prepare("insert into attach(link,project_id,size) values (?,?,?)");
    for (int i = 0; i < attachments; ++i) {
        attach.bindValue(0, QStringLiteral("http://127.0.0.1/users/files/%1/tz.doc").arg(i));
        attach.bindValue(1, 100000 + i);
        attach.bindValue(2, 1024);
        attach.exec();
    }
    QSqlQuery("COMMIT", db);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (characters == 0)
        std::fprintf(stderr, "nothing scanned\n");
    return ms;
}

int count(const QString &table)
{
    QSqlQuery query("select count(*) from " + table);
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString fileName = dir.filePath("bench.db");
    const int rounds = 5;
    QList<int> sizes = {1000, 10000, 100000};
    if (argc > 1)
        sizes = {QByteArray(argv[1]).toInt()};

    std::printf("%10s %12s %14s %12s %8s %14s\n", "projects", "body bytes", "parse+apply ms", "limit ms", "ratio",
                "us per project");
    for (int n : sizes) {
        const QByteArray body = projectsBody(n);
        double best = 1e18, bestFloor = 1e18;
        int projects = 0, attachments = 0, readStates = 0;
        for (int r = 0; r < rounds; ++r) {
            best = qMin(best, parseAndApply(body, fileName));
            projects = count("Projects");
            attachments = count("Attach");
            readStates = count("ReadProjects");
            bestFloor = qMin(bestFloor, floorTime(body, fileName, projects, attachments, readStates));
        }
        std::printf("%10d %12lld %14.1f %12.1f %8.2f %14.2f\n", n, qint64(body.size()), best, bestFloor,
                    best / bestFloor, best * 1000.0 / n);
        std::fflush(stdout);
    }
    QSqlDatabase::database().close();
    return 0;
}
