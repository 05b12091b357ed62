/*
 * Helpers shared by the tests: they move the process into a temporary home while keeping the
 * session's sound server, create the schema in a fresh database, read tables back as text, fill
 * the archive's text index, load the translation catalogue and capture Qt messages. Every query
 * runs on the default database connection, so createDatabaseFile has to succeed before the readers
 * are used.
 */
#include "testsupport.h"

#include "createdatabase.h"
#include "databaseconnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTranslator>

namespace TestSupport {

void useHome(const QString &home, const QString &runtimeDir)
{
    // the sound server stays the session's: its socket and cookie are found
    // through the old runtime directory and home
    const QString oldRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Read before XDG_RUNTIME_DIR is replaced below; the socket is only found under the old value.
    const QString socket = oldRuntime + QLatin1String("/pulse/native");
    // A PULSE_SERVER already set is kept, and nothing is set when there was no runtime directory
    // or no socket.
    if (!qEnvironmentVariableIsSet("PULSE_SERVER") && !oldRuntime.isEmpty() && QFile::exists(socket))
        qputenv("PULSE_SERVER", (QLatin1String("unix:") + socket).toLocal8Bit());
    // QDir::homePath() still gives the old home here, because HOME changes only afterwards.
    const QString cookie = QDir::homePath() + QLatin1String("/.config/pulse/cookie");
    if (!qEnvironmentVariableIsSet("PULSE_COOKIE") && QFile::exists(cookie))
        qputenv("PULSE_COOKIE", cookie.toLocal8Bit());
    qputenv("HOME", home.toLocal8Bit());
    // the session's own configuration (autostart entries) stays untouched
    qputenv("XDG_CONFIG_HOME", (home + QLatin1String("/.config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
    // test passwords stay out of the desktop's keyring; tst_keyring brings
    // its own
    qputenv("GIGBELL_KEYRING", "off");
}

QString databasePath()
{
    return QDir::homePath() + QLatin1String("/Gigbell/setting");
}

bool createDatabaseFile(const QString &fileName)
{
    // Removing first makes the schema start from an empty file; a missing file is not an error.
    QFile::remove(fileName);
    if (!openDefaultDatabase(fileName))
        return false;
    createDatabase();
    return true;
}

QStringList tableNames()
{
    QStringList names;
    QSqlQuery query(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QString selectAll(const QString &sql)
{
    QStringList rows;
    QSqlQuery query(sql);
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i)
            cells << query.value(i).toString();
        // Cells joined by '|' and rows by newlines: rows (1, 'a') and (2, 'b') give "1|a\n2|b",
        // and a null cell becomes an empty string.
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

bool indexArchived(qint64 fromId, qint64 toId)
{
    QSqlQuery query;
    // The indexed copies fold ё and Ё into е and Е, so a search finds either spelling; rowid ties
    // each text row to its ProjectArchive id.
    query.prepare(QStringLiteral("insert into ProjectArchiveText(rowid, title, description) select id, "
                                 "replace(replace(title, 'ё', 'е'), 'Ё', 'Е'), "
                                 "replace(replace(description, 'ё', 'е'), 'Ё', 'Е') from ProjectArchive "
                                 "where id between ? and ?"));
    query.addBindValue(fromId);
    query.addBindValue(toId);
    return query.exec();
}

QStringList columnNames(const QString &table)
{
    QStringList names;
    // table_info returns one row per column, with the name in field 1.
    QSqlQuery query(QStringLiteral("pragma table_info(\"%1\")").arg(table));
    while (query.next())
        names << query.value(1).toString();
    return names;
}

// One translator for the whole process, created on the first install and reused by later calls.
static QTranslator *catalogue = nullptr;

bool installCatalogue()
{
    if (!catalogue)
        catalogue = new QTranslator;
    // On a failed load nothing is installed and the caller gets false.
    if (!catalogue->load(QStringLiteral(":/translator/gigbell.qm")))
        return false;
    return QCoreApplication::installTranslator(catalogue);
}

void removeCatalogue()
{
    if (catalogue)
        QCoreApplication::removeTranslator(catalogue);
}

// Shared by every MessageLog; each new one clears it.
static QStringList collected;
static QtMessageHandler previousHandler = nullptr;

static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Each message is kept and then passed on, so the usual output still appears.
    collected << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

MessageLog::MessageLog()
{
    collected.clear();
    // The previous handler is kept both to chain to it and to restore it in the destructor.
    previousHandler = qInstallMessageHandler(collect);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(previousHandler);
}

QStringList MessageLog::lines() const
{
    return collected;
}

bool MessageLog::contains(const QString &text) const
{
    // A substring match: "parenthesis" finds a line reading "missing closing parenthesis".
    for (const QString &line : collected) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace TestSupport
