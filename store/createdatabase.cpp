/*
 * Builds a new settings database from a fixed list of SQL statements: tables, default settings,
 * currencies and message folders, with some visible names taken from the translation catalogue.
 * createDatabase() runs the list inside one transaction. It logs each failing statement with that
 * statement's prefix, goes on with the rest and commits. It then passes the file to
 * upgradeDatabase(), so a new file ends up in the same form as an upgraded one.
 */
#include "createdatabase.h"

#include "upgradedatabase.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// the fixed texts are stored in the language of the catalogue installed when
// the database is created
QString translated(const char *source)
{
    // Looked up under the QApplication context. A text the installed catalogue lacks is stored as
    // its English source.
    return QCoreApplication::translate("QApplication", source);
}

// One SQL text and the prefix printed before it when it fails. The prefix points at one of the two
// fixed arrays below, which live as long as the program.
struct Statement
{
    QString sql;
    const char *failurePrefix;
};

// The prefix only changes the text logged before a failure; both kinds of statement run the same
// way.
const char setupPrefix[] = "void Setting::createDatabase() error query ";
const char upgradePrefix[] = "void createDatabase()";

// Built anew on each call, so the current version and translations are used. The statements run in
// list order: each INSERT follows the CREATE of its table, and the ALTER statements come after the
// tables they change.
QList<Statement> statements()
{
    // The version set on QCoreApplication is written as the version setting.
    const QString version = QCoreApplication::applicationVersion();
    return {
        {R"(CREATE TABLE "MainSettings" ("name" VARCHAR PRIMARY KEY  NOT NULL , "val" TEXT);)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("filter_on","false");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("pop_window","true");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("sound_notification","true");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("standart_song","true");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("user_song","");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("file_user_song","");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("autoload","0");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("verify_time","1");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("minimize_tray","true");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("first_close","true");)", setupPrefix},
        {R"(INSERT INTO "MainSettings" VALUES ("first_start","true");)", setupPrefix},
        {QString(R"(INSERT INTO "MainSettings" VALUES ("version",")") + version + R"(");)", setupPrefix},
        {R"(CREATE TABLE "Currency" ("Id" INTEGER PRIMARY KEY  AUTOINCREMENT  NOT NULL , "name" VARCHAR, "abbreviation" VARCHAR, "filter_name" VARCHAR);)", setupPrefix},
        {R"(INSERT INTO "Currency" VALUES ("0","Dollars","$","$");)", setupPrefix},
        {QString(R"(INSERT INTO "Currency" VALUES ("1","Euro",")") + translated("Eu") + R"(","Euro");)", setupPrefix},
        {QString(R"(INSERT INTO "Currency" VALUES ("2","RUB",")") + translated("r.") + R"(",")" + translated("RUB") + R"(");)", setupPrefix},
        {QString(R"(INSERT INTO "Currency" VALUES ("3","CRD",")") + translated("CRD") + R"(","CRD");)", setupPrefix},
        {R"(CREATE TABLE "Messages" ("id" INTEGER PRIMARY KEY  AUTOINCREMENT  NOT NULL , "cont_id" INTEGER, "msg_text" VARCHAR, "statusRead" INTEGER);)", setupPrefix},
        {R"(CREATE TABLE "FilterSettings" ("name" VARCHAR PRIMARY KEY , "val" TEXT);)", setupPrefix},
        {R"(INSERT INTO "FilterSettings" VALUES ("show_project_no_budget","true");)", upgradePrefix},
        {R"(CREATE TABLE "City" ("id" INTEGER PRIMARY KEY  AUTOINCREMENT  NOT NULL , "name" VARCHAR, "country_id" INTEGER);)", setupPrefix},
        {R"(CREATE TABLE "Country" ("id" INTEGER PRIMARY KEY  AUTOINCREMENT  NOT NULL , "name" VARCHAR);)", setupPrefix},
        {R"(CREATE TABLE "Professions" ("id" INTEGER PRIMARY KEY  AUTOINCREMENT  NOT NULL , "grp_id" INTEGER, "name" VARCHAR, "pos" INTEGER);)", setupPrefix},
        {R"(CREATE TABLE "ProfGroup" ("id" INTEGER PRIMARY KEY  AUTOINCREMENT  NOT NULL , "name" VARCHAR, "pos" INTEGER);)", setupPrefix},
        {R"(CREATE TABLE "Attach" ("id" INTEGER PRIMARY KEY  AUTOINCREMENT  NOT NULL , "project_id" INTEGER, "size" INTEGER, "link" VARCHAR);)", setupPrefix},
        {R"(CREATE TABLE "Projects" ("ID" INTEGER ,"Title" VARCHAR,"Summ" INTEGER,"Text" TEXT,"Date" DATETIME,"Type" INTEGER,"Tender" INTEGER,"Link" TEXT,"Currency_id" INTEGER,"Pro" INTEGER DEFAULT (0) , "category" INTEGER, "subcategory" INTEGER, "country" INTEGER, "city" INTEGER,"section_type" INTEGER, "priceby" INTEGER ))", setupPrefix},
        {R"(CREATE TABLE "Contacts" ("id" INTEGER PRIMARY KEY  AUTOINCREMENT  NOT NULL , "login" VARCHAR, "uname" VARCHAR, "usurname" VARCHAR, "photo" VARCHAR, "link" VARCHAR, "date" DATETIME, "is_pro" INTEGER , "is_pro_test" INTEGER ))", setupPrefix},
        {R"(CREATE TABLE "ConOnFolder" ("id" INTEGER PRIMARY KEY  NOT NULL ,"id_folder" INTEGER,"id_cont" INTEGER,"i_last_read" INTEGER,"his_last_post" , "order_by" INTEGER))", setupPrefix},
        {R"(CREATE TABLE "MessageFolder" ("id" INTEGER PRIMARY KEY  AUTOINCREMENT  NOT NULL , "name" VARCHAR, "sort_id" INTEGER DEFAULT 0))", setupPrefix},
        {QString(R"(INSERT INTO "MessageFolder" VALUES ("0",")") + translated("All") + R"(","0");)", setupPrefix},
        {QString(R"(INSERT INTO "MessageFolder" VALUES ("-7",")") + translated("Not read") + R"(","1");)", setupPrefix},
        {QString(R"(INSERT INTO "MessageFolder" VALUES ("-6",")") + translated("Paid distribution") + R"(","4");)", setupPrefix},
        {QString(R"(INSERT INTO "MessageFolder" VALUES ("-2",")") + translated("Ignore") + R"(","3");)", setupPrefix},
        {QString(R"(INSERT INTO "MessageFolder" VALUES ("-1",")") + translated("Favorites") + R"(","2");)", setupPrefix},
        {R"(CREATE TABLE "ReadProjects" ("id_prj" INTEGER PRIMARY KEY  NOT NULL , "StatusRead" INTEGER, "StatusShow" INTEGER ))", setupPrefix},
        {R"(ALTER TABLE "main"."Contacts" ADD COLUMN "role" INTEGER)", upgradePrefix},
        {R"(ALTER TABLE "main"."Contacts" ADD COLUMN "is_team" INTEGER)", upgradePrefix},
        {R"(ALTER TABLE "main"."Projects" ADD COLUMN "logo" TEXT)", upgradePrefix},
        {R"(ALTER TABLE "main"."Projects" ADD COLUMN "prefer_grt" INTEGER)", upgradePrefix},
    };
}

} // namespace

void createDatabase()
{
    // The same as below, on the default connection.
    createDatabase(QSqlDatabase::database());
}

void createDatabase(const QSqlDatabase &connection)
{
    // A copy of the connection, because transaction() and commit() are not const.
    QSqlDatabase db = connection;
    // One transaction around the whole list writes all the statements together instead of
    // committing each one alone.
    db.transaction();

    QSqlQuery query(db);
    for (const Statement &statement : statements()) {
        // A failing statement is logged and skipped, and the rest still run. For example, if the
        // Currency table cannot be created, its four INSERT statements fail and are logged too,
        // yet the Messages table is still made.
        if (!query.exec(statement.sql)) {
            qDebug().noquote() << statement.failurePrefix << QLatin1Char('"') + statement.sql + QLatin1Char('"')
                               << query.lastError();
        }
    }

    // whatever failed, keep what was created
    db.commit();

    // a new file is at once what an upgraded old one is
    upgradeDatabase(db);
}
