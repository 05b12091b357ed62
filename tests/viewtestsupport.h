#ifndef VIEWTESTSUPPORT_H
#define VIEWTESTSUPPORT_H

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <memory>

class GItemPreviewProject;
class GItemPrivateMessage;
class GItemProject;
class MainWidget;
class QAction;
class QMenu;
class QWidget;

// What the tests of the project view, the message view and the news share.
namespace ViewTest {

// Collects the addresses the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher();
    ~UrlCatcher() override;
    QStringList urls;

public slots:
    void open(const QUrl &url);
};

// Answers every message box that comes up with the given button and
// remembers the boxes' texts.
class BoxAnswer : public QObject
{
public:
    explicit BoxAnswer(int button);
    QStringList texts;

private:
    QTimer m_timer;
};

// A main window made on a configured user: it runs the first update cycle by
// itself; the window once that cycle has succeeded, none otherwise.
std::unique_ptr<MainWidget> windowAfterFirstCycle();
// the same window shown, with the list of its first cycle built; none when
// either fails
std::unique_ptr<MainWidget> shownWindowAfterFirstCycle();

// a left click in the middle of the widget
void click(QWidget *widget);
// opens the tray menu on screen and clicks the action as a user would
bool clickTrayAction(QMenu *menu, QAction *action);
QAction *trayAction(MainWidget &window, const char *name);

// the cards of the list as the user sees them (cards given up are left out)
QList<GItemProject *> projectCards(MainWidget &window);
QList<int> projectIds(MainWidget &window);
// the project preview the list shows, if any
GItemPreviewProject *shownPreview(MainWidget &window);
QList<GItemPrivateMessage *> messageCards(MainWidget &window);
QList<int> contactIds(MainWidget &window);
// every project card that still exists under the list, shown or not
int anyProjectCards(MainWidget &window);

// whether the list ends with its spacer
bool listEndsWithSpacer(MainWidget &window);
// waits until the running list build has ended, its counts have come and
// late events are through
bool waitForList(MainWidget &window, int timeoutMs = 20000);

// waits until the unread counts asked for have come from the counting thread
bool waitForCounts(MainWidget &window, int timeoutMs = 10000);
// how often a view was loaded while the log ran: the lines that start the
// project list ("projects") or a folder's list ("messages")
int viewLoads(const QStringList &log, const QString &view);

// first column of every row, as numbers
QList<int> numbers(const QString &sql);
bool exec(const QString &sql);

} // namespace ViewTest

#endif // VIEWTESTSUPPORT_H
