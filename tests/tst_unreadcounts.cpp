// The unread counts behind the badges, the tray menu and the tool tip, and
// the contact lists of the message view: one grouped pass each (the counts
// read in a thread of their own), giving the numbers and rows the
// row-by-row counts and the pairing query always gave, on tables of several sizes.

#include "databaseconnection.h"
#include "mainwidget.h"
#include "testsupport.h"
#include "unreadcounter.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace TestSupport;

namespace {

bool exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    qWarning() << query.lastQuery() << query.lastError();
    return false;
}

// Projects of the four sections (the all-sections list repeats projects of
// the others, some come twice), read marks of every kind, contacts in
// several folders, messages of contacts that are stored and of some that are not.
bool fill(int perSection, quint32 seed)
{
    QRandomGenerator random(seed);
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    for (const char *table : {"Projects", "ReadProjects", "Contacts", "ConOnFolder", "Messages"})
        QSqlQuery(QStringLiteral("delete from ") + QLatin1String(table));

    QSqlQuery project;
    project.prepare(QStringLiteral("insert into Projects(ID, Title, section_type) values (?, 't', ?)"));
    QList<int> ids;
    int next = 1000;
    for (int section : {1, 2, 4}) {
        for (int i = 0; i < perSection; ++i) {
            const int id = random.bounded(10) == 0 && !ids.isEmpty() ? ids.at(random.bounded(ids.size())) : next++;
            ids << id;
            project.addBindValue(id);
            project.addBindValue(section);
            if (!exec(project))
                return false;
        }
    }
    for (int i = 0; i < perSection; ++i) {
        const bool repeated = !ids.isEmpty() && random.bounded(4) != 0;
        project.addBindValue(repeated ? ids.at(random.bounded(ids.size())) : next++);
        project.addBindValue(5);
        if (!exec(project))
            return false;
    }
    if (perSection > 0) {
        // a row without a section
        project.addBindValue(ids.value(0, next));
        project.addBindValue(QVariant());
        if (!exec(project))
            return false;
    }
    QSqlQuery read;
    read.prepare(QStringLiteral("insert or ignore into ReadProjects values (?, ?, 0)"));
    for (int id = 1000; id < next; ++id) {
        const int kind = random.bounded(10);
        if (kind == 0)
            continue;  // no mark at all
        read.addBindValue(id);
        read.addBindValue(kind == 1 ? QVariant() : QVariant(kind < 6 ? 0 : 1));
        if (!exec(read))
            return false;
    }

    const int contacts = perSection / 4 + 3;
    QSqlQuery contact;
    contact.prepare(QStringLiteral("insert into Contacts(id, login) values (?, 'c')"));
    QSqlQuery member;
    member.prepare(QStringLiteral("insert into ConOnFolder(id_folder, id_cont, i_last_read, his_last_post, order_by) "
                                  "values (?, ?, ?, ?, 0)"));
    const int folders[] = {0, -7, -1, 12};
    for (int c = 1; c <= contacts + 2; ++c) {
        if (c <= contacts) {  // the last two have memberships and messages but no contact row
            contact.addBindValue(c);
            if (!exec(contact))
                return false;
        }
        const bool stored = c <= contacts;
        for (int folder : folders) {
            if (folder != 0 && random.bounded(2) == 0 && (stored || folder != -7))
                continue;
            member.addBindValue(folder);
            member.addBindValue(c);
            member.addBindValue(stored ? 1000 + random.bounded(10) : 0);
            member.addBindValue(1000 + random.bounded(10));
            if (!exec(member))
                return false;
        }
    }
    // the contacts not stored have unread messages in the inbox
    QSqlQuery message;
    message.prepare(QStringLiteral("insert into Messages(cont_id, msg_text, statusRead) values (?, 'm', ?)"));
    for (int c = contacts + 1; perSection > 0 && c <= contacts + 2; ++c) {
        message.addBindValue(c);
        message.addBindValue(0);
        if (!exec(message))
            return false;
    }
    for (int m = 0; m < perSection / 2 + 5; ++m) {
        message.addBindValue(1 + random.bounded(contacts + 3));
        message.addBindValue(random.bounded(3) == 0 ? 1 : 0);
        if (!exec(message))
            return false;
    }
    return db.commit();
}

