#ifndef PASSWORDVAULT_H
#define PASSWORDVAULT_H

#include <QObject>
#include <QString>

// The account's password in the desktop's keyring: the Secret Service of
// GNOME Keyring or KWallet, reached through QtKeychain. The settings table
// then holds only marker() in its "password" row. Every request answers later
// by a signal; start-up may wait for a read within a bound.
//
// The vault also keeps the password the keyring gave, so that the program
// asks the keyring once a run rather than at every authentication.
class PasswordVault : public QObject
{
    Q_OBJECT

public:
    explicit PasswordVault(QObject *parent = nullptr);

    // GIGBELL_KEYRING=off keeps the keyring out of it: the password stays
    // enciphered in the settings table, as without a keyring
    static bool isEnabled();
    // What the "password" row holds when the password lies in the keyring.
    // The cipher writes Base64 only, so no enciphered password looks like it.
    static QString marker();
    // What the user is told when the password lies in the keyring and the
    // keyring did not give it.
    static QString notGivenText();

    // Starts writing the account's password; written() answers.
    void write(const QString &account, const QString &password);
    // Starts reading the account's password unless a read of it runs;
    // readFinished() answers and password() then holds what was given.
    void read(const QString &account);
    // Starts removing the account's entry; nothing answers.
    void remove(const QString &account);

    // Waits, taking no user input meanwhile, until the running read has
    // answered or the time is up; whether the password is known then.
    bool waitForRead(int milliseconds);
    bool isReading() const { return !m_readingAccount.isEmpty(); }

    // The password the keyring gave (or took) last, and for whom
    bool hasPassword() const { return m_known; }
    QString password() const { return m_password; }
    QString account() const { return m_account; }
    void forget();

signals:
    void written(const QString &account, const QString &password, bool ok);
    void readFinished(const QString &account, bool ok);

private:
    static QString serviceName();

    QString m_readingAccount;
    bool m_known = false;
    QString m_password;
    QString m_account;
};

#endif // PASSWORDVAULT_H
