// The private-message view: the stored folders in the left menu, the
// contacts of one folder in the list, and the unread message counters.

#include "mainwidget.h"
#include "ui_mainwindow.h"

#include "gleftmenu.h"
#include "gleftmenuitem.h"

#include <QAction>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QMap>
#include <QSpacerItem>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

void MainWidget::loadFolders()
{
    ui->gleftmenu->clear();
    const QString text = QStringLiteral("Select id,name from MessageFolder order by sort_id");
    QSqlQuery query;
    if (!query.exec(text)) {
        qDebug() << "void MainWidget::changeType_topmenu(GTopMenu::Type t) query erorr " << text << query.lastError();
    } else {
        while (query.next()) {
            const int id = query.value(0).toInt();
            ui->gleftmenu->addItem(query.value(1).toString(), id == 0, id);
        }
    }
    ui->gleftmenu->addSpacer();
    loadPrivateMessage(0);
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
    setMinimumHeight(35 * int(ui->gleftmenu->items.size()) + 150);
    ui->scrollWidget->layout()->addItem(listSpacer);
    loaderLabel->hide();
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
    if (query.next()) {
        // the link comes from the server: only web pages are opened
        const QUrl url(query.value(0).toString());
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
        else
            qDebug() << "void MainWidget::loadPreviewPrivateMessage(int id) refused link" << url.toString();
    }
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
    actProject->setText(tr("Projects") + QLatin1String(" (") + QString::number(countNotReadProjects()) + QLatin1Char(')'));
    actPrivateMessage->setText(tr("Private message") + QLatin1String(" (") + QString::number(countNotReadMessages())
                               + QLatin1Char(')'));

    const QString text = QStringLiteral("Select cnf.id_folder from ConOnFolder AS cnf, Messages AS ms WHERE cnf.id_cont = ms.cont_id AND ms.statusRead = 0 AND cnf.i_last_read < cnf.his_last_post");
    qDebug() << "void MainWidget::countPreviewMessageNotRead()" << text;
    QSqlQuery query;
    if (!query.exec(text)) {
        qDebug() << "void MainWidget::countPreviewMessageNotRead() query error " << text << query.lastError();
        return;
    }
    const QList<GLeftMenuItem *> &items = ui->gleftmenu->items;
    QMap<int, int> unread;
    for (GLeftMenuItem *item : items) {
        unread.insert(item->id, 0);
        setBadge(item, 0);
    }
    while (query.next())
        ++unread[query.value(0).toInt()];
    for (auto it = unread.cbegin(); it != unread.cend(); ++it) {
        for (GLeftMenuItem *item : items) {
            if (item->id == it.key())
                setBadge(item, it.value());
        }
    }
    // the first entry always shows the inbox
    if (!items.isEmpty())
        setBadge(items.first(), unread.value(-7));
}

int MainWidget::countNotReadMessages()
{
    const QString text = QStringLiteral(" select ConOnFolder.id_folder,ConOnFolder.i_last_read,his_last_post,Messages.msg_text  from Messages,ConOnFolder,Contacts  where Contacts.id = Messages.cont_id and Contacts.id = ConOnFolder.id_cont and  ConOnFolder.i_last_read < ConOnFolder.his_last_post and Messages.statusRead = 0 order by id_folder ");
    QSqlQuery query;
    if (!query.exec(text)) {
        qDebug() << "void MainWidget::countPreviewMessageNotRead() query error " << text << query.lastError();
        return 0;
    }
    int inbox = 0;
    while (query.next()) {
        if (query.value(0).toInt() == -7)
            ++inbox;
    }
    return inbox;
}
