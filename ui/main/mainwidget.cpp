#include "mainwidget.h"
#include "archivechecker.h"
#include "ui_mainwindow.h"

#include "about.h"
#include "alertrulesdialog.h"
#include "appconstants.h"
#include "filter.h"
#include "gigcore.h"
#include "gleftmenu.h"
#include "headerpills.h"
#include "itemlook.h"
#include "desktopnotifier.h"
#include "noticepolicy.h"
#include "notifierchoice.h"
#include "popupnotifier.h"
#include "serverlink.h"
#include "setting.h"
#include "statuswidget.h"
#include "threadcreatelist.h"
#include "trayhostwatcher.h"
#include "trayicons.h"
#include "unreadcounter.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QMovie>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QUrl>
#include <QWindow>

namespace {

const char settingsFrameStyle[] = "QFrame { border:1px solid #f0f0f0; border-radius:10px; background-color: rgb(240, 240, 240); }";
const char settingsFrameHoverStyle[] = "QFrame { border:1px solid #e6e6e6; border-radius:10px; background-color: rgb(230, 230, 230); }";
const char loginStyle[] = "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(241, 193, 78, 255), stop:1 rgba(241, 155, 70, 255));border:1px solid #d8ae46;border-radius:10px";
const char loginHoverStyle[] = "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(241, 213, 98, 255), stop:1 rgba(241, 155, 70, 255));border:1px solid #d8ae46;border-radius:10px";
const char exitStyle[] = "border:1px solid #f0f0f0; border-radius:10px; background-color: rgb(240, 240, 240);";
const char exitHoverStyle[] = "border:1px solid #e6e6e6; border-radius:10px; background-color: rgb(230, 230, 230);";

bool isClick(QEvent *event)
{
    return event->type() == QEvent::MouseButtonRelease;
}

// Enter or Space on a widget reached with Tab
bool isChoiceKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}


} // namespace

