#include "gigcorexmlparce.h"

#include "appconstants.h"
#include "entitydecoder.h"
#include "localdatetext.h"
#include "session.h"
#include "setting.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// an empty text means "not given": the location columns then hold -1
QVariant locationValue(const QString &text)
{
    return text.isEmpty() ? -1 : text.toInt();
}

} // namespace

QString localDateText(qint64 secondsSince1970)
{
    return LocalDateText().text(secondsSince1970);
}

QString localDateText(const QString &secondsSince1970)
{
    return LocalDateText().text(QStringView(secondsSince1970));
}

QString imageFileName(const QString &address)
{
    return QFileInfo(QUrl(address).path()).fileName();
}

GigCoreXmlParce::GigCoreXmlParce(const QByteArray &body, QSqlDatabase db, VersionCheck versionCheck)
    : m_reader(body)
    , m_db(db)
    , m_versionCheck(std::move(versionCheck))
    , m_projectLink(QLatin1String("http://") + siteDomain() + QLatin1String("/projects/?pid="))
{
}

GigCoreXmlParce::~GigCoreXmlParce()
{
    m_statements.clear();
}

void GigCoreXmlParce::parse()
{
    m_error = false;
    m_errorText = QString();

    while (!m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isStartElement())
            break;
    }
    // an empty body, or one that is no XML at all, has nothing to apply
    if (m_reader.isStartElement()) {
        if (m_reader.name() == QLatin1String("server")) {
            if (m_versionCheck && m_reader.attributes().hasAttribute(QLatin1String("client-v")))
                m_versionCheck(m_reader.attributes().value(QLatin1String("client-v")).toString());
            readServer();
        } else {
            reportFormatError();
        }
    }
    m_reader.clear();
}

void GigCoreXmlParce::readServer()
{
    QSqlQuery begin(m_db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_error = true;
        m_errorText = QStringLiteral("database error ") + begin.lastError().text();
        return;
    }

    bool stop = false;
    while (!stop && !m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isEndElement())
            break;
        if (!m_reader.isStartElement())
            continue;
        const QStringView name = m_reader.name();
        if (name == QLatin1String("err")) {
            readError();
        } else if (name == QLatin1String("sess")) {
            readSession();
        } else if (name == QLatin1String("call-r")) {
            readCallResult();
        } else {
            reportFormatError();
            stop = true;
        }
    }

    // a document that breaks off or turns malformed part-way is not applied:
    // read it to its end before deciding
    while (!m_reader.atEnd())
        m_reader.readNext();
    if (m_reader.hasError() && !m_error) {
        m_error = true;
        m_errorText = QStringLiteral("malformed response: ") + m_reader.errorString();
    }

    m_statements.clear();
    QSqlQuery end(m_db);
    if (m_error) {
        end.exec(QStringLiteral("ROLLBACK"));
    } else if (!end.exec(QStringLiteral("COMMIT"))) {
        m_error = true;
        m_errorText = QStringLiteral("database error ") + end.lastError().text();
        end.exec(QStringLiteral("ROLLBACK"));
    }
}

void GigCoreXmlParce::readResultEntries(const std::function<void()> &entry)
{
    readChildren([&] {
        if (m_reader.name() != QLatin1String("v-r")) {
            m_reader.skipCurrentElement();
            return;
        }
        readChildren(entry);
    });
}

void GigCoreXmlParce::readChildren(const std::function<void()> &handler)
{
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isEndElement())
            return;
        if (m_reader.isStartElement())
            handler();
    }
}

QString GigCoreXmlParce::key() const
{
    return m_reader.attributes().value(QLatin1String("k")).toString();
}

QString GigCoreXmlParce::text()
{
    return m_reader.readElementText(QXmlStreamReader::SkipChildElements);
}

void GigCoreXmlParce::reportFormatError()
{
    m_error = true;
    m_errorText = QStringLiteral("error responce format ") + m_reader.name().toString() + QLatin1Char(' ') + key();
}

