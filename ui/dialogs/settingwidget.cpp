#include "settingwidget.h"
#include "ui_settingwidget.h"

#include "alertrulesdialog.h"
#include "autostart.h"
#include "gigcore.h"
#include "layoutsettle.h"
#include "language.h"
#include "multimedia.h"
#include "noticedetails.h"
#include "notifierchoice.h"
#include "passwordvault.h"
#include "session.h"
#include "setting.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlQuery>

SettingWidget::SettingWidget(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SettingWidget)
{
    ui->setupUi(this);
    m_designedHeight = height();
    // pop-up and sound per kind, and the quiet hours: stored by their own OK
    connect(ui->btnNoticeDetails, &QPushButton::clicked, this, [this] {
        auto *details = new NoticeDetails(this);
        details->setAttribute(Qt::WA_DeleteOnClose);
        details->open();
    });
    // the alert rules keep their own dialog and are saved by it
    connect(ui->btnAlertRules, &QPushButton::clicked, this, [this] { AlertRulesDialog(this).exec(); });
    // the check boxes and radio buttons take the library's green
    QPalette accents = palette();
    accents.setColor(QPalette::Highlight, QColor(0x5d, 0xa2, 0x3e));
    setPalette(accents);

    loadSetting();

    ui->lbUserSong->installEventFilter(this);
    // the play buttons and the song label answer the keyboard as well
    ui->gplaypause_standart->installEventFilter(this);
    ui->gplaypause_user->installEventFilter(this);
    connect(ui->gplaypause_standart, &GPlayPause::clicked, this, &SettingWidget::standart_play);
    connect(ui->gplaypause_user, &GPlayPause::clicked, this, &SettingWidget::user_play);
    ui->cbVerifyTime->lineEdit()->setReadOnly(true);
    ui->cbVerifyTime->lineEdit()->installEventFilter(this);
    connect(ui->rbtnUser, &QRadioButton::clicked, this, &SettingWidget::userSoundClicked);

    showVerified(GigCore::instance()->status() != 2);
    // an empty password field would otherwise be a riddle
    showAccountError(Setting::instance()->passwordUnavailable() ? PasswordVault::notGivenText() : QString());

    connect(Multimedia::instance(), &Multimedia::finished, this, &SettingWidget::finished_play);
    connect(GigCore::instance(), &GigCore::dataUpdate, this, &SettingWidget::coreUpdate);
    connect(ui->gloginedit, &QLineEdit::textChanged, this, &SettingWidget::passOrUserChange);
    connect(ui->gpassedit, &QLineEdit::textChanged, this, &SettingWidget::passOrUserChange);

    // filling the edits above does not count as a change
    m_accountChanged = false;
    m_cancelled = false;
}

SettingWidget::~SettingWidget()
{
    delete ui;
}

void SettingWidget::loadSetting()
{
    Setting *setting = Setting::instance();
    ui->gloginedit->setText(setting->getValue(QStringLiteral("login"), true).toString());
    ui->gpassedit->setText(setting->getValue(QStringLiteral("password"), true).toString());
    ui->chbPopWindows->setChecked(setting->getValue(QStringLiteral("pop_window"), false).toBool());
    ui->chbSoundNotification->setChecked(setting->getValue(QStringLiteral("sound_notification"), false).toBool());
    ui->chbMinimizeTray->setChecked(setting->getValue(QStringLiteral("minimize_tray"), false).toBool());
    ui->chbPopUpDisableAutom->setChecked(
        setting->getValue(QStringLiteral("popup_dasable_notification"), false).toBool());
    ui->cbNotificationStyle->setCurrentIndex(NotifierChoice::style());
    const QString userSong = setting->getValue(QStringLiteral("user_song"), false).toString();
    showUserSong(userSong.isEmpty() ? tr("Select song") : userSong);
    if (setting->getValue(QStringLiteral("standart_song"), false).toBool()) {
        ui->rbtnStandart->setChecked(true);
    } else if (userSongUsable()) {
        ui->rbtnUser->setChecked(true);
    } else {
        // the user's sound without a file would be silence: the standard sound stays
        qDebug().noquote() << "void SettingWidget::loadSetting() no user sound file" << userSong;
        ui->rbtnStandart->setChecked(true);
    }
    ui->chbAutoload->setChecked(setting->getValue(QStringLiteral("autoload"), false).toBool());
    ui->cbVerifyTime->setCurrentIndex(setting->getValue(QStringLiteral("verify_time"), false).toInt());
    // updates stop only when "false" is stored; a new database has no value yet
    const QVariant enableUpdate = setting->getValue(QStringLiteral("enable_update"), false);
    ui->chbEnableUpdate->setChecked(enableUpdate.isNull() || enableUpdate.toString() != QLatin1String("false"));
    ui->cmbLanguage->setCurrentIndex(Language::choiceIndex(setting->getValue(Language::settingName(), false).toString()));
}

