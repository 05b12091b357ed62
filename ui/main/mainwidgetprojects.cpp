// The project view: the newest projects of one section, built card by card
// from rows a worker thread reads, the preview of one project, and the
// unread counters.

#include "mainwidget.h"
#include "ui_mainwindow.h"

#include "gbuttonrect.h"
#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "setting.h"
#include "threadcreatelist.h"

#include <QAction>
#include <QDateTime>
#include <QDebug>
#include <QMap>
#include <QScrollBar>
#include <QSpacerItem>
#include <QSqlError>
#include <QSqlQuery>

namespace {

int sectionOf(MainWidget::ProjectType type)
{
    switch (type) {
    case MainWidget::Section1: return 1;
    case MainWidget::Section2: return 2;
    case MainWidget::Section4: return 4;
    default: return 5;
    }
}

QString listQuery(MainWidget::ProjectType type)
{
    return QStringLiteral("select Projects.Id,Title,Summ,Text,Date,Type,ReadProjects.StatusRead,Tender,Link,abbreviation,Pro, Country.name,City.name,ProfGroup.name,Professions.name,Projects.logo,Projects.priceby,Projects.prefer_grt from (((((Projects left join Currency on Projects.currency_id = currency.id ) left join ReadProjects on Projects.id = ReadProjects.id_prj ) left join Country on Country.id = Projects.country) left join City on City.id = Projects.city) left join ProfGroup on ProfGroup .id = Projects.category) left join Professions on Professions.id = Projects.subcategory ")
        + QStringLiteral(" where section_type = %1 ").arg(sectionOf(type))
        + QStringLiteral(" group by Projects.Id order by Projects.id desc limit ") + QString::number(61);
}

} // namespace

void MainWidget::setBadge(GLeftMenuItem *item, int count)
{
    item->count = count;
    item->countLabel->setText(QString::number(count));
    item->countLabel->setVisible(count != 0);
}

void MainWidget::changeType_topmenu(GTopMenu::Type type)
{
    stopListBuild();
    if (type == GTopMenu::Projects) {
        scrollToProjectId = 0;
        ui->gleftmenu->loadProjects(Setting::instance()->getValue(QStringLiteral("filter_on"), false).toBool());
        currentView = type;
        loadProjectst(AllSections);
    } else {
        scrollToProjectId = 0;
        currentView = type;
        loadFolders();
    }
    fitLeftMenuWidth();
}

void MainWidget::fitLeftMenuWidth()
{
    int width = 160;
    for (GLeftMenuItem *item : ui->gleftmenu->items)
        width = qMax(width, item->textWidth);
    ui->widget_left_menu->setMinimumWidth(width);
}

void MainWidget::item_left_menu_cange(int index)
{
    scrollToProjectId = 0;
    if (currentView == GTopMenu::Projects) {
        if (index >= 0 && index <= 3)
            loadProjectst(static_cast<ProjectType>(index));
        return;
    }
    if (index >= 0 && index < ui->gleftmenu->items.size())
        loadPrivateMessage(ui->gleftmenu->items.at(index)->id);
}

void MainWidget::loadProjectst()
{
    loadProjectst(AllSections);
}

void MainWidget::loadProjectst(MainWidget::ProjectType type)
{
    // a build still running belongs to another section or an older state
    stopListBuild();
    updateProjectCounters();
    clear();
    createMarkAll();
    currentProjectType = type;
    previewShown = false;

    const QString text = listQuery(type);
    QSqlQuery query;
    if (!query.exec(text))
        qDebug() << "void MainWidget::loadProjectst(MainWidget::ProjectType)" << query.lastError() << text;
    rowCount = 0;
    while (query.next())
        ++rowCount;
    query.clear();
    qDebug() << "void MainWidget::loadProjectst(MainWidget::ProjectType)" << createThread << creating << rowCount;

    if (rowCount == 0) {
        ui->scrollWidget->layout()->addItem(listSpacer);
        return;
    }
    creating = true;
    createdCount = 0;
    createThread = new ThreadCreateList(text, this);
    connect(createThread, &ThreadCreateList::add_item_project, this, &MainWidget::add_item_project,
            Qt::QueuedConnection);
    connect(createThread, &QThread::finished, this, &MainWidget::finishedCreate, Qt::QueuedConnection);
    createThread->start(QThread::InheritPriority);
}