void GigCoreXmlParce::readError()
{
    m_error = true;
    readChildren([this] {
        if (m_reader.name() != QLatin1String("v-x")) {
            m_reader.skipCurrentElement();
            return;
        }
        readChildren([this] {
            const QString k = key();
            if (k == QLatin1String("code"))
                m_errorCode = text().toInt();
            else if (k == QLatin1String("message"))
                m_errorText = text();
            else
                m_reader.skipCurrentElement();
        });
    });
}

void GigCoreXmlParce::readSession()
{
    Session::instance()->clear();
    SessionData data;
    readChildren([this, &data] {
        if (m_reader.name() != QLatin1String("v-x")) {
            reportFormatError();
            m_reader.skipCurrentElement();
            return;
        }
        readChildren([this, &data] {
            const QString k = key();
            if (m_reader.name() != QLatin1String("v")) {
                reportFormatError();
                m_reader.skipCurrentElement();
            } else if (k == QLatin1String("id")) {
                data.sid = text();
            } else if (k == QLatin1String("login")) {
                data.login = text();
            } else if (k == QLatin1String("uname")) {
                data.uname = text();
            } else if (k == QLatin1String("usurname")) {
                data.usurname = text();
            } else if (k == QLatin1String("role")) {
                data.role = text().toInt();
            } else if (k == QLatin1String("is_pro")) {
                data.is_pro = text().toInt() != 0;
            } else if (k == QLatin1String("sum")) {
                data.sum = text();
            } else if (k == QLatin1String("new_msgs")) {
                data.new_msgs = text().toInt();
            } else if (k == QLatin1String("grt_count")) {
                data.grt_count = text().toInt();
            } else if (k == QLatin1String("msgs_cnt")) {
                data.msgs_cnt = text().toInt();
            } else {
                reportFormatError();
                m_reader.skipCurrentElement();
            }
        });
    });
    Session::instance()->setData(data);
}

void GigCoreXmlParce::readCallResult()
{
    readChildren([this] {
        const QStringView name = m_reader.name();
        const QString u = m_reader.attributes().value(QLatin1String("u")).toString();
        if (name == QLatin1String("auth")) {
            readAuth();
        } else if (name == QLatin1String("checkAuth")) {
            readCheckAuth();
        } else if (name == QLatin1String("getTable") && u == QLatin1String("city")) {
            readCity();
        } else if (name == QLatin1String("getTable") && u == QLatin1String("country")) {
            readCountry();
        } else if (name == QLatin1String("getTable") && u == QLatin1String("professions")) {
            readProfessions();
        } else if (name == QLatin1String("getTable") && u == QLatin1String("prof_group")) {
            readProfGroup();
        } else if (name == QLatin1String("getProjects")) {
            readProjects(u.toInt());
        } else if (name == QLatin1String("getMessFolders")) {
            readMessageFolder();
        } else if (name == QLatin1String("getMessages")) {
            readMessages(u.toInt());
        } else if (name == QLatin1String("getContacts")) {
            readContacts(u.toInt());
        } else if (name == QLatin1String("getNewMessages")) {
            readNewMessages();
        } else {
            reportFormatError();
            m_reader.skipCurrentElement();
        }
    });
}

void GigCoreXmlParce::readAuth()
{
    // nothing to keep: the session arrives in the sess block
    while (!m_reader.atEnd()) {
        m_reader.readNext();
        if (m_reader.isEndElement())
            return;
    }
}

void GigCoreXmlParce::readCheckAuth()
{
    readChildren([this] {
        if (m_reader.name() == QLatin1String("v-r")) {
            if (text().toInt() != 0) {
                m_error = true;
                m_errorText = QStringLiteral("user or password not valid");
            }
        } else {
            m_reader.skipCurrentElement();
        }
    });
}

