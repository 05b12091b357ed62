#ifndef SETTING_H
#define SETTING_H

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

class PasswordVault;
class QDialog;

// The program's named settings: every row of MainSettings cached in memory,
// written through to the table at once. Safe to use from the GUI thread and
// the parser thread: each thread reaches the table through its own connection
// and the cache is guarded by a mutex.
class Setting : public QObject
{
    Q_OBJECT

public:
    // Builds the settings dialog; it must have the signal update_data().
    using DialogFactory = QDialog *(*)();

    static Setting *instance();

    QVariant getValue(QString name, bool crypt_value);
    QVariant getValueDB(QString name, bool crypt_value);
    void setValue(QString name, QVariant value, bool crypt_value);
    void loadSettings();
    // Puts a value into the cache that someone else has written to the
    // table inside a transaction of their own, once it is committed.
    void cacheValue(const QString &name, const QVariant &value);
    void showSettings();

    // The data directory (with a trailing slash) that holds the database.
    QString dataDirectory() const { return m_dataDirectory; }

    // The dialog lives in the user-interface layer, which registers it here.
    static void setDialogFactory(DialogFactory factory);

    // The password lies in the desktop's keyring, which has not given it
    // (locked, or no longer there): reading it gives an empty text.
    bool passwordUnavailable() const;
    // Asks the keyring for the password once more, without waiting for it.
    void fetchPassword();
    // The server accepted this password: one still stored enciphered moves
    // into the keyring.
    void passwordAccepted(const QString &password);
    PasswordVault *passwordVault() const { return m_vault; }

signals:
    void update_data();

private slots:
    void keyringWritten(const QString &account, const QString &password, bool ok);

private:
    Setting();

    // How long start-up waits for the keyring before going on without it
    static const int keyringStartupWait = 10000;

    // Hands the password to the keyring; the row keeps the enciphered value
    // until the keyring has taken it.
    void moveToKeyring(const QString &password);
    QString cachedText(const QString &name) const;

    mutable QMutex m_mutex;
    QMap<QString, QVariant> m_cache;
    QString m_dataDirectory;
    static DialogFactory s_dialogFactory;

    PasswordVault *m_vault;
    // the enciphered value in the row while the keyring is taking it over
    QString m_movingEnciphered;
    // the login whose keyring entry held the password before the move
    QString m_formerAccount;
};

#endif // SETTING_H
