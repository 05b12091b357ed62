// The update cycle as the main window sees it: the timer, the busy
// indicator, the connection status, the header and the tray icon.

#include "mainwidget.h"
#include "ui_mainwindow.h"

#include "filter.h"
#include "gigcore.h"
#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "session.h"
#include "setting.h"
#include "statuswidget.h"
#include "trayicons.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QSpacerItem>

namespace {

// the balance as the header shows it: no balance or "0" reads "0,00 CRD"
QString balanceText(const QString &sum)
{
    if (sum.isEmpty() || sum == QLatin1String("0"))
        return QStringLiteral("0,00 CRD");
    return sum + QLatin1String(" CRD");
}

} // namespace

int MainWidget::updateInterval(int verifyTime)
{
    switch (verifyTime) {
    case 0: return 10800000;  // every 3 hours
    case 1: return 3600000;   // every hour
    case 2: return 1800000;   // every 30 minutes
    case 3: return 300000;    // every 5 minutes
    default: return 0;        // not a choice of the dialog: no timer
    }
}

void MainWidget::restartMainTimer()
{
    mainTimer->stop();
    const int interval = updateInterval(
        Setting::instance()->getValue(QStringLiteral("verify_time"), false).toInt());
    if (interval > 0)
        mainTimer->start(interval);
    // the tool tip tells when the next tick will update, if it will
    if (!statusWidget)
        return;   // the status bar is made after the header
    const QVariant enabled = Setting::instance()->getValue(QStringLiteral("enable_update"), false);
    const bool updatesOff = !enabled.isNull() && enabled.toString() == QLatin1String("false");
    statusWidget->setNextUpdate(mainTimer->isActive() && !updatesOff
                                    ? QDateTime::currentDateTime().addMSecs(mainTimer->remainingTime())
                                    : QDateTime());
}

void MainWidget::updateMainTimer()
{
    // the core knows whether a cycle runs; the busy indicator only shows it
    if (GigCore::instance()->isRunning())
        return;
    const QVariant enabled = Setting::instance()->getValue(QStringLiteral("enable_update"), false);
    if (!enabled.isNull() && enabled.toString() == QLatin1String("false"))
        return;

    qDebug() << "update main timer";
    loaderLabel->show();
    mainTimer->stop();
    if (statusWidget->status() != 0)
        statusWidget->setStatus(1);
    GigCore::instance()->update();
    restartMainTimer();
}

void MainWidget::change_filter(bool on)
{
    Setting::instance()->setValue(QStringLiteral("filter_on"), on, false);
    Filter::instance()->setOn(on);
    updateMainTimer();
}

void MainWidget::dataUpdate()
{
    GigCore *core = GigCore::instance();
    // the settings dialog's check of typed credentials says nothing about
    // the connection of the stored account: the dialog alone answers it
    if (core->answersCheck())
        return;
    qDebug() << "data update";
    const int status = core->status();
    iconTimer.stop();
    if (status == 0) {
        TrayIcons::show(trayIcon, QStringLiteral(":/image/image/tray_icon.png"));
        statusWidget->setStatus(0);
        statusWidget->setFailure(QString());
        statusWidget->setLastSuccess(core->lastSuccessTime());
        showPopUpMessage();
    } else {
        TrayIcons::show(trayIcon, QStringLiteral(":/image/image/tray_icon_dis.png"));
        statusWidget->setStatus(2);
        statusWidget->setFailure(core->lastErrorText().isEmpty() ? tr("the server could not be reached")
                                                                  : core->lastErrorText());
        // an open preview or search stays: what they show has not gone anywhere
        if (!previewShown && !showsSearch()) {
            clear();
            ui->scrollWidget->layout()->addItem(listSpacer);
        }
    }
    loaderLabel->hide();

    // the folders may have changed; the folder the user chose stays chosen
    // while it exists. Its list is built once, by updateParamGUI(), which
    // also refreshes the tray counts in every view.
    if (currentView == GTopMenu::PrivateMessages) {
        stopListBuild();
        scrollToProjectId = 0;
        // a folder the keyboard is on keeps the focus through the rebuild
        auto *focusedFolder = qobject_cast<GLeftMenuItem *>(QApplication::focusWidget());
        const bool refocus = focusedFolder && ui->gleftmenu->items.contains(focusedFolder);
        const int focusedId = refocus ? focusedFolder->id : 0;   // the fixed folders' ids are 0 and below
        const Qt::FocusReason reason = focusedFolder && focusedFolder->showsFocusMark() ? Qt::TabFocusReason
                                                                                        : Qt::MouseFocusReason;
        currentFolder = loadFolders(currentFolder);
        fitLeftMenuWidth();
        showBadges();
        // the new entries are shown once the event loop runs: the focus then
        if (refocus) {
            QMetaObject::invokeMethod(this, [this, focusedId, reason] {
                for (GLeftMenuItem *item : qAsConst(ui->gleftmenu->items)) {
                    if (item->id == focusedId && item->isVisible())
                        item->setFocus(reason);
                }
            }, Qt::QueuedConnection);
        }
    }
    updateParamGUI();
}

void MainWidget::updateParamGUI()
{
    const SessionData session = Session::instance()->data();
    qDebug() << "void MainWidget::updateParamGUI()" << session.login;
    // a cycle that never reached the server leaves no session: keep what the
    // header showed rather than blanking the login and balance
    if (!session.login.isEmpty()) {
        ui->lbBalance->setText(balanceText(session.sum));
        ui->lbLogin->setText(session.login);
        actBill->setText(balanceText(session.sum));
    }
    setGRTCount(session.grt_count);

    // search results come from the archive and stay, as a preview does:
    // the user may be reading them
    if (!previewShown && !showsSearch()) {
        if (currentView == GTopMenu::Projects)
            loadProjectst(currentProjectType);
        else
            loadPrivateMessage(currentFolder);
        createToolTip();
        return;
    }
    if (GigCore::instance()->status() == 0) {
        countPreviewMessageNotRead();
        updateProjectCounters();
    }
    createToolTip();
}

void MainWidget::updateAccountInfo()
{
    const SessionData session = Session::instance()->data();
    ui->lbLogin->setText(!session.login.isEmpty()
                             ? session.login
                             : Setting::instance()->getValue(QStringLiteral("login"), true).toString());
    ui->lbBalance->setText(balanceText(session.sum));
    if (mainTimer)
        restartMainTimer();
}

void MainWidget::setGRTCount(int n)
{
    if (n == 0) {
        ui->lbCountGRT->hide();
        actGRT->setText(tr("GRT"));
        return;
    }
    ui->lbCountGRT->setText(QString::number(n));
    ui->lbCountGRT->show();
    actGRT->setText(QString::number(n) + QLatin1Char(' ') + tr("GRT"));
}

void MainWidget::updateTimerIcon()
{
    if (iconState == 0) {
        TrayIcons::show(trayIcon, QStringLiteral(":/image/image/tray_icon_dis.png"));
        iconState = 1;
    } else {
        TrayIcons::show(trayIcon, QStringLiteral(":/image/image/tray_icon.png"));
        iconState = 0;
    }
}
