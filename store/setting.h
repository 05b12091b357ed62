#ifndef SETTING_H
#define SETTING_H

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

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

signals:
    void update_data();

private:
    Setting();

    mutable QMutex m_mutex;
    QMap<QString, QVariant> m_cache;
    QString m_dataDirectory;
    static DialogFactory s_dialogFactory;
};

#endif // SETTING_H
