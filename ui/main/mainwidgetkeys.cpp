// Keyboard control of the project list: Up and Down move a visible focus
// through the cards, Enter opens the preview, Backspace or Alt+Left goes
// back, Space marks the card read, Ctrl+O opens the project in the browser,
// Ctrl+R updates now (Ctrl+F is the search's, mainwidgetsearch.cpp).
// In the message view Up and Down move the same focus through the
// conversations and Enter opens one, as a click on its name does; a
// conversation has no preview to go back from and no action of its own to
// mark it read, so Backspace, Alt+Left and Space leave it alone.

#include "mainwidget.h"
#include "ui_mainwindow.h"

#include "filterbutton.h"
#include "gitemprivatemessage.h"
#include "gleftmenuitem.h"
#include "gtopmenuitem.h"
#include "gitempreviewproject.h"
#include "gitemproject.h"
#include "serverlink.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>

void MainWidget::createListKeys()
{
    // the arrows reach the list from anywhere in the window; the keys that
    // buttons and fields use themselves act only while the list has the focus
    const auto key = [this](const QKeySequence &sequence, void (MainWidget::*slot)(), QWidget *scope) {
        auto *shortcut = new QShortcut(sequence, scope ? scope : this);
        if (scope)
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    QWidget *list = ui->scrollArea;
    list->setFocusPolicy(Qt::StrongFocus);
    key(QKeySequence(Qt::Key_Down), &MainWidget::focusNextCard, nullptr);
    key(QKeySequence(Qt::Key_Up), &MainWidget::focusPreviousCard, nullptr);
    key(QKeySequence(Qt::Key_Return), &MainWidget::openFocusedCard, list);
    key(QKeySequence(Qt::Key_Enter), &MainWidget::openFocusedCard, list);
    key(QKeySequence(Qt::Key_Backspace), &MainWidget::keyBack, list);
    key(QKeySequence(Qt::ALT | Qt::Key_Left), &MainWidget::keyBack, nullptr);
    key(QKeySequence(Qt::Key_Space), &MainWidget::markFocusedCardRead, list);
    key(QKeySequence(Qt::CTRL | Qt::Key_O), &MainWidget::openFocusedInBrowser, nullptr);
    key(QKeySequence(Qt::CTRL | Qt::Key_R), &MainWidget::on_actUpdateData_clicked, nullptr);
}

GItemProject *MainWidget::focusedCard() const
{
    for (GItemProject *card : projectCards()) {
        if (card->hasKeyboardMark())
            return card;
    }
    return nullptr;
}

GItemPrivateMessage *MainWidget::focusedMessageCard() const
{
    for (GItemPrivateMessage *card : messageCards()) {
        if (card->hasKeyboardMark())
            return card;
    }
    return nullptr;
}

void MainWidget::markMessageCard(int index)
{
    const QList<GItemPrivateMessage *> cards = messageCards();
    if (cards.isEmpty())
        return;
    for (GItemPrivateMessage *card : cards)
        card->setKeyboardMark(false);
    GItemPrivateMessage *card = cards.at(qBound(0, index, int(cards.size()) - 1));
    card->setKeyboardMark(true);
    ui->scrollArea->ensureWidgetVisible(card, 0, 10);
    ui->scrollArea->setFocus(Qt::OtherFocusReason);
}

void MainWidget::moveMessageFocus(int by)
{
    const QList<GItemPrivateMessage *> cards = messageCards();
    if (cards.isEmpty())
        return;
    GItemPrivateMessage *current = focusedMessageCard();
    const int at = current ? int(cards.indexOf(current)) : -1;
    markMessageCard(at < 0 ? (by > 0 ? 0 : int(cards.size()) - 1) : at + by);
}

void MainWidget::moveCardFocus(int by)
{
    if (currentView == GTopMenu::PrivateMessages) {
        moveMessageFocus(by);
        return;
    }
    if (currentView != GTopMenu::Projects || previewShown)
        return;
    const QList<GItemProject *> cards = projectCards();
    if (cards.isEmpty())
        return;
    GItemProject *current = focusedCard();
    const int at = current ? int(cards.indexOf(current)) : -1;
    const int next = at < 0 ? (by > 0 ? 0 : int(cards.size()) - 1) : qBound(0, at + by, int(cards.size()) - 1);
    if (current)
        current->setKeyboardMark(false);
    cards.at(next)->setKeyboardMark(true);
    ui->scrollArea->ensureWidgetVisible(cards.at(next), 0, 10);
    ui->scrollArea->setFocus(Qt::OtherFocusReason);
}

void MainWidget::focusNextCard()
{
    moveCardFocus(1);
}

void MainWidget::focusPreviousCard()
{
    moveCardFocus(-1);
}

void MainWidget::openFocusedCard()
{
    if (currentView == GTopMenu::PrivateMessages) {
        GItemPrivateMessage *card = focusedMessageCard();
        if (!card)
            return;
        const int id = card->id();
        const int at = int(messageCards().indexOf(card));
        loadPreviewPrivateMessage(id);   // the list is built anew
        // the focus stays on the conversation, or where it was when the
        // inbox let it go
        const QList<GItemPrivateMessage *> cards = messageCards();
        int again = at;
        for (int i = 0; i < cards.size(); ++i) {
            if (cards.at(i)->id() == id)
                again = i;
        }
        markMessageCard(again);
        return;
    }
    if (GItemProject *card = focusedCard())
        loadPreviewProject(card->id());
}

void MainWidget::keyBack()
{
    if (currentView == GTopMenu::Projects && (previewShown || searchShown))
        itemProjectBack();
}

void MainWidget::markFocusedCardRead()
{
    GItemProject *card = focusedCard();
    if (!card || !card->isNew())
        return;
    QSqlQuery query;
    query.prepare(QStringLiteral("update ReadProjects set StatusRead = 1 where id_prj = ?"));
    query.addBindValue(card->id());
    if (!query.exec()) {
        qDebug() << "void MainWidget::markFocusedCardRead()" << query.lastError();
        return;
    }
    card->setNew(false);
    updateProjectCounters();
}

void MainWidget::openFocusedInBrowser()
{
    if (preview)
        ServerLink::open(preview->link());
    else if (GItemProject *card = focusedCard())
        ServerLink::open(card->link());
}

QList<QWidget *> MainWidget::tabChain() const
{
    QList<QWidget *> parts;
    for (GTopMenuItem *item : ui->gtopmenu->items)
        parts << item;
    // the filter switch stands above the left menu's entries
    parts << ui->gleftmenu->filterButton();
    for (GLeftMenuItem *item : ui->gleftmenu->items)
        parts << item;
    // the row above the list, left to right: the button there ("Mark all",
    // or "back to projects list" in a preview or a search), the search field
    // and the button beside it
    QList<QWidget *> row = ui->widget_2->findChildren<QWidget *>();
    std::sort(row.begin(), row.end(), [this](QWidget *a, QWidget *b) {
        return a->mapTo(ui->widget_2, QPoint()).x() < b->mapTo(ui->widget_2, QPoint()).x();
    });
    parts << row << ui->scrollArea << updateLabel;
    QList<QWidget *> chain;
    for (QWidget *part : qAsConst(parts)) {
        if (part && part->isVisibleTo(this) && part->isEnabled() && (part->focusPolicy() & Qt::TabFocus)
            && !chain.contains(part))
            chain << part;
    }
    return chain;
}

bool MainWidget::focusNextPrevChild(bool next)
{
    // the menus and the list's parts are rebuilt at every change of view, so
    // the order is worked out when Tab is pressed; from anywhere else (a
    // preview's own buttons) Tab goes on as Qt's chain has it
    const QList<QWidget *> chain = tabChain();
    const int at = int(chain.indexOf(QApplication::focusWidget()));
    if (at < 0)
        return QMainWindow::focusNextPrevChild(next);
    const int size = int(chain.size());
    chain.at((at + (next ? 1 : -1) + size) % size)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