MainWidget::MainWidget(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    // 1. the timers, the form, the size and the place in the middle of the screen
    mainTimer = new QTimer(this);
    quietEndTimer.setSingleShot(true);
    connect(&quietEndTimer, &QTimer::timeout, this, &MainWidget::showPopUpMessage);
    cardTimer.setSingleShot(true);
    cardTimer.setInterval(0);
    connect(&cardTimer, &QTimer::timeout, this, &MainWidget::makeQueuedCards);
    ui->setupUi(this);
    resize(625, 500);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        setGeometry(desktop.width() / 2 - width() / 2, desktop.height() / 2 - height() / 2, 625, 500);
    }
    // every pill of the header as wide as its text needs
    new HeaderPills(ui->widget, {ui->lbLogin, ui->frame_settings, ui->lbExit}, this);
    // the header's texts are grey, the login on its orange pill white
    ItemLook::setCaptionColour(ui->gframetop, ItemLook::plainColour());
    ItemLook::setCaptionColour(ui->lbLogin, Qt::white);

    // 2. the header's links and hover looks
    for (QObject *watched : {static_cast<QObject *>(ui->lbLogo), static_cast<QObject *>(ui->lbLogin),
                             static_cast<QObject *>(ui->widget_balance), static_cast<QObject *>(ui->widget_statistic),
                             static_cast<QObject *>(ui->widget_GRT), static_cast<QObject *>(ui->frame_settings),
                             static_cast<QObject *>(ui->lbExit), static_cast<QObject *>(ui->scrollWidget),
                             static_cast<QObject *>(ui->scrollArea)})
        watched->installEventFilter(this);

    // 3. the tray
    createTrayActions();
    createTray();
    createSearchField();
    createListKeys();

    // 4. the menus, the list and the settings
    connect(ui->gtopmenu, &GTopMenu::changeType, this, &MainWidget::changeType_topmenu);
    connect(ui->gleftmenu, &GLeftMenu::item_change, this, &MainWidget::item_left_menu_cange);
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &MainWidget::whellScrollArea);
    connect(Setting::instance(), &Setting::update_data, this, &MainWidget::updateMainTimer);

    // the unread counts are read in a thread of their own
    counter = new UnreadCounter;
    counter->moveToThread(&counterThread);
    counterThread.setObjectName(QStringLiteral("UnreadCounter"));
    connect(counter, &UnreadCounter::counted, this, &MainWidget::countsArrived, Qt::QueuedConnection);
    countTimer.setSingleShot(true);
    countTimer.setInterval(0);
    connect(&countTimer, &QTimer::timeout, this, &MainWidget::startCount);
    counterThread.start();

    // 5. the spacer below the list, and the header from the session
    listSpacer = new QSpacerItem(40, 10, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    updateAccountInfo();

    // 6. the status bar; the pop-ups (7.) are made when there is news first,
    // which keeps them off the start-up's path
    createStatusBar();

    // 8. the timers
    connect(mainTimer, &QTimer::timeout, this, &MainWidget::updateMainTimer);
    connect(&iconTimer, &QTimer::timeout, this, &MainWidget::updateTimerIcon);
    restartMainTimer();

    // 9. the end of every cycle, the filter dialog, the escrow badge
    connect(GigCore::instance(), &GigCore::dataUpdate, this, &MainWidget::dataUpdate);
    connect(ui->gleftmenu, &GLeftMenu::filterClicked, this, &MainWidget::openFilterDialog);
    setGRTCount(0);

    // 10. the status bar's look (the leading blank and the tab belong to it)
    ui->statusbar->setStyleSheet(QStringLiteral(" QStatusBar {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(243, 242,241,255), stop:0.5 rgba(243, 242, 241, 255), stop:0.51 rgba(230, 230,230, \t255) ,stop:1 rgba(230, 230, 230, 255));border-top:1px solid #dfdede;}QStatusBar::item {border-right:1px solid;  border-right-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0,  stop:0 rgba(222, 222, 222, 255), stop:0.5 rgba(222, 222, 222, 222),stop:0.51  rgba(255, 255, 255, 255),stop:1 rgba(255, 255, 255, 255) );}"));

    // 11. the filter switch
    connect(ui->gleftmenu, &GLeftMenu::filter_change, this, &MainWidget::change_filter);
    {
        // showing the stored state is not the user switching the filter: the
        // switch and the filter store take it quietly, no cycle is started
        const bool filterOn = Setting::instance()->getValue(QStringLiteral("filter_on"), false).toBool();
        const QSignalBlocker quiet(ui->gleftmenu);
        ui->gleftmenu->setFilter(filterOn);
        Filter::instance()->setOn(filterOn);
    }

    // 12. a fading strip over the top edge of the list
    topShadow = new QFrame(ui->scrollArea);
    topShadow->setObjectName(QStringLiteral("topShadow"));
    topShadow->setGeometry(0, 0, ui->scrollArea->width(), 12);
    topShadow->setStyleSheet(QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(240, 240, 240, 255), stop:0.4 rgba(240, 240, 240, 255), stop:1 rgba(240, 240, 240, 10));"));
    topShadow->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Show what is stored at once, and when an account is stored start the
    // first cycle as soon as the event loop runs, rather than leaving an empty
    // list and a red indicator until the first timer tick hours later. What
    // grows with the data (the list, the counts) comes a frame after the
    // window's first paint, so the window itself appears at once.
    QTimer::singleShot(0, this, &MainWidget::loadStoredAfterFirstPaint);

    // Without a tray the window is the only way to the program: it stays on
    // screen. The tray host may also come and go while the program runs:
    // followed through the desktop's own announcements, not by polling.
    archiveChecker = new ArchiveChecker(this);

    hadTray = trayUsable();
    trayHost = new TrayHostWatcher(this);
    trayHost->setTrayPresent(hadTray);
    connect(trayHost, &TrayHostWatcher::changed, this, &MainWidget::trayAvailabilityChanged, Qt::QueuedConnection);
}

void MainWidget::loadStoredAfterFirstPaint()
{
    QWindow *window = windowHandle();
    if (isVisible() && window && !window->isExposed()) {
        waitingForFirstPaint = true;
        window->installEventFilter(this);
        // a window the desktop never exposes (another desktop, minimised)
        // still gets its list
        QTimer::singleShot(2000, this, &MainWidget::loadStored);
        return;
    }
    loadStored();
}

