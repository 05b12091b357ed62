/*
 * Stores, fetches and deletes one password per account in the desktop keyring through QtKeychain's
 * asynchronous jobs, all under one service name. Each job is parented to the vault and reports
 * through its finished signal. A successful write or read fills the cached account and password
 * and sets m_known, which forget() clears. read() marks the account it is fetching, so a second
 * call for the same account does not start another job, and waitForRead() runs a local event loop
 * until that read ends or the time runs out.
 */
#include "passwordvault.h"

#include <qt6keychain/keychain.h>

#include <QDebug>
#include <QEventLoop>
#include <QTimer>

PasswordVault::PasswordVault(QObject *parent)
    : QObject(parent)
{
}

bool PasswordVault::isEnabled()
{
    // Only "off", in any letter case, turns the keyring off. An unset variable gives an empty
    // text, which keeps it on.
    return qEnvironmentVariable("GIGBELL_KEYRING").compare(QLatin1String("off"), Qt::CaseInsensitive) != 0;
}

QString PasswordVault::marker()
{
    return QStringLiteral("{desktop keyring}");
}

QString PasswordVault::notGivenText()
{
    return tr("The desktop's keyring did not give the password");
}

QString PasswordVault::serviceName()
{
    // the entry shows in the keyring's manager as "Gigbell", one per login
    return QStringLiteral("Gigbell");
}

void PasswordVault::write(const QString &account, const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(serviceName(), this);
    job->setKey(account);
    job->setTextData(password);
    // never the plain-text file QtKeychain would fall back to
    job->setInsecureFallback(false);
    // The password is captured by value, so the cache takes exactly the text that was written, and
    // the signal carries it too.
    connect(job, &QKeychain::Job::finished, this, [this, account, password](QKeychain::Job *finished) {
        const bool ok = finished->error() == QKeychain::NoError;
        if (ok) {
            m_known = true;
            m_password = password;
            m_account = account;
        } else {
            qDebug().noquote() << "void PasswordVault::write() the keyring did not take the password:"
                               << finished->errorString();
        }
        emit written(account, password, ok);
    });
    job->start();
}

void PasswordVault::read(const QString &account)
{
    // While a read of the same account is running, no second job is started; the first job's
    // readFinished still arrives.
    if (m_readingAccount == account)
        return;
    m_readingAccount = account;
    auto *job = new QKeychain::ReadPasswordJob(serviceName(), this);
    job->setKey(account);
    job->setInsecureFallback(false);
    connect(job, &QKeychain::Job::finished, this, [this, account](QKeychain::Job *finished) {
        // Cleared only while it still names this account: a read of another account started in the
        // meantime keeps its mark.
        if (m_readingAccount == account)
            m_readingAccount.clear();
        const bool ok = finished->error() == QKeychain::NoError;
        if (ok) {
            m_known = true;
            // The cast holds because this handler is connected only to the ReadPasswordJob made
            // above.
            m_password = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
            m_account = account;
        } else {
            qDebug().noquote() << "void PasswordVault::read() the keyring did not give the password:"
                               << finished->errorString();
        }
        emit readFinished(account, ok);
    });
    job->start();
}

void PasswordVault::remove(const QString &account)
{
    auto *job = new QKeychain::DeletePasswordJob(serviceName(), this);
    job->setKey(account);
    job->setInsecureFallback(false);
    // No finished handler is connected, so the cache stays as it is and a failure goes unreported.
    job->start();
}

bool PasswordVault::waitForRead(int milliseconds)
{
    if (isReading()) {
        // a keyring that hangs (or a prompt nobody answers) must not hold
        // the program: the read goes on, and its answer still counts later
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        connect(this, &PasswordVault::readFinished, &loop, &QEventLoop::quit);
        // User input is held back while waiting. The result returned below may come from an
        // earlier read or write, not from this read.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return m_known;
}

void PasswordVault::forget()
{
    m_known = false;
    m_password.clear();
    m_account.clear();
}