void GigCoreXmlParce::readProjects(int section)
{
    // the previous projects give way to these, inside this response's
    // transaction, so a failed response leaves them in place
    emptyTableOnce(QStringLiteral("Projects"));

    readResultEntries([this, section] {
        if (m_reader.name() != QLatin1String("v")) {
            m_reader.skipCurrentElement();
            return;
        }
        QMap<QString, QVariant> record;
        record.insert(QStringLiteral("section_type"), section);
        readChildren([this, &record] {
            const QString k = key();
            if (m_reader.name() != QLatin1String("v")) {
                reportFormatError();
                m_reader.skipCurrentElement();
            } else if (k == QLatin1String("id")) {
                const QString id = text();
                removeAttachments(id);
                record.insert(QStringLiteral("id"), id);
                record.insert(QStringLiteral("link"), m_projectLink + id);
                QMap<QString, QVariant> readState = {{QStringLiteral("id_prj"), id},
                                                     {QStringLiteral("StatusRead"), 0},
                                                     {QStringLiteral("StatusShow"), 0}};
                // a known project keeps its read and announced marks
                insertRow(QStringLiteral("ReadProjects"), readState);
            } else if (k == QLatin1String("name")) {
                record.insert(QStringLiteral("title"), decodeEntities(text()));
            } else if (k == QLatin1String("descr")) {
                record.insert(QStringLiteral("text"), decodeEntities(text()));
            } else if (k == QLatin1String("cost")) {
                record.insert(QStringLiteral("summ"), text());
            } else if (k == QLatin1String("currency")) {
                record.insert(QStringLiteral("currency_id"), text());
            } else if (k == QLatin1String("post_date")) {
                record.insert(QStringLiteral("date"), m_dates.text(QStringView(text())));
            } else if (k == QLatin1String("kind")) {
                record.insert(QStringLiteral("type"), text());
            } else if (k == QLatin1String("pro_only")) {
                record.insert(QStringLiteral("pro"), text());
            } else if (k == QLatin1String("offers_count")) {
                record.insert(QStringLiteral("tender"), text());
            } else if (k == QLatin1String("category") || k == QLatin1String("subcategory")) {
                record.insert(k, text().toInt());
            } else if (k == QLatin1String("country") || k == QLatin1String("city")) {
                record.insert(k, locationValue(text()));
            } else if (k == QLatin1String("logo")) {
                const QString address = text();
                record.insert(QStringLiteral("logo"), imageFileName(address));
                if (!address.isEmpty())
                    m_imageAddresses << address;
            } else if (k == QLatin1String("priceby") || k == QLatin1String("prefer_grt")) {
                record.insert(k, text());
            } else if (k == QLatin1String("is_pro")) {
                text();
            } else if (k == QLatin1String("attach")) {
                readAttach(record.value(QStringLiteral("id")).toInt());
            } else {
                reportFormatError();
                m_reader.skipCurrentElement();
            }
        });
        // a record without its id belongs to no project: nothing is stored for it
        if (record.contains(QStringLiteral("id")))
            insertRow(QStringLiteral("Projects"), record);
    });
}

void GigCoreXmlParce::readAttach(int projectId)
{
    readChildren([this, projectId] {
        if (m_reader.name() != QLatin1String("v")) {
            reportFormatError();
            m_reader.skipCurrentElement();
            return;
        }
        QMap<QString, QVariant> record;
        record.insert(QStringLiteral("project_id"), projectId);
        readChildren([this, &record] {
            const QString k = key();
            if (k == QLatin1String("size") || k == QLatin1String("link")) {
                record.insert(k, text());
            } else {
                reportFormatError();
                m_reader.skipCurrentElement();
            }
        });
        // an attachment read before its project's id belongs to no project
        if (projectId == 0)
            return;
        insertRow(QStringLiteral("attach"), record);
        m_projectsWithAttachments.insert(projectId);
    });
}

void GigCoreXmlParce::removeAttachments(const QString &projectId)
{
    // a project's attachments are replaced; most projects have none, and
    // for those the delete is spared
    if (!m_attachmentsKnown) {
        m_attachmentsKnown = true;
        // attachments are replaced per project on every projects response:
        // without this lookup each replacement would read the whole table
        QSqlQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS \"AttachProject\" ON \"Attach\" (\"project_id\")"), m_db);
        QSqlQuery known(m_db);
        if (known.exec(QStringLiteral("select distinct project_id from Attach"))) {
            while (known.next())
                m_projectsWithAttachments.insert(known.value(0).toInt());
        }
    }
    bool isNumber = false;
    const int id = projectId.toInt(&isNumber);
    if (isNumber && !m_projectsWithAttachments.contains(id))
        return;

    QSqlQuery &deleteAttach = cachedQuery(QStringLiteral("Delete from Attach where project_id = ?"));
    deleteAttach.bindValue(0, projectId);
    if (!deleteAttach.exec()) {
        qDebug().noquote() << "void GigCoreXmlParce::readProjects() query error"
                           << quoted(deleteAttach.lastQuery()) << deleteAttach.lastError();
    }
    if (isNumber)
        m_projectsWithAttachments.remove(id);
}

