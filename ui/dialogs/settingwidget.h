#ifndef SETTINGWIDGET_H
#define SETTINGWIDGET_H

#include <QDialog>
#include <QString>

namespace Ui {
class SettingWidget;
}

// The settings dialog: the marketplace account (checked against the server
// before it can be saved), notifications and sounds, the update interval and
// starting with the session. Created anew for each Setting::showSettings().
class SettingWidget : public QDialog
{
    Q_OBJECT

public:
    explicit SettingWidget(QWidget *parent = nullptr);
    ~SettingWidget() override;

    bool isCancelled() const { return m_cancelled; }

    // the path shown by lbUserSong: its text without the markup
    QString userSongPath() const;

signals:
    void update_data();

public slots:
    void loadSetting();
    void on_btnVerify_clicked();
    void on_btnSave_clicked();
    void on_btnCancel_clicked();
    void coreUpdate();
    void passOrUserChange(QString text);
    void standart_play(bool pause);
    void user_play(bool pause);
    void finished_play();
    void cbeditTextChanged(QString text);

    // Esc and the window's close button follow the rules of Cancel
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showUserSong(const QString &path);
    void chooseUserSong();
    void showVerified(bool verified);

    Ui::SettingWidget *ui;
    bool m_cancelled = false;
    bool m_accountChanged = false;
};

#endif // SETTINGWIDGET_H
