#ifndef SETTINGWIDGET_H
#define SETTINGWIDGET_H

#include <QDialog>

class QLineEdit;
class QPushButton;

// The account settings dialog. For now it holds the login and the password;
// the notification and sound options and the credentials check join it later.
class SettingWidget : public QDialog
{
    Q_OBJECT

public:
    explicit SettingWidget(QWidget *parent = nullptr);

    bool isCancelled() const { return m_cancelled; }

signals:
    void update_data();

public slots:
    void loadSetting();
    void on_btnSave_clicked();
    void on_btnCancel_clicked();
    void passOrUserChange(const QString &text);

private:
    QLineEdit *m_login = nullptr;
    QLineEdit *m_password = nullptr;
    bool m_cancelled = false;
    bool m_accountChanged = false;
};

#endif // SETTINGWIDGET_H