void MainWidget::loadStored()
{
    if (storedLoaded)
        return;
    storedLoaded = true;
    if (waitingForFirstPaint) {
        waitingForFirstPaint = false;
        if (QWindow *window = windowHandle())
            window->removeEventFilter(this);
    }
    // the left menu was built with the sections and the stored filter state
    loadProjectst(AllSections);
    fitLeftMenuWidth();
    // the project archive is checked now rather than before the window; the
    // first cycle, which writes to it, waits for that
    connect(archiveChecker, &ArchiveChecker::finished, this, [this] {
        if (!Setting::instance()->getValue(QStringLiteral("login"), true).toString().isEmpty())
            updateMainTimer();
    }, Qt::SingleShotConnection);
    archiveChecker->start();
}

MainWidget::~MainWidget()
{
    stopListBuild();
    // the thread's connection closes as the thread ends
    counterThread.quit();
    counterThread.wait();
    delete counter;
    delete trayMenu;
    // the spacer is ours while it is out of the list
    if (ui->scrollWidget->layout()->indexOf(listSpacer) < 0)
        delete listSpacer;
    delete ui;
}

void MainWidget::createTrayActions()
{
    // an action of the tray menu: its icon (or none), text, object name and slot
    const auto action = [this](const char *icon, const QString &text, const char *name, void (MainWidget::*slot)()) {
        auto *made = icon ? new QAction(QIcon(QStringLiteral(":/image/image/") + QLatin1String(icon)), text, this)
                          : new QAction(text, this);
        made->setObjectName(QLatin1String(name));
        connect(made, &QAction::triggered, this, slot);
        return made;
    };
    actShow = action(nullptr, tr("Show"), "actShow", &MainWidget::on_actShow_clicked);
    QFont bold(QStringLiteral("Trebuchet MS"), 10);
    bold.setBold(true);
    actShow->setFont(bold);
    actBill = action("balance_icon.png", tr("0,00"), "actBill", &MainWidget::on_actBill_clicked);
    actGRT = action("grt_icon.png", tr("GRT"), "actGRT", &MainWidget::on_actGRT_clicked);
    actProject = action("project_icon.png", tr("Projects"), "actProject", &MainWidget::on_actProject_clicked);
    actPrivateMessage = action("privmes_icon.png", tr("Private message"), "actPrivateMessage",
                               &MainWidget::on_actPrivateMessage_clicked);
    actUpdateData = action("update_icon.png", tr("Update data"), "actUpdateData", &MainWidget::on_actUpdateData_clicked);
    const bool popUps = Setting::instance()->getValue(QStringLiteral("pop_window"), false).toBool();
    actDisableNotice = action("notice_icon.png", popUps ? tr("Disable notice") : tr("Enable notice"),
                              "actDisableNotice", &MainWidget::on_actDisableNotice_clicked);
    // a pause of the notices that ends by itself
    actSnoozeHour = action(nullptr, tr("Disable notice for 1 hour"), "actSnoozeHour", &MainWidget::snoozeForAnHour);
    actSnoozeTomorrow = action(nullptr, tr("Disable notice until tomorrow"), "actSnoozeTomorrow",
                               &MainWidget::snoozeUntilTomorrow);
    actSetting = action("setting_icon.png", tr("Setting"), "actSetting", &MainWidget::on_actSetting_clicked);
    actAlertRules = action(nullptr, tr("Alert rules…"), "actAlertRules", &MainWidget::showAlertRules);
    actAbout = action(nullptr, tr("About"), "actAbout", &MainWidget::on_actAbout_clicked);
    actExit = action(nullptr, tr("Exit"), "actExit", &MainWidget::on_actExit_clicked);
}