void SettingWidget::showVerified(bool verified)
{
    ui->lbVerify->setVisible(verified);
    ui->btnVerify->setVisible(!verified);
    ui->btnSave->setEnabled(verified);
    // Enter saves once the account is verified, and verifies it before
    ui->btnSave->setDefault(verified);
    ui->btnVerify->setDefault(!verified);
}

void SettingWidget::on_btnVerify_clicked()
{
    qDebug() << "verify clicked";
    // nothing to ask the server about
    if (ui->gloginedit->text().isEmpty()) {
        showAccountError(tr("Enter the login to check the account."));
        ui->gloginedit->setFocus();
        return;
    }
    if (ui->gpassedit->text().isEmpty()) {
        showAccountError(tr("Enter the password to check the account."));
        ui->gpassedit->setFocus();
        return;
    }
    showAccountError(QString());
    startCheck();
}

void SettingWidget::startCheck()
{
    // an update cycle's end would be taken for the check's answer: wait for it
    if (GigCore::instance()->isRunning()) {
        m_checkWaiting = true;
        return;
    }
    m_checkWaiting = false;
    m_checkInFlight = true;
    GigCore::instance()->checkAuth(ui->gloginedit->text(), ui->gpassedit->text());
}

void SettingWidget::showAccountError(const QString &sentence)
{
    ui->lbAccountError->setText(sentence);
    ui->lbAccountError->setVisible(!sentence.isEmpty());
    // a long sentence wraps and makes the dialog taller, never wider, and
    // never squeezes the rows below it
    settleLayouts(ui->lbAccountError, this);
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    setFixedHeight(qMax(m_designedHeight, needed));
}

QString SettingWidget::checkFailureText() const
{
    const QString reason = GigCore::instance()->lastErrorText();
    // what the parser notes when the server answers that the pair is not valid
    if (reason == QLatin1String("user or password not valid"))
        return tr("Wrong login or password.");
    if (reason.isEmpty())
        return tr("The account could not be checked.");
    return reason;
}

void SettingWidget::coreUpdate()
{
    qDebug() << "core update";
    // only the answer to our own check counts: an ordinary cycle says nothing
    // about the login and password being edited here
    if (m_checkWaiting) {
        startCheck();
        return;
    }
    if (!m_checkInFlight)
        return;
    m_checkInFlight = false;

    const bool failed = GigCore::instance()->status() == 2;
    // the check mark takes the place of the Verify button; keep the focus in the row
    const bool focusWasOnVerify = ui->btnVerify->hasFocus();
    showVerified(!failed);
    ui->gloginedit->setFailed(failed);
    ui->gpassedit->setFailed(failed);
    showAccountError(failed ? checkFailureText() : QString());
    if (focusWasOnVerify && !failed)
        ui->btnSave->setFocus();
}

void SettingWidget::passOrUserChange(QString)
{
    qDebug() << "void SettingWidget::passOrUserChange(QString)" << m_accountChanged;
    showVerified(false);
    ui->gloginedit->setFailed(false);
    ui->gpassedit->setFailed(false);
    showAccountError(QString());
    // the answer to a check of the former text no longer tells anything
    m_checkInFlight = false;
    m_checkWaiting = false;
    m_accountChanged = true;
}

QString SettingWidget::userSongPath() const
{
    // the label's text without its markup: every "<" up to the next ">" goes,
    // then the escapes that showUserSong() put in are undone
    const QString text = ui->lbUserSong->text();
    QString path;
    bool inTag = false;
    for (const QChar c : text) {
        if (inTag) {
            if (c == QLatin1Char('>'))
                inTag = false;
        } else if (c == QLatin1Char('<')) {
            inTag = true;
        } else {
            path += c;
        }
    }
    path.replace(QLatin1String("&lt;"), QLatin1String("<"));
    path.replace(QLatin1String("&gt;"), QLatin1String(">"));
    path.replace(QLatin1String("&quot;"), QLatin1String("\""));
    path.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return path;
}

void SettingWidget::showUserSong(const QString &path)
{
    // a file name may hold "<", ">" or "&": escaped, it stays text
    ui->lbUserSong->setText(QLatin1String("<a href=\"javascript(0)\" style=\"color:#5da23e;\">")
                            + path.toHtmlEscaped() + QLatin1String("</a>"));
    ui->lbUserSong->setToolTip(path);
}

