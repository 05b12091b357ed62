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
    // sends the credentials check, or waits for a running cycle to end first
    void startCheck();
    // the short sentence under the account row; empty hides it
    void showAccountError(const QString &sentence);
    // why the last credentials check failed, in words for the user
    QString checkFailureText() const;
    // a sound file that exists is chosen
    bool userSongUsable() const;
    void userSoundClicked();

    Ui::SettingWidget *ui;
    bool m_cancelled = false;
    bool m_accountChanged = false;
    // our own check was sent and its dataUpdate() has not come yet
    bool m_checkInFlight = false;
    // Verify was pressed while a cycle ran: the check goes out when it ends
    bool m_checkWaiting = false;
    // the height of the form as designed; the dialog grows only for a long sentence
    int m_designedHeight = 0;
};

#endif // SETTINGWIDGET_H
