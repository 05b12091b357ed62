#include "unreadcounter.h"

#include "databaseconnection.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// unread projects per section, a project listed twice in a section once
const char sectionsQuery[] =
    "select section_type, count(distinct Projects.ID) from Projects, ReadProjects "
    "where ReadProjects.id_prj = Projects.ID and ReadProjects.StatusRead = 0 and section_type is not null "
    "group by section_type";
// unread project rows of the all-sections list; a missing or odd mark reads as unread
const char allSectionsQuery[] =
    "select count(*) from Projects, ReadProjects where ReadProjects.id_prj = Projects.id and section_type = 5 "
    "and ifnull(cast(ReadProjects.StatusRead as integer), 0) = 0";
// one count per folder of the unread messages of conversations with a newer post
const char foldersQuery[] =
    "select cnf.id_folder, count(*) from ConOnFolder AS cnf, Messages AS ms WHERE cnf.id_cont = ms.cont_id "
    "AND ms.statusRead = 0 AND cnf.i_last_read < cnf.his_last_post group by cnf.id_folder";
// the inbox's unread messages whose contact is stored
const char inboxQuery[] =
    "select count(*) from Messages,ConOnFolder,Contacts where Contacts.id = Messages.cont_id "
    "and Contacts.id = ConOnFolder.id_cont and ConOnFolder.i_last_read < ConOnFolder.his_last_post "
    "and Messages.statusRead = 0 and ConOnFolder.id_folder = -7";

bool run(QSqlQuery &query, const char *text)
{
    if (query.exec(QLatin1String(text)))
        return true;
    qDebug() << "UnreadCounts UnreadCounter::countOn(QSqlDatabase) query error " << text << query.lastError();
    return false;
}

} // namespace

UnreadCounter::UnreadCounter(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<UnreadCounts>();
}

UnreadCounts UnreadCounter::countOn(QSqlDatabase db)
{
    UnreadCounts counts;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = run(query, sectionsQuery);
    while (ok && query.next())
        counts.projectsBySection[query.value(0).toInt()] += query.value(1).toInt();
    ok = ok && run(query, allSectionsQuery);
    if (ok && query.next())
        counts.allSectionsProjects = query.value(0).toInt();
    ok = ok && run(query, foldersQuery);
    while (ok && query.next())
        counts.messagesByFolder[query.value(0).toInt()] += query.value(1).toInt();
    ok = ok && run(query, inboxQuery);
    if (ok && query.next())
        counts.inboxMessages = query.value(0).toInt();
    query.clear();
    counts.valid = ok;
    return counts;
}

void UnreadCounter::count()
{
    emit counted(countOn(threadDatabase()));
}