void SettingWidget::on_btnSave_clicked()
{
    m_cancelled = false;
    if (ui->gloginedit->text().isEmpty() || ui->gpassedit->text().isEmpty()) {
        QMessageBox::warning(nullptr, tr("Error"), tr("Login or pass can`t be null"), QMessageBox::Ok);
        return;
    }

    Setting *setting = Setting::instance();
    const bool firstStart = setting->getValue(QStringLiteral("first_start"), false).toBool();
    // "Select song" is what the label shows when no file was chosen: that is no path
    QString userSong = userSongPath();
    if (userSong == tr("Select song"))
        userSong.clear();

    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    setting->setValue(QStringLiteral("login"), ui->gloginedit->text(), true);
    setting->setValue(QStringLiteral("password"), ui->gpassedit->text(), true);
    setting->setValue(QStringLiteral("pop_window"), ui->chbPopWindows->isChecked(), false);
    setting->setValue(QStringLiteral("sound_notification"), ui->chbSoundNotification->isChecked(), false);
    // the user's sound without its file would be silence
    setting->setValue(QStringLiteral("standart_song"), ui->rbtnStandart->isChecked() || !userSongUsable(), false);
    setting->setValue(QStringLiteral("user_song"), userSong, false);
    setting->setValue(QStringLiteral("file_user_song"), QString(), false);
    setting->setValue(QStringLiteral("autoload"), ui->chbAutoload->isChecked() ? 1 : 0, false);
    setting->setValue(QStringLiteral("verify_time"), ui->cbVerifyTime->currentIndex(), false);
    setting->setValue(QStringLiteral("minimize_tray"), ui->chbMinimizeTray->isChecked(), false);
    setting->setValue(QStringLiteral("first_start"), false, false);
    setting->setValue(QStringLiteral("popup_dasable_notification"), ui->chbPopUpDisableAutom->isChecked(), false);
    setting->setValue(QLatin1String(NotifierChoice::styleKey), ui->cbNotificationStyle->currentIndex(), false);
    setting->setValue(QStringLiteral("enable_update"), ui->chbEnableUpdate->isChecked(), false);
    setting->setValue(Language::settingName(), Language::choiceAt(ui->cmbLanguage->currentIndex()), false);
    db.commit();

    Autostart::setEnabled(ui->chbAutoload->isChecked());

    if (!firstStart && m_accountChanged) {
        // another account: its messages and project marks are not ours
        QSqlQuery query;
        query.exec(QStringLiteral("Delete from Messages"));
        query.exec(QStringLiteral("Delete from ConOnFolder"));
        query.exec(QStringLiteral("Delete from ReadProjects"));
        Session::instance()->clear();
        emit update_data();
    }
    hide();
}

void SettingWidget::on_btnCancel_clicked()
{
    m_cancelled = true;

    // unverified credentials of an account that was never saved, or no
    // configuration saved at all: the program cannot go on
    Setting *setting = Setting::instance();
    bool mustEnd;
    if (ui->lbVerify->isHidden()
        && (!setting->getValue(QStringLiteral("login"), true).isValid()
            || !setting->getValue(QStringLiteral("password"), true).isValid()))
        mustEnd = true;
    else
        mustEnd = setting->getValue(QStringLiteral("first_start"), false).toBool();

    if (mustEnd) {
        // exit() rather than quit(): quit() asks the windows first and may be
        // refused, and it does nothing before the event loop runs (first
        // start), which is why the dialog is closed as well
        QCoreApplication::exit(0);
    }
    hide();
}

void SettingWidget::reject()
{
    on_btnCancel_clicked();
}

void SettingWidget::standart_play(bool pause)
{
    if (!pause)
        Multimedia::instance()->play(Multimedia::standardSound());
    else
        Multimedia::instance()->stop();
}

void SettingWidget::user_play(bool pause)
{
    if (!pause) {
        const QString path = userSongPath();
        if (!path.isEmpty() && path != tr("Select song")) {
            Multimedia::instance()->play(path);
        } else {
            // nothing to play: the button does not stay in its playing look
            const QSignalBlocker blocker(ui->gplaypause_user);
            ui->gplaypause_user->setPause(true);
        }
    } else {
        Multimedia::instance()->stop();
    }
}

void SettingWidget::finished_play()
{
    ui->gplaypause_standart->setPause(true);
    ui->gplaypause_user->setPause(true);
}

void SettingWidget::cbeditTextChanged(QString)
{
}

bool SettingWidget::userSongUsable() const
{
    const QString path = userSongPath();
    return !path.isEmpty() && path != tr("Select song") && QFileInfo(path).isFile();
}

void SettingWidget::userSoundClicked()
{
    if (userSongUsable())
        return;
    QMessageBox::warning(this, tr("Warning"),
                         tr("Choose a sound file first (click the link): until then the standard sound plays."),
                         QMessageBox::Ok);
    ui->rbtnStandart->setChecked(true);
}

void SettingWidget::chooseUserSong()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Select file"), QString(), QStringLiteral("*.mp3 *.wav"));
    if (!file.isEmpty())
        showUserSong(file);
}

bool SettingWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool activateKey = event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space
            || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
            || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);

    if (watched == ui->lbUserSong) {
        if (event->type() == QEvent::MouseButtonRelease || activateKey) {
            chooseUserSong();
            return true;
        }
    } else if (watched == ui->cbVerifyTime->lineEdit()) {
        // the text cannot be edited: a click on it opens the list, as the arrow does
        if (event->type() == QEvent::MouseButtonRelease) {
            ui->cbVerifyTime->showPopup();
            return true;
        }
    } else if (watched == ui->gplaypause_standart || watched == ui->gplaypause_user) {
        if (activateKey) {
            static_cast<GPlayPause *>(watched)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