void MainWidget::createTray()
{
    trayMenu = new QMenu;
    trayMenu->setObjectName(QStringLiteral("trayMenu"));
    trayMenu->addAction(actShow);
    trayMenu->addSeparator();
    trayMenu->addAction(actBill);
    trayMenu->addAction(actGRT);
    trayMenu->addSeparator();
    trayMenu->addAction(actProject);
    trayMenu->addAction(actPrivateMessage);
    trayMenu->addSeparator();
    trayMenu->addAction(actUpdateData);
    trayMenu->addAction(actDisableNotice);
    trayMenu->addAction(actSnoozeHour);
    trayMenu->addAction(actSnoozeTomorrow);
    trayMenu->addSeparator();
    trayMenu->addAction(actSetting);
    trayMenu->addAction(actAlertRules);
    trayMenu->addAction(actAbout);
    trayMenu->addAction(actExit);

    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setContextMenu(trayMenu);
    TrayIcons::show(trayIcon, QStringLiteral(":/image/image/tray_icon.png"));
    trayIcon->setToolTip(QStringLiteral("Gigbell"));
    trayIcon->setVisible(true);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MainWidget::activatedTry);
}

void MainWidget::createStatusBar()
{
    statusWidget = new StatusWidget(this);
    statusWidget->setObjectName(QStringLiteral("statusWidget"));
    statusWidget->setMinimumSize(95, 20);
    ui->statusbar->addWidget(statusWidget);

    updateLabel = new QLabel(this);
    updateLabel->setObjectName(QStringLiteral("updateLabel"));
    updateLabel->setMinimumSize(30, 20);
    updateLabel->setAlignment(Qt::AlignCenter);
    updateLabel->setPixmap(QPixmap(QStringLiteral(":/image/image/update_icon.png")));
    updateLabel->setCursor(Qt::PointingHandCursor);
    updateLabel->setToolTip(tr("Update data"));
    updateLabel->installEventFilter(this);
    updateLabel->setFocusPolicy(Qt::TabFocus);   // Enter or Space updates, as a click does
    updateLabel->setStyleSheet(QStringLiteral("QLabel#updateLabel:focus { border: 1px solid #5da23e; border-radius: 3px; }"));
    ui->statusbar->addWidget(updateLabel);

    loaderLabel = new QLabel(this);
    loaderLabel->setObjectName(QStringLiteral("loaderLabel"));
    loaderLabel->setFixedSize(56, 21);
    loaderMovie = new QMovie(QStringLiteral(":/image/image/loader.gif"), QByteArray(), this);
    loaderLabel->setMovie(loaderMovie);
    ui->statusbar->addWidget(loaderLabel);
    loaderLabel->hide();
    // the animation runs only while it is shown: an idle program draws nothing
    loaderLabel->installEventFilter(this);
}

GToolMessage *MainWidget::projectPopUp()
{
    createPopUps();
    return popUps->projectPopUp();
}

GToolMessage *MainWidget::messagePopUp()
{
    createPopUps();
    return popUps->messagePopUp();
}

void MainWidget::createPopUps()
{
    if (popUps)
        return;
    popUps = new PopUpNotifier(this);
    desktopNotifier = new DesktopNotifier(QDBusConnection::sessionBus(), this);
    // what the desktop does not take, the pop-ups show
    connect(desktopNotifier, &DesktopNotifier::undelivered, popUps, &PopUpNotifier::announce);
    connect(desktopNotifier, &DesktopNotifier::browserRequested, this, [](const QString &link) { ServerLink::open(link); });
    connect(desktopNotifier, &DesktopNotifier::activationTokenArrived, this, [](const QString &token) {
        // the compositor lets the window that brings this token take the focus
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    });
    for (Notifier *each : {static_cast<Notifier *>(popUps), static_cast<Notifier *>(desktopNotifier)}) {
        connect(each, &Notifier::markAllRequested, this, qOverload<GToolMessage::TypeMessage>(&MainWidget::mark_all));
        connect(each, &Notifier::openRequested, this, [this](Notifier::Kind kind, int id) {
            if (kind == GToolMessage::ProjectMessage)
                toolproject_title_clicked(id);
            else
                toolmessage_title_clicked(id);
        });
    }
}

Notifier *MainWidget::chosenNotifier()
{
    createPopUps();
    if (NotifierChoice::desktopNotifications(NotifierChoice::style(), QGuiApplication::platformName(), trayUsable()))
        return desktopNotifier;
    return popUps;
}