void MainWidget::stopListBuild()
{
    if (!createThread)
        return;
    // rows it already queued arrive from a deleted sender and are dropped
    createThread->requestInterruption();
    createThread->wait();
    delete createThread;
    createThread = nullptr;
    creating = false;
}

void MainWidget::add_item_project(int id, QString title, QString sum, QString currency, QString text,
                                  QString date, QString country, QString city, int type, bool read,
                                  int tender, QString link, int currencyId, QString category,
                                  QString subcategory, bool pro, QString logo, int priceBy, bool grt)
{
    // only rows of the build that is running now make cards
    if (!createThread || sender() != createThread)
        return;
    Q_UNUSED(id) Q_UNUSED(title) Q_UNUSED(sum) Q_UNUSED(currency) Q_UNUSED(text) Q_UNUSED(date)
    Q_UNUSED(country) Q_UNUSED(city) Q_UNUSED(type) Q_UNUSED(read) Q_UNUSED(tender) Q_UNUSED(link)
    Q_UNUSED(currencyId) Q_UNUSED(category) Q_UNUSED(subcategory) Q_UNUSED(pro) Q_UNUSED(logo)
    Q_UNUSED(priceBy) Q_UNUSED(grt)
    ++createdCount;
    check_create_prj_item();
}

void MainWidget::check_create_prj_item()
{
    if (createdCount != rowCount || !creating)
        return;
    ui->scrollWidget->layout()->addItem(listSpacer);
    loaderLabel->hide();
    QTimer::singleShot(750, this, &MainWidget::updateItem);
    creating = false;
}

void MainWidget::finishedCreate()
{
    qDebug() << "void MainWidget::finishedCreate()";
    if (sender() != createThread)
        return;
    createThread->wait();
    createThread->deleteLater();
    createThread = nullptr;
    // rows without an identifier make no card: the list still ends
    if (creating) {
        createdCount = rowCount;
        check_create_prj_item();
    }
}

void MainWidget::updateItem()
{
}

void MainWidget::scrollTimerTimeout()
{
    qDebug() << "void MainWidget::scrollTimerTimeout()";
}

void MainWidget::whellScrollArea(int value)
{
    Q_UNUSED(value)
}

void MainWidget::loadPreviewProject(int id)
{
    scrollToProjectId = id;
    previewShown = true;
    stopListBuild();
    clear();
    createBackItem();
    QSqlQuery query;
    const QString text = QStringLiteral("update ReadProjects set StatusRead = 1 where id_prj = ") + QString::number(id);
    if (!query.exec(text)) {
        qDebug() << "void MainWidget::loadPreviewProject(int id) error query " << text << query.lastError();
        return;
    }
    ui->scrollWidget->layout()->addItem(listSpacer);
    ui->scrollArea->verticalScrollBar()->setValue(0);
    updateProjectCounters();
    createToolTip();
}

void MainWidget::itemProjectBack()
{
    loadProjectst(currentProjectType);
}

void MainWidget::clear()
{
    qDebug() << "void MainWidget::clear()";
    QLayout *layout = ui->scrollWidget->layout();
    layout->removeItem(listSpacer);
    const QObjectList children = ui->scrollWidget->children();
    for (QObject *child : children) {
        const QString name = child->objectName();
        if (name == QLatin1String("verticalLayout") || name == QLatin1String("lbMark_all")
            || name == QLatin1String("BackItemProject") || !child->isWidgetType())
            continue;
        layout->removeWidget(static_cast<QWidget *>(child));
        static_cast<QWidget *>(child)->hide();
        child->deleteLater();
    }
    preview = nullptr;
    if (markAllButton) {
        markAllButton->hide();
        markAllButton->deleteLater();
        markAllButton = nullptr;
    }
    if (backButton) {
        backButton->hide();
        backButton->deleteLater();
        backButton = nullptr;
    }
}

void MainWidget::createMarkAll()
{
    if (markAllButton)
        return;
    qDebug() << "create mark all";
    markAllButton = new GButtonRect(ui->widget_to_mark);
    markAllButton->setObjectName(QStringLiteral("lbMark_all"));
    markAllButton->setText(tr("Mark all"));
    ui->widget_to_mark->layout()->addWidget(markAllButton);
    connect(markAllButton, &GButtonRect::clicked, this, qOverload<>(&MainWidget::mark_all));
}