void GigCoreXmlParce::readMessageFolder()
{
    m_serverFolderIds.clear();
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("Delete from MessageFolder where id > 0"))) {
        qDebug().noquote() << "void GigCoreXmlParce::readMessageFolder() query error "
                           << quoted(query.lastQuery()) << query.lastError();
    }

    readResultEntries([this] {
        QMap<QString, QVariant> record;
        readChildren([this, &record] {
            const QString k = key();
            if (k == QLatin1String("id")) {
                const int id = text().toInt();
                record.insert(QStringLiteral("id"), id);
                m_serverFolderIds << id;
            } else if (k == QLatin1String("fname")) {
                record.insert(QStringLiteral("name"), decodeEntities(text()));
            } else {
                m_reader.skipCurrentElement();
            }
        });
        // server folders sort after the fixed ones
        if (!record.contains(QStringLiteral("id")))
            return;
        record.insert(QStringLiteral("sort_id"), 10000);
        insertRow(QStringLiteral("MessageFolder"), record);
    });
}

void GigCoreXmlParce::readContacts(int folder)
{
    // the previous contacts and memberships give way to these inside this
    // response's transaction; a response without contacts leaves them alone
    emptyTableOnce(QStringLiteral("Contacts"));
    emptyTableOnce(QStringLiteral("ConOnFolder"));

    QMap<QString, QVariant> membership;
    membership.insert(QStringLiteral("id_folder"), folder);
    QList<int> contactIds;
    int position = 0;

    static const QStringList contactTextKeys = {
        QStringLiteral("login"), QStringLiteral("uname"), QStringLiteral("usurname"), QStringLiteral("role"),
        QStringLiteral("link"), QStringLiteral("is_team"), QStringLiteral("is_pro"), QStringLiteral("is_pro_test")};

    readResultEntries([&] {
        QMap<QString, QVariant> contact;
        // each contact's membership starts afresh
        membership.clear();
        membership.insert(QStringLiteral("id_folder"), folder);
        qint64 myLastPost = 0;
        readChildren([&] {
            const QString k = key();
            if (k == QLatin1String("uid")) {
                const int id = text().toInt();
                contactIds << id;
                ++position;
                contact.insert(QStringLiteral("id"), id);
                membership.insert(QStringLiteral("id_cont"), id);
                membership.insert(QStringLiteral("order_by"), position);
            } else if (k == QLatin1String("i_last_read")) {
                membership.insert(QStringLiteral("i_last_read"), text());
            } else if (k == QLatin1String("my_last_post")) {
                myLastPost = text().toLongLong();
            } else if (k == QLatin1String("his_last_post")) {
                const qint64 hisLastPost = text().toLongLong();
                membership.insert(QStringLiteral("his_last_post"), hisLastPost);
                // the contact is dated by whoever wrote last
                contact.insert(QStringLiteral("date"),
                               m_dates.text(myLastPost < hisLastPost ? hisLastPost : myLastPost));
            } else if (k == QLatin1String("photo")) {
                const QString address = text();
                contact.insert(QStringLiteral("photo"), imageFileName(address));
                if (!address.isEmpty())
                    m_imageAddresses << address;
            } else if (contactTextKeys.contains(k)) {
                contact.insert(k, text());
            } else if (k == QLatin1String("he_last_read") || k == QLatin1String("msg_count")) {
                text();
            } else {
                reportFormatError();
                m_reader.skipCurrentElement();
            }
        });

        // a record without its uid is no contact: nothing is stored or counted
        if (!contact.contains(QStringLiteral("id")))
            return;

        QSqlQuery &select = cachedQuery(
            QStringLiteral("select id,i_last_read,his_last_post from ConOnFolder where id_folder = ?  and id_cont = ?"));
        select.bindValue(0, folder);
        select.bindValue(1, membership.value(QStringLiteral("id_cont")));
        if (!select.exec()) {
            qDebug().noquote() << "query error " << quoted(select.lastQuery()) << select.lastError();
        } else if (!select.next()) {
            select.finish();
            membership.insert(QStringLiteral("id_folder"), folder);
            insertRow(QStringLiteral("ConOnFolder"), membership);
        } else {
            const qlonglong storedLastRead = select.value(1).toLongLong();
            const QVariant storedHisLastPost = select.value(2);
            select.finish();
            const QVariant lastRead = membership.value(QStringLiteral("i_last_read"));
            const QVariant hisLastPost = membership.value(QStringLiteral("his_last_post"));
            const bool changed = storedLastRead < lastRead.toLongLong()
                || storedHisLastPost.toString() != hisLastPost.toString();
            QSqlQuery &update = changed
                ? cachedQuery(QStringLiteral("update ConOnFolder set i_last_read = ?, his_last_post = ?,  order_by =  ?"
                                             "  where id_folder = ?  and id_cont = ?"))
                : cachedQuery(QStringLiteral("update ConOnFolder set  order_by =  ?  where id_folder = ?  and id_cont = ?"));
            int index = 0;
            if (changed) {
                update.bindValue(index++, lastRead);
                update.bindValue(index++, hisLastPost);
            }
            update.bindValue(index++, membership.value(QStringLiteral("order_by")));
            update.bindValue(index++, folder);
            update.bindValue(index++, membership.value(QStringLiteral("id_cont")));
            if (!update.exec())
                qDebug().noquote() << "query error " << quoted(update.lastQuery()) << update.lastError();
        }

        // one row per contact, whatever the number of folders it is in
        insertOrReplaceRow(QStringLiteral("Contacts"), contact);
    });

    // memberships of contacts this folder no longer lists go
    QStringList ids;
    for (int id : qAsConst(contactIds))
        ids << QString::number(id);
    QSqlQuery remove(m_db);
    remove.prepare(QStringLiteral("delete from ConOnFolder where id_cont not in (") + ids.join(QStringLiteral(", "))
                   + QStringLiteral(") and id_folder = ?"));
    remove.addBindValue(folder);
    if (!remove.exec())
        qDebug().noquote() << "query error " << quoted(remove.lastQuery()) << remove.lastError();
}

