#ifndef MAINWIDGET_H
#define MAINWIDGET_H

#include "gitemproject.h"
#include "gtoolmessage.h"
#include "gtopmenu.h"
#include "unreadcounts.h"

#include <QMainWindow>
#include <QSharedPointer>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

namespace Ui {
class MainWindow;
}

class GButtonRect;
class GLeftMenuItem;
class GItemPreviewProject;
class GItemPrivateMessage;
class GItemProject;
class RuleMatcher;
class ProjectSearchField;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QMovie;
class DesktopNotifier;
class LauncherCount;
class Notifier;
class PopUpNotifier;
class QSpacerItem;
class StatusWidget;
class ThreadCreateList;
class ArchiveChecker;
class TrayHostWatcher;
class UnreadCounter;

// The one main window: account header, top menu (projects or private
// messages), left menu of sections or folders, the list, the status bar, and
// the tray icon with its menu. It lives mostly hidden in the tray.
class MainWidget : public QMainWindow
{
    Q_OBJECT

public:
    enum ProjectType { AllSections = 0, Section1 = 1, Section2 = 2, Section4 = 3 };
    Q_ENUM(ProjectType)

    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

    // a pop-up's text: cut after 130 characters, tags removed
    static QString popUpText(QString text);

    // the contacts of a message folder, one row each, with their unread counts
    static QString contactQuery(int folder);

    // the update timer's interval for a "verify_time" value; 0 leaves it stopped
    static int updateInterval(int verifyTime);

    // what tests and the start-up code look at
    Ui::MainWindow *form() const { return ui; }
    QSystemTrayIcon *tray() const { return trayIcon; }
    QMenu *menu() const { return trayMenu; }
    QTimer *updateTimer() const { return mainTimer; }
    TrayHostWatcher *trayHostWatcher() const { return trayHost; }
    StatusWidget *connectionStatus() const { return statusWidget; }
    QLabel *busyIndicator() const { return loaderLabel; }
    QLabel *updateIcon() const { return updateLabel; }
    GToolMessage *projectPopUp();
    GToolMessage *messagePopUp();
    GTopMenu::Type view() const { return currentView; }
    bool isBuildingList() const { return creating; }
    // a count of the unread items is on its way
    bool isCounting() const { return countTimer.isActive() || countRunning || countAgain; }

public slots:
    void add_item_project(int id, QString title, QString sum, QString currency, QString text,
                          QString date, QString country, QString city, int type, bool read,
                          int tender, QString link, int currencyId, QString category,
                          QString subcategory, bool pro, QString logo, int priceBy, bool grt);
    void finishedCreate();
    void updateItem();
    void scrollTimerTimeout();
    void changeType_topmenu(GTopMenu::Type type);
    void item_left_menu_cange(int index);
    void activatedTry(QSystemTrayIcon::ActivationReason reason);
    void slotPlaceToTray();
    void loadProjectst(MainWidget::ProjectType type);
    void loadProjectst();
    void loadPreviewProject(int id);
    void loadPreviewPrivateMessage(int id);
    void loadPrivateMessage(int folder);
    void getBill();
    void getGRT();
    void openFilterDialog();
    void on_actShow_clicked();
    void on_actBill_clicked();
    void on_actGRT_clicked();
    void on_actProject_clicked();
    void on_actPrivateMessage_clicked();
    void on_actUpdateData_clicked();
    void on_actDisableNotice_clicked();
    void snoozeForAnHour();
    void snoozeUntilTomorrow();
    void on_actSetting_clicked();
    void showAlertRules();
    void on_actAbout_clicked();
    void on_actExit_clicked();
    void change_filter(bool on);
    void updateMainTimer();
    void updateTimerIcon();
    void dataUpdate();
    void mark_all();
    void mark_all(GToolMessage::TypeMessage type);
    void toolproject_title_clicked(int id);
    void toolmessage_title_clicked(int id);
    void whellScrollArea(int value);
    void itemProjectBack();
    void createToolTip();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // the stored list and the first cycle, a frame after the first paint
    void loadStoredAfterFirstPaint();
    void loadStored();
    void createTrayActions();
    void createTray();
    void createStatusBar();
    void createPopUps();
    // the notifier the user's notification style chooses here and now
    Notifier *chosenNotifier();
    void openSitePage(const QString &path);
    void showFromTray();
    void restartMainTimer();
    void updateParamGUI();
    void updateAccountInfo();
    void setGRTCount(int n);
    void showSettingsDialog();
    void trayAvailabilityChanged();
    bool trayUsable() const;

