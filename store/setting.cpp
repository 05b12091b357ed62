#include "setting.h"

#include "cipher.h"
#include "databaseconnection.h"
#include "namedvaluetable.h"
#include "passwordvault.h"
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

namespace {

const char *const passwordName = "password";
const char *const writeFailureText = "`Setting::setValue(QString name,QVariant value, bool crypt_value)` error exec query ";

} // namespace

Setting::Setting()
    : QObject(nullptr)
    , m_vault(new PasswordVault(this))
{
    connect(m_vault, &PasswordVault::written, this, &Setting::keyringWritten);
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
    if (name == QLatin1String(passwordName) && value.toString() == PasswordVault::marker()) {
        // an empty text when the keyring did not give it: callers that must
        // not go on with it ask passwordUnavailable()
        return QVariant(m_vault->hasPassword() ? m_vault->password() : QString());
    }
    return QVariant(decrypt(value.toString()));
}

void Setting::setValue(QString name, QVariant value, bool crypt_value)
{
    const QString plain = value.toString();
    if (crypt_value)
        value = QVariant(encrypt(plain));

    // the table is written without holding the cache lock, so a thread waiting
    // for the database never blocks another thread's cache access
    NamedValueTable::write(threadDatabase(), QStringLiteral("MainSettings"), name, value.toString(), writeFailureText);

    {
        QMutexLocker locker(&m_mutex);
        m_cache.insert(name, value);
    }

    // the enciphered password is stored first, so nothing is lost when the
    // keyring does not take it
    if (crypt_value && name == QLatin1String(passwordName))
        moveToKeyring(plain);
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

    {
        QMutexLocker locker(&m_mutex);
        for (auto it = loaded.constBegin(); it != loaded.constEnd(); ++it)
            m_cache.insert(it.key(), it.value());
    }

    if (cachedText(QLatin1String(passwordName)) == PasswordVault::marker()) {
        // the password is asked of the keyring once a run; start-up waits for
        // it only so long (the window does not exist yet), and an answer that
        // comes later still counts
        m_vault->forget();
        fetchPassword();
        if (!m_vault->waitForRead(keyringStartupWait))
            qDebug() << "void Setting::loadSettings() the desktop's keyring did not give the password";
    }
}

QString Setting::cachedText(const QString &name) const
{
    QMutexLocker locker(&m_mutex);
    return m_cache.value(name).toString();
}

bool Setting::passwordUnavailable() const
{
    return cachedText(QLatin1String(passwordName)) == PasswordVault::marker() && !m_vault->hasPassword();
}

void Setting::fetchPassword()
{
    if (!PasswordVault::isEnabled() || !passwordUnavailable())
        return;
    m_vault->read(getValue(QStringLiteral("login"), true).toString());
}

void Setting::passwordAccepted(const QString &password)
{
    const QString stored = cachedText(QLatin1String(passwordName));
    if (stored.isEmpty() || stored == PasswordVault::marker() || stored == m_movingEnciphered)
        return;
    if (decrypt(stored) == password)
        moveToKeyring(password);
}

void Setting::moveToKeyring(const QString &password)
{
    if (!PasswordVault::isEnabled() || password.isEmpty())
        return;
    m_movingEnciphered = encrypt(password);
    m_formerAccount = m_vault->hasPassword() ? m_vault->account() : QString();
    m_vault->write(getValue(QStringLiteral("login"), true).toString(), password);
}

void Setting::keyringWritten(const QString &account, const QString &password, bool ok)
{
    const QString enciphered = encrypt(password);
    if (enciphered == m_movingEnciphered)
        m_movingEnciphered.clear();
    // without the keyring the enciphered row stays; a password saved since
    // this one was handed over is not replaced by the marker either
    if (!ok || cachedText(QLatin1String(passwordName)) != enciphered)
        return;

    QSqlDatabase db = threadDatabase();
    if (!NamedValueTable::write(db, QStringLiteral("MainSettings"), QLatin1String(passwordName),
                                PasswordVault::marker(), writeFailureText))
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_cache.insert(QLatin1String(passwordName), PasswordVault::marker());
    }
    // the enciphered password must not linger in the write-ahead log (the
    // table's own page is cleared by secure_delete)
    purgeWriteAheadLog(db);
    qDebug() << "void Setting::keyringWritten() the password lies in the desktop's keyring";

    if (!m_formerAccount.isEmpty() && m_formerAccount != account)
        m_vault->remove(m_formerAccount);
    m_formerAccount.clear();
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