void GigCoreXmlParce::readNewMessages()
{
    readResultEntries([this] {
        QMap<QString, QVariant> record;
        readChildren([this, &record] {
            const QString k = key();
            if (k == QLatin1String("id"))
                record.insert(QStringLiteral("id"), text());
            else if (k == QLatin1String("uid"))
                record.insert(QStringLiteral("cont_id"), text());
            else if (k == QLatin1String("msg_text"))
                record.insert(QStringLiteral("msg_text"), text());
            else
                m_reader.skipCurrentElement();
        });
        // a stored message keeps its row and its read mark
        if (!record.contains(QStringLiteral("id")))
            return;
        record.insert(QStringLiteral("statusRead"), 0);
        insertRow(QStringLiteral("Messages"), record);
    });
}

void GigCoreXmlParce::readMessages(int folder)
{
    // the messages of one folder: never requested, passed over
    Q_UNUSED(folder)
    m_reader.skipCurrentElement();
}

void GigCoreXmlParce::readCountry()
{
    readReferenceTable({QStringLiteral("country"), {QStringLiteral("name")}, {QStringLiteral("id")},
                        QStringLiteral("count_country"), QStringLiteral("version_country")});
}

void GigCoreXmlParce::readCity()
{
    readReferenceTable({QStringLiteral("city"), {QStringLiteral("name")},
                        {QStringLiteral("id"), QStringLiteral("country_id")}, QStringLiteral("count_city"),
                        QStringLiteral("version_city")});
}