// ---- tray and window --------------------------------------------------------

bool MainWidget::trayUsable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MainWidget::trayAvailabilityChanged()
{
    const bool tray = trayUsable();
    trayHost->setTrayPresent(tray);
    if (tray == hadTray)
        return;
    hadTray = tray;
    if (tray) {
        trayIcon->setVisible(false);
        trayIcon->setVisible(true);
    } else if (!isVisible()) {
        // the tray went away with the window in it: bring the window back
        qDebug() << "void MainWidget::trayAvailabilityChanged() no system tray";
        showNormal();
    }
}

void MainWidget::showFromTray()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void MainWidget::activatedTry(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::DoubleClick)
        return;
    if (isVisible())
        QTimer::singleShot(0, this, &QWidget::hide);
    else
        QTimer::singleShot(0, this, &QWidget::showNormal);
}

void MainWidget::slotPlaceToTray()
{
    hide();
}

void MainWidget::hideEvent(QHideEvent *event)
{
    // a window hidden by the system (minimised) leaves the task bar and lives
    // in the tray; without a tray it stays an ordinary minimised window
    if (event->spontaneous() && trayUsable() && !quitting)
        QTimer::singleShot(0, this, &QWidget::hide);
    event->ignore();
}

void MainWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized() && trayUsable() && !quitting)
        QTimer::singleShot(0, this, &QWidget::hide);
    QMainWindow::changeEvent(event);
}

