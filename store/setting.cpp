#include "setting.h"

#include "cipher.h"
#include "databaseconnection.h"
#include "namedvaluetable.h"
#include "privatefiles.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

Setting::DialogFactory Setting::s_dialogFactory = nullptr;

Setting *Setting::instance()
{
    static Setting *setting = new Setting;
    return setting;
}

Setting::Setting()
    : QObject(nullptr)
{
    // the account is kept here: only its owner may look inside
    m_dataDirectory = QDir::homePath() + QLatin1String("/") + QLatin1String("Gigbell/");
    PrivateFiles::makePrivateDirectory(m_dataDirectory);
    PrivateFiles::makePrivateDirectory(m_dataDirectory + QLatin1String("data/"));
}

void Setting::setDialogFactory(DialogFactory factory)
{
    s_dialogFactory = factory;
}

QVariant Setting::getValueDB(QString name, bool crypt_value)
{
    Q_UNUSED(crypt_value)
    return NamedValueTable::read(threadDatabase(), QStringLiteral("MainSettings"), name,
                                 "`QVariant Setting::getValueDB(QString name, bool crypt_value` error exec query ");
}

QVariant Setting::getValue(QString name, bool crypt_value)
{
    QVariant value;
    {
        QMutexLocker locker(&m_mutex);
        const auto it = m_cache.constFind(name);
        if (it == m_cache.constEnd())
            return QVariant();
        value = it.value();
    }
    if (!crypt_value)
        return value;
    return QVariant(decrypt(value.toString()));
}

void Setting::setValue(QString name, QVariant value, bool crypt_value)
{
    if (crypt_value)
        value = QVariant(encrypt(value.toString()));

    // the table is written without holding the cache lock, so a thread waiting
    // for the database never blocks another thread's cache access
    NamedValueTable::write(threadDatabase(), QStringLiteral("MainSettings"), name, value.toString(),
                           "`Setting::setValue(QString name,QVariant value, bool crypt_value)` error exec query ");

    QMutexLocker locker(&m_mutex);
    m_cache.insert(name, value);
}

void Setting::loadSettings()
{
    const QString statement = QStringLiteral("Select name from MainSettings");
    QSqlQuery query(threadDatabase());
    if (!query.exec(statement)) {
        qDebug().noquote() << "void Setting::loadSettings() query error "
                           << QLatin1Char('"') + statement + QLatin1Char('"') << query.lastError();
        return;
    }

    QMap<QString, QVariant> loaded;
    while (query.next()) {
        const QString name = query.value(0).toString();
        loaded.insert(name, getValueDB(name, false));
    }

    QMutexLocker locker(&m_mutex);
    for (auto it = loaded.constBegin(); it != loaded.constEnd(); ++it)
        m_cache.insert(it.key(), it.value());
}

void Setting::showSettings()
{
    if (!s_dialogFactory) {
        qDebug() << "void Setting::showSettings() no settings dialog";
        return;
    }
    QDialog *dialog = s_dialogFactory();
    connect(dialog, SIGNAL(update_data()), this, SIGNAL(update_data()));
    dialog->exec();
    delete dialog;
}

void Setting::cacheValue(const QString &name, const QVariant &value)
{
    QMutexLocker locker(&m_mutex);
    m_cache.insert(name, value);
}
