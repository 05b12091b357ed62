// The private-message view: the stored folders in the left menu, the
// contacts of one folder in the list, and the unread message counters.

#include "mainwidget.h"
#include "ui_mainwindow.h"

#include "gigcore.h"
#include "gitemprivatemessage.h"
#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "serverlink.h"

#include <QAction>
#include <QDateTime>
#include <QDebug>
#include <QMap>
#include <QSpacerItem>
#include <QSqlError>
#include <QSqlQuery>

int MainWidget::loadFolders(int selected)
{
    ui->gleftmenu->clear();
    const QString text = QStringLiteral("Select id,name from MessageFolder order by sort_id");
    QSqlQuery query;
    QList<QPair<int, QString>> folders;
    if (!query.exec(text)) {
        qDebug() << "void MainWidget::changeType_topmenu(GTopMenu::Type t) query erorr " << text << query.lastError();
    } else {
        while (query.next())
            folders.append({query.value(0).toInt(), query.value(1).toString()});
    }
    // a folder the server no longer has gives way to "All"
    bool found = false;
    for (const auto &folder : qAsConst(folders))
        found = found || folder.first == selected;
    if (!found)
        selected = 0;
    for (const auto &folder : qAsConst(folders))
        ui->gleftmenu->addItem(folder.second, folder.first == selected, folder.first);
    ui->gleftmenu->addSpacer();
    return selected;
}

QString MainWidget::contactQuery(int folder)
{
    // The unread messages are counted for all contacts in one grouped pass,
    // and the inbox asks only whether any message is unread at all: pairing
    // every contact with every stored message (and counting each contact's
    // messages one by one) froze the window for seconds once a few hundred
    // contacts had a few thousand messages. The rows are the same.
    QString text = QStringLiteral("Select Contacts.Id,Contacts.login,Contacts.uname,Contacts.usurname,Contacts.Date, Contacts.link,Contacts.photo, ConOnFolder.i_last_read,ConOnFolder.his_last_post , ifnull(unread.n, 0), Contacts.role,Contacts.is_team,Contacts.is_pro,Contacts.is_pro_test from (ConOnFolder left join Contacts on Contacts.id = ConOnFolder.id_cont) left join (select cont_id, count(id) as n from Messages where statusRead = 0 group by cont_id) as unread on unread.cont_id = Contacts.Id ")
                   + QStringLiteral("where ConOnFolder.id_folder = ") + QString::number(folder);
    if (folder == -7)
        text += QStringLiteral(" and ConOnFolder.i_last_read < ConOnFolder.his_last_post and exists (select 1 from Messages where statusRead = 0) ");
    text += QStringLiteral(" group by login order by ConOnFolder.order_by ");
    return text;
}

void MainWidget::loadPrivateMessage(int folder)
{
    qDebug() << "void MainWidget::loadPrivateMessage(int)";
    stopListBuild();
    previewShown = false;
    currentFolder = folder;
    clear();
    createMarkAll();
    countPreviewMessageNotRead();

    const QString text = contactQuery(folder);
    qDebug() << "void MainWidget::loadPrivateMessage(int)" << text;
    QSqlQuery query;
    if (!query.exec(text)) {
        qDebug() << "void MainWidget::loadPrivateMessage() query error " << text << query.lastError();
        return;
    }
    QLayout *layout = ui->scrollWidget->layout();
    while (query.next()) {
        if (query.value(0).toInt() == 0)
            continue;
        // the query lets any unread message in the database through: the
        // inbox lists only conversations with unread messages of their own
        if (folder == -7 && query.value(9).toInt() < 1)
            continue;
        GItemPrivateMessageRow row;
        row.id = query.value(0).toInt();
        row.login = query.value(1).toString();
        row.name = query.value(2).toString();
        row.surname = query.value(3).toString();
        row.date = query.value(4).toString();
        row.link = query.value(5).toString();
        row.photo = query.value(6).toString();
        row.lastRead = query.value(7).toLongLong();
        row.lastPost = query.value(8).toLongLong();
        row.unread = query.value(9).toInt();
        row.role = query.value(10).toInt();
        row.team = query.value(11).toBool();
        row.pro = query.value(12).toBool();
        row.proTest = query.value(13).toBool();
        auto *card = new GItemPrivateMessage(ui->scrollWidget);
        card->fill(row);
        connect(card, &GItemPrivateMessage::clicked, this, &MainWidget::loadPreviewPrivateMessage);
        layout->addWidget(card);
    }
    setMinimumHeight(35 * int(ui->gleftmenu->items.size()) + 150);
    layout->addItem(listSpacer);
    // a cycle that still runs keeps its busy indicator
    if (!GigCore::instance()->isRunning())
        loaderLabel->hide();
}

QList<GItemPrivateMessage *> MainWidget::messageCards() const
{
    QList<GItemPrivateMessage *> cards;
    for (QObject *child : ui->scrollWidget->children()) {
        if (auto *card = qobject_cast<GItemPrivateMessage *>(child))
            cards << card;
    }
    return cards;
}

void MainWidget::loadPreviewPrivateMessage(int id)
{
    QSqlQuery query;
    const QString read = QStringLiteral("update Messages set StatusRead = 1 where cont_id = ") + QString::number(id);
    if (!query.exec(read)) {
        qDebug() << "void MainWidget::loadPreviewPrivateMessage(int id) error query " << read << query.lastError();
        return;
    }
    const QString lastRead = QStringLiteral("update ConOnFolder set i_last_read = ")
                             + QString::number(QDateTime::currentDateTime().toSecsSinceEpoch())
                             + QStringLiteral(" where id_cont = ") + QString::number(id);
    if (!query.exec(lastRead))
        qDebug() << "void MainWidget::mark_all() query error " << lastRead << query.lastError();
    const QString link = QStringLiteral("Select Contacts.link from Contacts where id = ") + QString::number(id);
    if (!query.exec(link)) {
        qDebug() << "void MainWidget::loadPreviewPrivateMessage(int id) error query " << link << query.lastError();
        return;
    }
    if (query.next())
        ServerLink::open(query.value(0).toString());  // the server's link: web pages only
    if (currentView == GTopMenu::PrivateMessages) {
        loadPrivateMessage(currentFolder);
        countPreviewMessageNotRead();
    }
    createToolTip();
}

void MainWidget::toolmessage_title_clicked(int id)
{
    loadPreviewPrivateMessage(id);
}

void MainWidget::countPreviewMessageNotRead()
{
    requestCounts();
}
