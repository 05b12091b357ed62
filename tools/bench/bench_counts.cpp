// The unread counts of the badges, the tray menu and the tool tip, against
// the section query the window ran before, on stored projects of growing size:
//   bench-counts [largest projects per section]
// Each size fills a new database: the projects of sections 1, 2 and 4, the
// all-sections list as long, repeating them, about a third of them unread, and a
// conversation per 20 projects with a few messages each. The figures are
// medians of five runs (the old query once; from 3,000 a section it takes
// seconds, above that it is not run). Then the message view's contact list
// of the same databases, beside the query it ran before.

#include "benchfigures.h"
#include "benchstore.h"
#include "createdatabase.h"
#include "databaseconnection.h"
#include "mainwidget.h"
#include "unreadcounter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

double oldSectionQuerySeconds()
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query;
    query.setForwardOnly(true);
    query.exec("Select prj.section_type, sPrj.id from Projects AS prj,(Select subPrj.id,subPrj.section_type from "
               "Projects AS subPrj, ReadProjects AS rp where rp.id_prj = subPrj.id AND rp.StatusRead = 0) AS sPrj "
               "where sPrj.section_type = prj.section_type group by prj.section_type,sPrj.id");
    int rows = 0;
    while (query.next())
        ++rows;
    return timer.nsecsElapsed() / 1e9;
}

// the median time of a query the GUI thread still runs itself, read to its end
double guiQueryMs(const QString &text)
{
    QList<double> ms;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery query;
        query.setForwardOnly(true);
        query.exec(text);
        while (query.next()) {
        }
        ms << timer.nsecsElapsed() / 1e6;
    }
    return median(ms);
}

// the contact list as the message view asked for it before: every contact
// paired with every stored message
QString pairingContactQuery(int folder)
{
    return QStringLiteral("Select Contacts.Id,Contacts.login,Contacts.uname,Contacts.usurname,Contacts.Date, Contacts.link,Contacts.photo, ConOnFolder.i_last_read,ConOnFolder.his_last_post , (Select Count(id) from Messages where cont_id = Contacts.Id and statusRead = 0), Contacts.role,Contacts.is_team,Contacts.is_pro,Contacts.is_pro_test from (((ConOnFolder left join Contacts on Contacts.id = ConOnFolder.id_cont) left join MessageFolder on ConOnFolder.id_folder = MessageFolder.id) left join Messages on ConOnFolder.id_folder = MessageFolder.id) ")
        + QStringLiteral("where ConOnFolder.id_folder = ") + QString::number(folder)
        + QStringLiteral(" group by login order by ConOnFolder.order_by ");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int largest = argc > 1 ? QByteArray(argv[1]).toInt() : 12000;
    std::printf("%12s %10s %14s %16s %22s %26s\n", "per section", "projects", "old query s", "new counts ms",
                "unread 5/1/2/4", "GUI list/pop-up/preview ms");
    QStringList contactLines;
    for (int perSection : {250, 1000, 3000, 12000}) {
        if (perSection > largest)
            break;
        QTemporaryDir dir;
        openDefaultDatabase(dir.filePath(QStringLiteral("bench.db")));
        createDatabase();
        fillStore(perSection);
        QSqlQuery count(QStringLiteral("select (select count(*) from Projects), (select count(*) from Contacts), "
                                       "(select count(*) from Messages)"));
        count.next();
        const int projects = count.value(0).toInt();
        const int contacts = count.value(1).toInt();
        const int messages = count.value(2).toInt();
        count.clear();

        QList<double> newMs;
        UnreadCounts counts;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            timer.start();
            counts = UnreadCounter::countOn(QSqlDatabase::database());
            newMs << timer.nsecsElapsed() / 1e6;
        }
        const QString old = perSection <= 3000 ? QString::number(oldSectionQuerySeconds(), 'f', 2) : QStringLiteral("-");
        const QString unread = QStringLiteral("%1/%2/%3/%4")
                                   .arg(counts.projectsBySection.value(5))
                                   .arg(counts.projectsBySection.value(1))
                                   .arg(counts.projectsBySection.value(2))
                                   .arg(counts.projectsBySection.value(4));
        // what the GUI thread still asks itself: the list's row count, the
        // pop-up's unannounced projects, one project's preview
        const QString gui = QStringLiteral("%1/%2/%3")
            .arg(guiQueryMs(QStringLiteral("select count(*) from (select Id from Projects where section_type = 5 group by Id limit 61)")), 0, 'f', 1)
            .arg(guiQueryMs(QStringLiteral("Select ID,link,text,title,pro from Projects,ReadProjects  where ReadProjects.id_prj = Projects.id and ReadProjects.StatusShow = 0 and section_type = 5 order by Projects.id desc")), 0, 'f', 1)
            .arg(guiQueryMs(QStringLiteral(" select Projects.Id,Title,Summ,Text,Date,Type,ReadProjects.StatusRead,  Tender, Link,abbreviation,ProfGroup.name,Professions.name,  Country.name,City.name,Projects.Pro,Projects.prefer_grt,Projects.priceby  from (((((Projects,ReadProjects left join ProfGroup on ProfGroup .id = Projects.category)  left join Professions on Professions.id = Projects.subcategory) left join Country  on Country.id = Projects.country) left join City on City.id = Projects.city)  left join Currency on Projects.currency_id = Currency.id) where  Projects.id = 100003  and ReadProjects.id_prj = Projects.id ")), 0, 'f', 1);
        std::printf("%12d %10d %14s %16.1f %22s %26s\n", perSection, projects, qPrintable(old), median(newMs),
                    qPrintable(unread), qPrintable(gui));
        contactLines << QStringLiteral("%1 %2 %3 %4")
                            .arg(contacts, 12)
                            .arg(messages, 10)
                            .arg(perSection <= 3000 ? QString::number(guiQueryMs(pairingContactQuery(0)), 'f', 1)
                                                    : QStringLiteral("-"), 16)
                            .arg(guiQueryMs(MainWidget::contactQuery(0)), 16, 'f', 1);
        std::fflush(stdout);
        QSqlDatabase::database().close();
    }
    // the message view's contact list of folder 0, which the GUI thread reads
    std::printf("\n%12s %10s %16s %16s\n", "contacts", "messages", "old list ms", "new list ms");
    for (const QString &line : qAsConst(contactLines))
        std::printf("%s\n", qPrintable(line));
    return 0;
}