// the counts as the window made them before: row by row, the sections by
// their pairing query
UnreadCounts naiveCounts()
{
    UnreadCounts counts;
    QSqlQuery query;
    query.exec("Select prj.section_type, sPrj.id from Projects AS prj,(Select subPrj.id,subPrj.section_type from "
               "Projects AS subPrj, ReadProjects AS rp where rp.id_prj = subPrj.id AND rp.StatusRead = 0) AS sPrj "
               "where sPrj.section_type = prj.section_type group by prj.section_type,sPrj.id");
    while (query.next())
        ++counts.projectsBySection[query.value(0).toInt()];
    query.exec("Select section_type,ReadProjects.StatusRead from Projects,ReadProjects where ReadProjects.id_prj = "
               "Projects.id and section_type = 5");
    while (query.next()) {
        if (query.value(1).toInt() == 0)
            ++counts.allSectionsProjects;
    }
    query.exec("Select cnf.id_folder from ConOnFolder AS cnf, Messages AS ms WHERE cnf.id_cont = ms.cont_id AND "
               "ms.statusRead = 0 AND cnf.i_last_read < cnf.his_last_post");
    while (query.next())
        ++counts.messagesByFolder[query.value(0).toInt()];
    query.exec(" select ConOnFolder.id_folder,ConOnFolder.i_last_read,his_last_post,Messages.msg_text  from "
               "Messages,ConOnFolder,Contacts  where Contacts.id = Messages.cont_id and Contacts.id = "
               "ConOnFolder.id_cont and  ConOnFolder.i_last_read < ConOnFolder.his_last_post and "
               "Messages.statusRead = 0 order by id_folder ");
    while (query.next()) {
        if (query.value(0).toInt() == -7)
            ++counts.inboxMessages;
    }
    counts.valid = true;
    return counts;
}

// every row of a query, each cell as text
QStringList rows(const QString &sql)
{
    QStringList all;
    QSqlQuery query;
    query.setForwardOnly(true);
    if (!query.exec(sql))
        qWarning() << sql << query.lastError();
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < 14; ++i)
            cells << query.value(i).toString();
        all << cells.join(QLatin1Char('|'));
    }
    return all;
}

// the contacts of a folder as the window listed them before: every contact
// paired with every stored message
QString pairingContactQuery(int folder)
{
    QString text = QStringLiteral("Select Contacts.Id,Contacts.login,Contacts.uname,Contacts.usurname,Contacts.Date, Contacts.link,Contacts.photo, ConOnFolder.i_last_read,ConOnFolder.his_last_post , (Select Count(id) from Messages where cont_id = Contacts.Id and statusRead = 0), Contacts.role,Contacts.is_team,Contacts.is_pro,Contacts.is_pro_test from (((ConOnFolder left join Contacts on Contacts.id = ConOnFolder.id_cont) left join MessageFolder on ConOnFolder.id_folder = MessageFolder.id) left join Messages on ConOnFolder.id_folder = MessageFolder.id) ")
        + QStringLiteral("where ConOnFolder.id_folder = ") + QString::number(folder);
    if (folder == -7)
        text += QStringLiteral(" and ConOnFolder.i_last_read < ConOnFolder.his_last_post  and Messages.statusRead = 0 ");
    return text + QStringLiteral(" group by login order by ConOnFolder.order_by ");
}

