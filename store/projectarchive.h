#ifndef PROJECTARCHIVE_H
#define PROJECTARCHIVE_H

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// One project as the archive keeps it: what was last received for it.
struct ArchivedProject
{
    qint64 id = 0;
    int section = 0;
    QString title;
    QString description;
    QVariant price;        // null when the server sent no budget
    int currencyId = -1;
    QString date;          // "dd.MM.yyyy hh:mm", local time, as in Projects
    QString link;
    qint64 firstSeen = 0;  // seconds since 1970
};

// Every project seen, kept by the response writer in ProjectArchive with a
// full-text index, and searched here.
class ProjectArchive
{
public:
    // as many results as the project list shows at most
    static constexpr int resultLimit = 61;

    // the full-text query for what the user typed: every word required,
    // each also with its endings; empty when there is no word to look for
    static QString matchExpression(const QString &terms);

    // the newest projects (highest id, as the server numbers them in the
    // order they are posted) that hold every word of the terms
    static QList<ArchivedProject> search(const QString &terms, int limit = resultLimit,
                                         QSqlDatabase db = QSqlDatabase::database());
    // false when the archive does not hold the project
    static bool find(qint64 id, ArchivedProject *project, QSqlDatabase db = QSqlDatabase::database());
    static int count(QSqlDatabase db = QSqlDatabase::database());
};

#endif // PROJECTARCHIVE_H