    // the project list
    void check_create_prj_item();
    void clear();
    void createMarkAll();
    void createBackItem();
    void updateProjectCounters();
    void stopListBuild();
    void makeQueuedCards();
    void endListBuild();
    void fitListHeight();
    void markProjectsRead();
    void markMessagesRead();
    QList<GItemProject *> projectCards() const;
    QList<GItemPrivateMessage *> messageCards() const;
    // the message view and the news
    void countPreviewMessageNotRead();
    // the unread counts: asked of the counting thread, shown when they come
    void requestCounts();
    void startCount();
    void countsArrived(const UnreadCounts &counts);
    void showBadges();
    void showToolTip();
    void showPopUpMessage();
    void playNewsSound();
    void markProjectsAnnounced(const QList<int> &ids);
    void fitLeftMenuWidth();
    // the folders in the left menu with the given one chosen (folder 0 when
    // it is gone); returns the folder chosen
    int loadFolders(int selected = 0);
    static void setBadge(GLeftMenuItem *item, int count);

    Ui::MainWindow *ui;
    QSystemTrayIcon *trayIcon = nullptr;
    QMenu *trayMenu = nullptr;
    QAction *actShow = nullptr;
    QAction *actBill = nullptr;
    QAction *actGRT = nullptr;
    QAction *actProject = nullptr;
    QAction *actPrivateMessage = nullptr;
    QAction *actUpdateData = nullptr;
    QAction *actDisableNotice = nullptr;
    QAction *actSnoozeHour = nullptr;
    QAction *actSnoozeTomorrow = nullptr;
    QAction *actSetting = nullptr;
    QAction *actAlertRules = nullptr;
    QAction *actAbout = nullptr;
    QAction *actExit = nullptr;
    StatusWidget *statusWidget = nullptr;
    QLabel *updateLabel = nullptr;
    QLabel *loaderLabel = nullptr;
    QMovie *loaderMovie = nullptr;
    QTimer *mainTimer = nullptr;
    QTimer iconTimer;
    TrayHostWatcher *trayHost = nullptr;
    ArchiveChecker *archiveChecker = nullptr;
    int iconState = 0;
    // Gigbell's own pop-ups, and the notifier the news go to
    PopUpNotifier *popUps = nullptr;
    DesktopNotifier *desktopNotifier = nullptr;
    LauncherCount *launcherCount = nullptr;
    // the end of quiet hours or of a pause: the news kept meanwhile are announced
    QTimer quietEndTimer;
    QFrame *topShadow = nullptr;
    QSpacerItem *listSpacer = nullptr;
    GButtonRect *markAllButton = nullptr;
    GButtonRect *backButton = nullptr;
    GTopMenu::Type currentView = GTopMenu::Projects;
    ProjectType currentProjectType = AllSections;
    int currentFolder = 0;
    bool previewShown = false;
    int scrollToProjectId = 0;
    int rowCount = 0;
    int createdCount = 0;
    bool creating = false;
    ThreadCreateList *createThread = nullptr;
    // rows of the running build waiting for their cards: made a slice at a
    // time, so the window keeps answering while a long list is built
    QList<GItemProjectRow> queuedRows;
    QTimer cardTimer;
    bool workerDone = false;
    GItemPreviewProject *preview = nullptr;
    // the alert rules the cards of the list highlight, read as the list is loaded
    QSharedPointer<const RuleMatcher> alertMatcher;
    // the search over every project seen (mainwidgetsearch.cpp)
    ProjectSearchField *searchField = nullptr;
    bool searchShown = false;
    // search results are on screen (in the projects view)
    bool showsSearch() const { return searchShown && currentView == GTopMenu::Projects; }
    QPushButton *saveSearchButton = nullptr;
    void saveSearchAsRule();
    void createSearchField();
    void searchProjects(const QString &terms);
    void endSearch();
    // the preview of a project only the archive still holds
    bool showArchivedPreview(int id);
    // keyboard control of the list (mainwidgetkeys.cpp)
    void createListKeys();
    GItemProject *focusedCard() const;
    GItemPrivateMessage *focusedMessageCard() const;
    void moveCardFocus(int by);
    void moveMessageFocus(int by);
    void markMessageCard(int index);
    void focusNextCard();
    void focusPreviousCard();
    void openFocusedCard();
    void keyBack();
    void markFocusedCardRead();
    void openFocusedInBrowser();
    // the window's Tab order: top menu, left menu, search field, list, update
    QList<QWidget *> tabChain() const;
    QThread counterThread;
    UnreadCounter *counter = nullptr;
    QTimer countTimer;   // gathers the asks for a count
    bool countRunning = false;
    bool countAgain = false;
    UnreadCounts lastCounts;
    bool hadTray = false;
    bool quitting = false;
    bool waitingForFirstPaint = false;
    bool storedLoaded = false;
};

#endif // MAINWIDGET_H