void compare(const UnreadCounts &counts, const UnreadCounts &expected)
{
    QVERIFY(counts.valid);
    QCOMPARE(counts.projectsBySection, expected.projectsBySection);
    QCOMPARE(counts.allSectionsProjects, expected.allSectionsProjects);
    QCOMPARE(counts.messagesByFolder, expected.messagesByFolder);
    QCOMPARE(counts.inboxMessages, expected.inboxMessages);
}

} // namespace

class TestUnreadCounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsRowByRow_data();
    void sameAsRowByRow();
    void countedInItsOwnThread();
    void missingTableChangesNothing();

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

void TestUnreadCounts::initTestCase()
{
    QVERIFY(m_home.isValid() && m_runtime.isValid());
    useHome(m_home.path(), m_runtime.path());
    QVERIFY(createDatabaseFile(m_home.filePath(QStringLiteral("counts.db"))));
}

void TestUnreadCounts::sameAsRowByRow_data()
{
    QTest::addColumn<int>("perSection");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("empty") << 0 << 1u;
    QTest::newRow("one") << 1 << 2u;
    QTest::newRow("a few") << 7 << 3u;
    QTest::newRow("a page") << 61 << 4u;
    QTest::newRow("250 a section") << 250 << 5u;
}

void TestUnreadCounts::sameAsRowByRow()
{
    QFETCH(int, perSection);
    QFETCH(quint32, seed);
    QVERIFY(fill(perSection, seed));
    const UnreadCounts expected = naiveCounts();
    if (perSection >= 61) {
        // the fixture has something of each kind to count
        QVERIFY(expected.projectsBySection.value(5) > 0 && expected.projectsBySection.value(1) > 0);
        QVERIFY(expected.allSectionsProjects > expected.projectsBySection.value(5));  // repeats and odd marks
        QVERIFY(expected.messagesByFolder.value(-7) > expected.inboxMessages);  // contacts not stored
    }
    compare(UnreadCounter::countOn(QSqlDatabase::database()), expected);

    // the contact lists of the message view: the same rows in the same order
    for (int folder : {0, -7, -1, 12}) {
        const QStringList listed = rows(MainWidget::contactQuery(folder));
        QCOMPARE(listed, rows(pairingContactQuery(folder)));
        if (perSection >= 61)
            QVERIFY(!listed.isEmpty());
    }
    // with no unread message at all the inbox lists nobody, as it did
    QSqlDatabase::database().transaction();
    QVERIFY(QSqlQuery().exec("update Messages set statusRead = 1"));
    QCOMPARE(rows(MainWidget::contactQuery(-7)), QStringList());
    QCOMPARE(rows(pairingContactQuery(-7)), QStringList());
    QSqlDatabase::database().rollback();
}

void TestUnreadCounts::countedInItsOwnThread()
{
    QVERIFY(fill(100, 9));
    const UnreadCounts expected = naiveCounts();

    QThread thread;
    UnreadCounter counter;
    counter.moveToThread(&thread);
    thread.start();
    QSignalSpy counted(&counter, &UnreadCounter::counted);
    QMetaObject::invokeMethod(&counter, &UnreadCounter::count, Qt::QueuedConnection);
    QVERIFY(counted.wait(10000));
    thread.quit();
    thread.wait();
    compare(counted.first().first().value<UnreadCounts>(), expected);
    // its connection was its own, and it is gone with the thread
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList{QString::fromLatin1(QSqlDatabase::defaultConnection)});
}

void TestUnreadCounts::missingTableChangesNothing()
{
    QVERIFY(QSqlQuery().exec("ALTER TABLE Messages RENAME TO MessagesAside"));
    MessageLog log;
    const UnreadCounts counts = UnreadCounter::countOn(QSqlDatabase::database());
    QVERIFY(!counts.valid);
    QVERIFY(log.contains(QStringLiteral("query error")));
    QVERIFY(QSqlQuery().exec("ALTER TABLE MessagesAside RENAME TO Messages"));
}

QTEST_GUILESS_MAIN(TestUnreadCounts)
#include "tst_unreadcounts.moc"