void GigCoreXmlParce::readProfGroup()
{
    readReferenceTable({QStringLiteral("ProfGroup"), {QStringLiteral("name"), QStringLiteral("pos")},
                        {QStringLiteral("id")}, QStringLiteral("count_profgroup"),
                        QStringLiteral("version_profgoup")});
}

void GigCoreXmlParce::readProfessions()
{
    readReferenceTable({QStringLiteral("Professions"), {QStringLiteral("name")},
                        {QStringLiteral("id"), QStringLiteral("grp_id"), QStringLiteral("pos")},
                        QStringLiteral("count_professions"), QStringLiteral("version_profesions")});
}

void GigCoreXmlParce::readReferenceTable(const ReferenceTable &reference)
{
    readChildren([&] {
        if (m_reader.name() != QLatin1String("v-r")) {
            reportFormatError();
            m_reader.skipCurrentElement();
            return;
        }
        readChildren([&] {
            const QString k = key();
            if (k == QLatin1String("data")) {
                int count = 0;
                readChildren([&] {
                    if (m_reader.name() != QLatin1String("v")) {
                        m_reader.skipCurrentElement();
                        return;
                    }
                    QMap<QString, QVariant> row;
                    readChildren([&] {
                        const QString field = key();
                        if (reference.integerFields.contains(field))
                            row.insert(field, text().toInt());
                        else if (reference.textFields.contains(field))
                            row.insert(field, text());
                        else
                            m_reader.skipCurrentElement();
                    });
                    // a row without its id would be stored under a new id
                    if (!row.contains(QStringLiteral("id")))
                        return;
                    insertOrReplaceRow(reference.table, row);
                    ++count;
                });
                // written on this thread's connection, inside this transaction
                Setting::instance()->setValue(reference.countSetting, count, false);
            } else if (k == QLatin1String("version")) {
                Setting::instance()->setValue(reference.versionSetting, text(), false);
            } else {
                m_reader.skipCurrentElement();
            }
        });
    });
}

QSqlQuery &GigCoreXmlParce::cachedQuery(const QString &statement)
{
    auto it = m_statements.find(statement);
    if (it == m_statements.end()) {
        QSqlQuery query(m_db);
        query.prepare(statement);
        it = m_statements.insert(statement, query);
    }
    return it.value();
}

void GigCoreXmlParce::writeRow(const QString &verb, const QString &table, const QMap<QString, QVariant> &record)
{
    if (record.isEmpty())
        return;
    // rows of one table nearly always have the same columns: reuse the text
    RowStatement &statement = m_rowStatements[verb + table];
    bool sameColumns = statement.columns.size() == record.size();
    int column = 0;
    for (auto it = record.constBegin(); sameColumns && it != record.constEnd(); ++it, ++column)
        sameColumns = it.key() == statement.columns.at(column);
    if (!sameColumns) {
        const QStringList columns = record.keys();
        statement.columns = columns;
        statement.text = verb + table + QLatin1Char('(') + columns.join(QLatin1Char(',')) + QLatin1Char(')')
            + QLatin1String(" values (");
        for (int i = 0; i < columns.size(); ++i)
            statement.text += i == 0 ? QLatin1String("?") : QLatin1String(",?");
        statement.text += QLatin1Char(')');
    }

    QSqlQuery &query = cachedQuery(statement.text);
    int index = 0;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it)
        query.bindValue(index++, it.value());
    // a row that is there already (a known id) is simply skipped
    query.exec();
}

void GigCoreXmlParce::insertRow(const QString &table, QMap<QString, QVariant> &record)
{
    writeRow(QStringLiteral("insert into "), table, record);
    record.clear();
}

void GigCoreXmlParce::insertOrReplaceRow(const QString &table, const QMap<QString, QVariant> &record)
{
    writeRow(QStringLiteral("insert or replace into "), table, record);
}

void GigCoreXmlParce::emptyTableOnce(const QString &table)
{
    if (m_emptiedTables.contains(table))
        return;
    m_emptiedTables << table;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("Delete from ") + table))
        qDebug().noquote() << "query error " << quoted(query.lastQuery()) << query.lastError();
}
