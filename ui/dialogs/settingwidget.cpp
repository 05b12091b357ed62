#include "settingwidget.h"

#include "session.h"
#include "setting.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

SettingWidget::SettingWidget(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Setting"));

    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("gloginedit"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("gpassedit"));
    m_password->setEchoMode(QLineEdit::Password);

    auto *btnSave = new QPushButton(tr("Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setAutoDefault(false);
    auto *btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto *form = new QFormLayout(this);
    form->addRow(tr("Account: "), m_login);
    form->addRow(QString(), m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnSave);
    form->addRow(buttons);

    loadSetting();

    connect(btnSave, &QPushButton::clicked, this, &SettingWidget::on_btnSave_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &SettingWidget::on_btnCancel_clicked);
    connect(m_login, &QLineEdit::textChanged, this, &SettingWidget::passOrUserChange);
    connect(m_password, &QLineEdit::textChanged, this, &SettingWidget::passOrUserChange);

    // filling the edits above does not count as a change
    m_accountChanged = false;
    m_cancelled = false;
}

void SettingWidget::loadSetting()
{
    m_login->setText(Setting::instance()->getValue(QStringLiteral("login"), true).toString());
    m_password->setText(Setting::instance()->getValue(QStringLiteral("password"), true).toString());
}

void SettingWidget::passOrUserChange(const QString &)
{
    qDebug() << "void SettingWidget::passOrUserChange(QString)" << m_accountChanged;
    m_accountChanged = true;
}

void SettingWidget::on_btnSave_clicked()
{
    m_cancelled = false;
    if (m_login->text().isEmpty() || m_password->text().isEmpty()) {
        QMessageBox::warning(nullptr, tr("Error"), tr("Login or pass can`t be null"), QMessageBox::Ok);
        return;
    }

    Setting *setting = Setting::instance();
    const bool firstStart = setting->getValue(QStringLiteral("first_start"), false).toBool();

    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    setting->setValue(QStringLiteral("login"), m_login->text(), true);
    setting->setValue(QStringLiteral("password"), m_password->text(), true);
    setting->setValue(QStringLiteral("first_start"), false, false);
    db.commit();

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

    // the credentials shown are never verified yet, so the program must end
    // when no account was ever saved, or while no configuration is saved
    Setting *setting = Setting::instance();
    const bool neverWritten = !setting->getValue(QStringLiteral("login"), true).isValid()
        || !setting->getValue(QStringLiteral("password"), true).isValid();
    const bool mustEnd = neverWritten || setting->getValue(QStringLiteral("first_start"), false).toBool();

    if (mustEnd) {
        // exit() rather than quit(): quit() asks the windows first and may be
        // refused, and it does nothing before the event loop runs (first
        // start), which is why the dialog is closed as well
        QCoreApplication::exit(0);
    }
    hide();
}
