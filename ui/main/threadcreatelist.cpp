#include "threadcreatelist.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

ThreadCreateList::ThreadCreateList(const QString &query, QObject *parent)
    : QThread(parent)
    , m_query(query)
{
}

void ThreadCreateList::run()
{
    const QString name = QStringLiteral("ThreadCreateList-%1").arg(quintptr(this));
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(QLatin1String(QSqlDatabase::defaultConnection), name);
        if (!db.open()) {
            qDebug() << "void ThreadCreateList::run()" << db.lastError();
        } else {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (!query.exec(m_query))
                qDebug() << "void ThreadCreateList::run()" << query.lastError() << m_query;
            while (!isInterruptionRequested() && query.next()) {
                if (query.value(0).toInt() == 0)
                    continue;
                emit add_item_project(query.value(0).toInt(), query.value(1).toString(),
                                      query.value(2).toString(), query.value(9).toString(),
                                      query.value(3).toString(), query.value(4).toString(),
                                      query.value(11).toString(), query.value(12).toString(),
                                      query.value(5).toInt(), query.value(6).toBool(),
                                      query.value(7).toInt(), query.value(8).toString(),
                                      query.value(9).toInt(), query.value(13).toString(),
                                      query.value(14).toString(), query.value(10).toBool(),
                                      query.value(15).toString(), query.value(16).toInt(),
                                      query.value(17).toBool());
            }
            query.clear();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}