void MainWidget::closeEvent(QCloseEvent *event)
{
    Setting *setting = Setting::instance();
    if (!trayUsable()) {
        // nothing would be left to reach the program by: ask whether to quit
        QMessageBox box(QMessageBox::Question, tr("Gigbell"), tr("Quit Gigbell?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.setObjectName(QStringLiteral("quitQuestion"));
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() == QMessageBox::Yes) {
            quitting = true;
            event->accept();
            QCoreApplication::exit(0);
        } else {
            event->ignore();
        }
        return;
    }

    if (setting->getValue(QStringLiteral("first_close"), false).toBool()
        && setting->getValue(QStringLiteral("minimize_tray"), false).toBool()) {
        QMessageBox box(QMessageBox::Question, tr("Gigbell"), tr("When closing the Minimize to tray?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.setObjectName(QStringLiteral("firstCloseQuestion"));
        box.setDefaultButton(QMessageBox::Yes);
        const bool toTray = box.exec() == QMessageBox::Yes;
        setting->setValue(QStringLiteral("minimize_tray"), toTray, false);
        setting->setValue(QStringLiteral("first_close"), false, false);
    }

    if (!setting->getValue(QStringLiteral("minimize_tray"), false).toBool()) {
        // quit() would ask the windows to close again; exit() ends the loop
        quitting = true;
        event->accept();
        QCoreApplication::exit(0);
        return;
    }
    hide();
    event->ignore();
}

// ---- tray menu ---------------------------------------------------------------

void MainWidget::on_actShow_clicked()
{
    showFromTray();
}

void MainWidget::on_actBill_clicked()
{
    getBill();
}

void MainWidget::on_actGRT_clicked()
{
    getGRT();
}

// choosing the tab switches the view: the tab's changeType() loads it, once
void MainWidget::on_actProject_clicked()
{
    showFromTray();
    ui->gtopmenu->checkItem(0);
}

void MainWidget::on_actPrivateMessage_clicked()
{
    showFromTray();
    ui->gtopmenu->checkItem(1);
}

// the update runs in the background: the window stays where it is
void MainWidget::on_actUpdateData_clicked()
{
    updateMainTimer();
}

void MainWidget::on_actDisableNotice_clicked()
{
    // pop-ups and sounds are switched together
    Setting *setting = Setting::instance();
    const bool on = !setting->getValue(QStringLiteral("pop_window"), false).toBool();
    setting->setValue(QStringLiteral("pop_window"), on, false);
    setting->setValue(QStringLiteral("sound_notification"), on, false);
    actDisableNotice->setText(on ? tr("Disable notice") : tr("Enable notice"));
    // the permanent switch overrides a pause
    NoticePolicy::endSnooze();
}

void MainWidget::snoozeForAnHour()
{
    NoticePolicy::snoozeFor(60 * 60);
}

void MainWidget::snoozeUntilTomorrow()
{
    NoticePolicy::snoozeUntilTomorrow();
}

// new rules show in the list at once
void MainWidget::showAlertRules()
{
    AlertRulesDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted && currentView == GTopMenu::Projects && !previewShown)
        loadProjectst(currentProjectType);
}

// the dialog is a window of its own: the main window stays where it is
void MainWidget::on_actSetting_clicked()
{
    showSettingsDialog();
}

void MainWidget::on_actAbout_clicked()
{
    About about(this);
    about.exec();
}

void MainWidget::on_actExit_clicked()
{
    quitting = true;
    QCoreApplication::exit(0);
}

void MainWidget::showSettingsDialog()
{
    Setting::instance()->showSettings();
    updateAccountInfo();
}

// ---- header links ---------------------------------------------------------------

void MainWidget::openSitePage(const QString &path)
{
    QDesktopServices::openUrl(QUrl(siteUrl(path)));
}

void MainWidget::getBill()
{
    openSitePage(QStringLiteral("/bill/"));
}

void MainWidget::getGRT()
{
    openSitePage(QStringLiteral("/norisk2/"));
}

void MainWidget::openFilterDialog()
{
    Filter::instance()->showDialog();
}

bool MainWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (waitingForFirstPaint && watched == windowHandle()) {
        // the window paints as this exposure is handled: the list comes next
        if (type == QEvent::Expose && windowHandle()->isExposed())
            QTimer::singleShot(0, this, &MainWidget::loadStored);
        return false;
    }
    if (watched == ui->lbLogo && isClick(event)) {
        openSitePage(QStringLiteral("/"));
        return true;
    }
    if (watched == ui->lbLogin) {
        if (isClick(event)) {
            // the stored login, not the session's
            openSitePage(QLatin1String("/users/")
                         + Setting::instance()->getValue(QStringLiteral("login"), true).toString());
            return true;
        }
        if (type == QEvent::Enter || type == QEvent::Leave) {
            ui->lbLogin->setStyleSheet(QLatin1String(type == QEvent::Enter ? loginHoverStyle : loginStyle));
            return true;
        }
    }
    if (watched == ui->widget_statistic) {
        if (isClick(event)) {
            openSitePage(QStringLiteral("/promotion/"));
            return true;
        }
        return false;
    }
    if (watched == ui->widget_balance && isClick(event)) {
        getBill();
        return true;
    }
    if (watched == ui->frame_settings) {
        if (isClick(event)) {
            showSettingsDialog();
            return true;
        }
        if (type == QEvent::Enter || type == QEvent::Leave) {
            ui->frame_settings->setStyleSheet(
                QLatin1String(type == QEvent::Enter ? settingsFrameHoverStyle : settingsFrameStyle));
            return true;
        }
    }
    if (watched == updateLabel && (isClick(event) || isChoiceKey(event))) {
        updateMainTimer();
        return true;
    }
    if ((watched == ui->widget_GRT || watched == ui->lbGRT || watched == ui->lbGRT_icon) && isClick(event)) {
        getGRT();
        return false;
    }
    if (watched == ui->lbExit) {
        if (isClick(event)) {
            on_actExit_clicked();
            return false;
        }
        if (type == QEvent::Enter || type == QEvent::Leave) {
            ui->lbExit->setStyleSheet(QLatin1String(type == QEvent::Enter ? exitHoverStyle : exitStyle));
            return true;
        }
    }
    if (watched == ui->scrollWidget && (type == QEvent::LayoutRequest || type == QEvent::Resize))
        fitListHeight();
    if (watched == loaderLabel && (type == QEvent::Show || type == QEvent::Hide)) {
        if (type == QEvent::Show)
            loaderMovie->start();
        else
            loaderMovie->stop();
        return false;
    }
    if (watched == ui->scrollArea && type == QEvent::Resize)
        topShadow->setGeometry(0, 0, ui->scrollArea->width(), 10);
    return false;
}
