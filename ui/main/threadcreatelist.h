#ifndef THREADCREATELIST_H
#define THREADCREATELIST_H

#include <QString>
#include <QThread>

// Reads the rows of the project list query in a thread of its own and hands
// each row to the window by a queued signal. It opens its own connection to
// the database file, so the window's connection is never used off its thread.
class ThreadCreateList : public QThread
{
    Q_OBJECT

public:
    ThreadCreateList(const QString &query, QObject *parent = nullptr);

signals:
    void add_item_project(int id, QString title, QString sum, QString currency, QString text,
                          QString date, QString country, QString city, int type, bool read,
                          int tender, QString link, int currencyId, QString category,
                          QString subcategory, bool pro, QString logo, int priceBy, bool grt);

protected:
    void run() override;

private:
    QString m_query;
};

#endif // THREADCREATELIST_H
