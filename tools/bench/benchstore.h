#ifndef BENCHSTORE_H
#define BENCHSTORE_H

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

// Fills the open default database as a user's store after a long time: the
// projects of sections 1, 2 and 4, the all-sections list as long and
// repeating them, about a third of them unread, and a conversation per 20
// projects with a few messages each, half of them unread.
inline void fillStore(int perSection)
{
    QRandomGenerator random(7);
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    QSqlQuery project;
    project.prepare(QStringLiteral("insert into Projects(ID, Title, Text, section_type) values (?, 'title', 'text', ?)"));
    QSqlQuery read;
    read.prepare(QStringLiteral("insert or ignore into ReadProjects values (?, ?, 1)"));
    int id = 100000;
    for (int section : {1, 2, 4}) {
        for (int i = 0; i < perSection; ++i, ++id) {
            project.addBindValue(id);
            project.addBindValue(section);
            project.exec();
            read.addBindValue(id);
            read.addBindValue(random.bounded(3) == 0 ? 0 : 1);
            read.exec();
        }
    }
    // the all-sections list holds as many, the same projects
    for (int i = 0; i < perSection; ++i) {
        project.addBindValue(100000 + 3 * i);
        project.addBindValue(5);
        project.exec();
    }
    QSqlQuery contact;
    contact.prepare(QStringLiteral("insert into Contacts(id, login) values (?, 'login')"));
    QSqlQuery member;
    member.prepare(QStringLiteral("insert into ConOnFolder(id_folder, id_cont, i_last_read, his_last_post, order_by) "
                                  "values (?, ?, ?, 2000, 0)"));
    QSqlQuery message;
    message.prepare(QStringLiteral("insert into Messages(cont_id, msg_text, statusRead) values (?, 'text', ?)"));
    for (int c = 1; c <= perSection * 3 / 20 + 1; ++c) {
        contact.addBindValue(c);
        contact.exec();
        for (int folder : {0, -7}) {
            member.addBindValue(folder);
            member.addBindValue(c);
            member.addBindValue(random.bounded(2) ? 1000 : 3000);
            member.exec();
        }
        for (int m = 0; m < 4; ++m) {
            message.addBindValue(c);
            message.addBindValue(random.bounded(2));
            message.exec();
        }
    }
    db.commit();
}

#endif // BENCHSTORE_H