void MainWidget::createBackItem()
{
    qDebug() << "is backItemProject" << (backButton == nullptr);
    if (backButton)
        return;
    qDebug() << "create back item projects";
    backButton = new GButtonRect(ui->widget_to_mark);
    backButton->setObjectName(QStringLiteral("BackItemProject"));
    backButton->setText(tr("back to projects list"));
    backButton->setPixmap(QPixmap(QStringLiteral(":/image/image/back.png")));
    ui->widget_to_mark->layout()->addWidget(backButton);
    connect(backButton, &GButtonRect::clicked, this, &MainWidget::itemProjectBack);
}

int MainWidget::countNotReadProjects()
{
    const QString text = QStringLiteral("Select section_type,ReadProjects.StatusRead from Projects,ReadProjects where ReadProjects.id_prj = Projects.id and section_type = 5");
    QSqlQuery query;
    if (!query.exec(text)) {
        qDebug() << "void MainWidget::loadProjectst(ProjectType type) error query " << text << query.lastError();
        return 0;
    }
    int count = 0;
    while (query.next()) {
        if (query.value(1).toInt() == 0)
            ++count;
    }
    return count;
}

void MainWidget::updateProjectCounters()
{
    actProject->setText(tr("Projects") + QLatin1String(" (") + QString::number(countNotReadProjects()) + QLatin1Char(')'));
    actPrivateMessage->setText(tr("Private message") + QLatin1String(" (") + QString::number(countNotReadMessages())
                               + QLatin1Char(')'));
    if (currentView != GTopMenu::Projects)
        return;

    const QString text = QStringLiteral("Select prj.section_type, sPrj.id from Projects AS prj,(Select subPrj.id,subPrj.section_type from Projects AS subPrj, ReadProjects AS rp where rp.id_prj = subPrj.id AND rp.StatusRead = 0) AS sPrj where sPrj.section_type = prj.section_type group by prj.section_type,sPrj.id");
    QSqlQuery query;
    if (!query.exec(text)) {
        qDebug() << "void MainWidget::loadProjectst(ProjectType type) error query " << text << query.lastError();
        return;
    }
    QMap<int, int> unread;  // section_type -> unread projects
    while (query.next())
        ++unread[query.value(0).toInt()];
    const int sections[] = {5, 1, 2, 4};
    const QList<GLeftMenuItem *> &items = ui->gleftmenu->items;
    for (int i = 0; i < 4 && i < items.size(); ++i)
        setBadge(items.at(i), unread.value(sections[i]));
}

void MainWidget::mark_all()
{
    qDebug() << "void MainWidget::mark_all()";
    QSqlQuery query;
    if (currentView == GTopMenu::Projects) {
        const QString text = QStringLiteral("update ReadProjects set StatusRead = 1");
        if (!query.exec(text))
            qDebug() << "void MainWidget::mark_all() query error " << text << query.lastError();
        updateProjectCounters();
    } else {
        const QString messages = QStringLiteral("update Messages set StatusRead = 1");
        if (!query.exec(messages))
            qDebug() << "void MainWidget::mark_all() query error " << messages << query.lastError();
        const QString folders = QStringLiteral("update ConOnFolder set i_last_read = ")
                                + QString::number(QDateTime::currentDateTime().toSecsSinceEpoch());
        if (!query.exec(folders))
            qDebug() << "void MainWidget::mark_all() query error " << folders << query.lastError();
        countPreviewMessageNotRead();
    }
    createToolTip();
}

void MainWidget::mark_all(GToolMessage::TypeMessage type)
{
    QSqlQuery query;
    if (type == GToolMessage::ProjectMessage) {
        const QString text = QStringLiteral("update ReadProjects set StatusRead = 1");
        if (!query.exec(text))
            qDebug() << "void MainWidget::mark_all() query error " << text << query.lastError();
        updateProjectCounters();
    } else {
        const QString messages = QStringLiteral("update Messages set StatusRead = 1");
        if (!query.exec(messages))
            qDebug() << "void MainWidget::mark_all() query error " << messages << query.lastError();
        const QString folders = QStringLiteral("update ConOnFolder set i_last_read = ")
                                + QString::number(QDateTime::currentDateTime().toSecsSinceEpoch());
        if (!query.exec(folders))
            qDebug() << "void MainWidget::mark_all() query error " << folders << query.lastError();
        if (currentView == GTopMenu::PrivateMessages)
            countPreviewMessageNotRead();
    }
    createToolTip();
}
