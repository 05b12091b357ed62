// The unread counts as the window shows them: the left menu's badges, the
// tray menu's "Projects" and "Private message" and the tray tool tip. They
// are counted in the counting thread; the window asks and shows what comes.

#include "mainwidget.h"
#include "ui_mainwindow.h"

#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "unreadcounter.h"

#include <QAction>

void MainWidget::requestCounts()
{
    // the asks of one pass of the event loop (a list loaded, then the
    // window's state refreshed) are served by one count
    countTimer.start();
}

void MainWidget::startCount()
{
    // one count at a time; asks that come meanwhile are served by one more
    if (countRunning) {
        countAgain = true;
        return;
    }
    countRunning = true;
    QMetaObject::invokeMethod(counter, &UnreadCounter::count, Qt::QueuedConnection);
}

void MainWidget::countsArrived(const UnreadCounts &counts)
{
    countRunning = false;
    // a failed count changes nothing that is shown
    if (counts.valid) {
        lastCounts = counts;
        actProject->setText(tr("Projects") + QLatin1String(" (") + QString::number(counts.allSectionsProjects)
                            + QLatin1Char(')'));
        actPrivateMessage->setText(tr("Private message") + QLatin1String(" (")
                                   + QString::number(counts.inboxMessages) + QLatin1Char(')'));
        showBadges();
        showToolTip();
    }
    if (countAgain) {
        countAgain = false;
        requestCounts();
    }
}

void MainWidget::showBadges()
{
    if (!lastCounts.valid)
        return;
    const QList<GLeftMenuItem *> &items = ui->gleftmenu->items;
    if (currentView == GTopMenu::Projects) {
        // entries 0 to 3: the all-sections list, then sections 1, 2 and 4
        const int sections[] = {5, 1, 2, 4};
        for (int i = 0; i < 4 && i < items.size(); ++i)
            setBadge(items.at(i), lastCounts.projectsBySection.value(sections[i]));
        return;
    }
    for (GLeftMenuItem *item : items)
        setBadge(item, lastCounts.messagesByFolder.value(item->id));
    // the first entry always shows the inbox
    if (!items.isEmpty())
        setBadge(items.first(), lastCounts.messagesByFolder.value(-7));
}
