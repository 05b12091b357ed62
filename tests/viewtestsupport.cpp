/*
 * Helpers shared by the view tests. They build a main window that has passed its first update
 * cycle, drive it with clicks and tray-menu actions, read the cards out of its scroll widget's
 * layout, wait for list builds and counting to end, and run SQL on the default connection.
 * UrlCatcher and BoxAnswer live beside a test as objects that catch desktop URL requests and
 * answer modal message boxes. The window helpers build on each other: shownWindowAfterFirstCycle
 * starts from windowAfterFirstCycle and ends with waitForList, and every card query goes through
 * cardsOf.
 */
#include "viewtestsupport.h"

#include "gigcore.h"
#include "gitempreviewproject.h"
#include "gitemprivatemessage.h"
#include "gitemproject.h"
#include "mainwidget.h"
#include "threadcreatelist.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QLayout>
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSqlError>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace ViewTest {

UrlCatcher::UrlCatcher()
{
    // While this object lives, QDesktopServices::openUrl calls for http and https reach open()
    // instead of a browser. The handler is found by slot name, so open has to stay a slot with
    // this exact name.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    // Unsetting in the destructor leaves no handler pointing at this object once it is gone.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void UrlCatcher::open(const QUrl &url)
{
    urls << url.toString();
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

BoxAnswer::BoxAnswer(int button)
{
    // The timer ticks every 30 ms for the object's whole life, so repeated or later boxes are
    // answered too. A tick does nothing when no modal widget is active or the active one is not a
    // QMessageBox.
    connect(&m_timer, &QTimer::timeout, this, [this, button] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // The text is taken before the click, because the click closes the box.
            texts << box->text();
            QTest::mouseClick(box->button(QMessageBox::StandardButton(button)), Qt::LeftButton);
        }
    });
    m_timer.start(30);
}

std::unique_ptr<MainWidget> windowAfterFirstCycle()
{
    // The spy is attached before MainWidget is built, so a dataUpdate emitted during construction
    // is still caught.
    QSignalSpy cycles(GigCore::instance(), &GigCore::dataUpdate);
    auto window = std::make_unique<MainWidget>();
    // Null when no dataUpdate comes within 30 s, or when the core reports a non-zero status after
    // the cycle.
    if (!cycles.wait(30000) || GigCore::instance()->status() != 0)
        return nullptr;
    return window;
}

std::unique_ptr<MainWidget> shownWindowAfterFirstCycle()
{
    std::unique_ptr<MainWidget> window = windowAfterFirstCycle();
    if (!window)
        return nullptr;
    window->show();
    // Both exposure and a finished list build are needed. A window that never gets on screen, or
    // whose build outlasts waitForList's default 20 s, gives null.
    if (!QTest::qWaitForWindowExposed(window.get()) || !waitForList(*window))
        return nullptr;
    return window;
}

bool clickTrayAction(QMenu *menu, QAction *action)
{
    menu->popup(QPoint(200, 200));
    if (!QTest::qWaitForWindowExposed(menu))
        return false;
    // The click lands at the centre of the action's rectangle in menu coordinates. Success means
    // the menu has closed afterwards.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

QAction *trayAction(MainWidget &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

template<typename Card>
static QList<Card *> cardsOf(MainWidget &window)
{
    QList<Card *> cards;
    // Only direct items of the scroll widget's layout are checked, in layout order. A card taken
    // out of the layout but not deleted is skipped, which sets these apart from anyProjectCards.
    QLayout *layout = window.form()->scrollWidget->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *card = qobject_cast<Card *>(layout->itemAt(i)->widget()))
            cards << card;
    }
    return cards;
}

QList<GItemProject *> projectCards(MainWidget &window)
{
    return cardsOf<GItemProject>(window);
}

QList<int> projectIds(MainWidget &window)
{
    QList<int> ids;
    for (GItemProject *card : projectCards(window))
        ids << card->id();
    return ids;
}

GItemPreviewProject *shownPreview(MainWidget &window)
{
    const QList<GItemPreviewProject *> previews = cardsOf<GItemPreviewProject>(window);
    // Only the first preview in layout order is returned.
    return previews.isEmpty() ? nullptr : previews.first();
}

QList<GItemPrivateMessage *> messageCards(MainWidget &window)
{
    return cardsOf<GItemPrivateMessage>(window);
}

QList<int> contactIds(MainWidget &window)
{
    QList<int> ids;
    for (GItemPrivateMessage *card : messageCards(window))
        ids << card->id();
    return ids;
}

int anyProjectCards(MainWidget &window)
{
    // findChildren searches the whole subtree, so cards still parented under the scroll widget but
    // out of its layout count as well.
    return int(window.form()->scrollWidget->findChildren<GItemProject *>().size());
}

bool listEndsWithSpacer(MainWidget &window)
{
    QLayout *layout = window.form()->scrollWidget->layout();
    // An empty layout gives false rather than reading item -1.
    return layout->count() > 0 && layout->itemAt(layout->count() - 1)->spacerItem() != nullptr;
}

bool waitForList(MainWidget &window, int timeoutMs)
{
    const bool ended = QTest::qWaitFor(
        [&window] {
            // All three must hold at the same check: no build running, no ThreadCreateList child
            // left and no counting pending.
            return !window.isBuildingList() && window.findChildren<ThreadCreateList *>().isEmpty()
                && !window.isCounting();
        },
        timeoutMs);
    // rows still queued from a stopped worker would arrive now
    QTest::qWait(200);
    // The 200 ms wait runs even after a timeout. The result only says whether the condition held
    // in time.
    return ended;
}

bool waitForCounts(MainWidget &window, int timeoutMs)
{
    return QTest::qWaitFor([&window] { return !window.isCounting(); }, timeoutMs);
}

int viewLoads(const QStringList &log, const QString &view)
{
    // Any view name other than "projects" is looked up as the message folder's line.
    const QString start = view == QLatin1String("projects")
        ? QStringLiteral("void MainWidget::loadProjectst(MainWidget::ProjectType) ")
        : QStringLiteral("void MainWidget::loadPrivateMessage(int)");
    int loads = 0;
    for (const QString &line : log) {
        // the project list's line names its worker; the folder's line is alone
        if (view == QLatin1String("projects") ? line.startsWith(start) && !line.contains(QLatin1String("QSqlError"))
                                              : line == start)
            ++loads;
    }
    return loads;
}

QList<int> numbers(const QString &sql)
{
    QList<int> values;
    // Runs on the default connection. A failed statement is logged, and the list comes back empty
    // because next() then finds no row.
    QSqlQuery query;
    if (!query.exec(sql))
        qWarning() << sql << query.lastError();
    while (query.next())
        values << query.value(0).toInt();
    return values;
}

bool exec(const QString &sql)
{
    QSqlQuery query;
    // True when the statement ran; on failure the SQL and its error are logged.
    if (query.exec(sql))
        return true;
    qWarning() << sql << query.lastError();
    return false;
}

} // namespace ViewTest
