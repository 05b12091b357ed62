// The project view: the newest projects of one section, built card by card
// from rows a worker thread reads, the preview of one project, and the
// unread counters.

#include "mainwidget.h"

#include "alertrulestore.h"
#include "projectsearchfield.h"
#include "rulematcher.h"
#include "ui_mainwindow.h"

#include "gbuttonrect.h"
#include "gigcore.h"
#include "gitempreviewproject.h"
#include "gitemprivatemessage.h"
#include "gitemproject.h"
#include "itemcard.h"
#include "session.h"
#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "setting.h"
#include "threadcreatelist.h"

#include <QAction>
#include <QPushButton>
#include <QBoxLayout>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDebug>
#include <QMap>
#include <QScrollBar>
#include <QSpacerItem>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {

// A button above the list made anew ("Mark all" after "back to projects
// list", or after a reload) takes over the keyboard's place on the one it
// replaces: clear() leaves that place on the row that holds them.
void takeKeyboardPlace(QWidget *row, GButtonRect *button)
{
    if (row->window()->focusWidget() != row)
        return;
    button->show();
    button->setFocus(Qt::OtherFocusReason);
}

int sectionOf(MainWidget::ProjectType type)
{
    switch (type) {
    case MainWidget::Section1: return 1;
    case MainWidget::Section2: return 2;
    case MainWidget::Section4: return 4;
    default: return 5;
    }
}

// as many rows as the list query gives: one per project of the section, at most 61
QString countQuery(MainWidget::ProjectType type)
{
    return QStringLiteral("select count(*) from (select Id from Projects where section_type = %1 group by Id limit 61)")
        .arg(sectionOf(type));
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
    scrollToProjectId = 0;
    if (type == GTopMenu::Projects) {
        ui->gleftmenu->loadProjects(Setting::instance()->getValue(QStringLiteral("filter_on"), false).toBool());
        currentView = type;
        loadProjectst(AllSections);
    } else {
        currentView = type;
        loadFolders();
        loadPrivateMessage(0);
    }
    fitLeftMenuWidth();
    // the new entries show the last counts until the fresh ones come
    showBadges();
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
    // a section chosen ends a search
    searchShown = false;
    if (searchField && !searchField->hasFocus())
        searchField->clear();
    if (saveSearchButton)
        saveSearchButton->hide();
    alertMatcher = QSharedPointer<const RuleMatcher>::create(AlertRuleStore::load());

    // the worker runs the list query itself; here its rows are only counted
    const QString count = countQuery(type);
    QSqlQuery query;
    if (!query.exec(count))
        qDebug() << "void MainWidget::loadProjectst(MainWidget::ProjectType)" << query.lastError() << count;
    rowCount = query.next() ? query.value(0).toInt() : 0;
    query.clear();
    qDebug() << "void MainWidget::loadProjectst(MainWidget::ProjectType)" << createThread << creating << rowCount;

    // the cards go in above the spacer: they keep their heights while the
    // list grows, so each new slice of cards moves none of the earlier ones
    ui->scrollWidget->layout()->addItem(listSpacer);
    if (rowCount == 0)
        return;
    creating = true;
    createdCount = 0;
    workerDone = false;
    queuedRows.clear();
    createThread = new ThreadCreateList(listQuery(type), this);
    connect(createThread, &ThreadCreateList::add_item_project, this, &MainWidget::add_item_project,
            Qt::QueuedConnection);
    connect(createThread, &QThread::finished, this, &MainWidget::finishedCreate, Qt::QueuedConnection);
    createThread->start(QThread::InheritPriority);
}

void MainWidget::stopListBuild()
{
    // the worker may be done while its rows still wait for their cards
    queuedRows.clear();
    cardTimer.stop();
    if (!createThread) {
        creating = false;
        return;
    }
    // Rows it already queued are still to be delivered. The worker object
    // outlives them (its deletion is queued behind them), so they arrive from
    // a sender that is not the current worker and are dropped; deleting it
    // now could let a new worker take its address and accept them.
    createThread->requestInterruption();
    createThread->wait();
    createThread->deleteLater();
    createThread = nullptr;
    creating = false;
}

void MainWidget::fitListHeight()
{
    // Word-wrapped cards are taller at their narrowest than at the width the
    // list gives them. Left to the cards' minimum sizes the list would end in
    // an empty stretch as long as all the differences together: it is made
    // as tall as its cards are at its width.
    QLayout *layout = ui->scrollWidget->layout();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(ui->scrollWidget->width()) : 0;
    if (ui->scrollWidget->minimumHeight() != height)
        ui->scrollWidget->setMinimumHeight(height);
}

void MainWidget::add_item_project(int id, QString title, QString sum, QString currency, QString text,
                                  QString date, QString country, QString city, int type, bool read,
                                  int tender, QString link, int currencyId, QString category,
                                  QString subcategory, bool pro, QString logo, int priceBy, bool grt)
{
    // only rows of the build that is running now make cards, and only until
    // it has as many as it counted (a cycle may add rows meanwhile)
    if (!createThread || sender() != createThread || !creating)
        return;
    Q_UNUSED(currencyId)  // the card reads it from the abbreviation, as the list always did
    GItemProjectRow row;
    row.id = id;
    row.title = title;
    row.sum = sum;
    row.currency = currency;
    row.text = text;
    row.date = date;
    row.country = country;
    row.city = city;
    row.sectionType = type;
    row.read = read;
    row.tender = tender;
    row.link = link;
    row.group = category;
    row.profession = subcategory;
    row.pro = pro;
    row.logo = logo;
    row.priceBy = priceBy;
    row.grt = grt;

    queuedRows << row;
    if (!cardTimer.isActive())
        cardTimer.start();
}

void MainWidget::makeQueuedCards()
{
    if (!creating) {
        queuedRows.clear();
        return;
    }
    // a slice makes cards for this long, then the window lays them out,
    // paints and answers input before the next slice
    const int sliceMs = 12;
    QElapsedTimer slice;
    slice.start();
    const bool userIsPro = Session::instance()->isPro();
    auto *layout = static_cast<QBoxLayout *>(ui->scrollWidget->layout());
    // Showing a widget lays out every layout above it at once. With the list's
    // layout off while the slice's cards are shown, the list is laid out once
    // a slice rather than once a card; each card is shown at the list's
    // width, so it lays its own parts out for that width straight away.
    // The list's layout request is queued before the cards' paint requests:
    // the cards are never drawn before they are in their places.
    layout->setEnabled(false);
    layout->invalidate();
    const int width = ui->scrollWidget->width();
    int at = layout->indexOf(listSpacer);  // the cards go in above the spacer
    if (at < 0)
        at = layout->count();
    while (!queuedRows.isEmpty() && slice.elapsed() < sliceMs) {
        auto *card = new GItemProject(ui->scrollWidget);
        card->setAlertMatcher(alertMatcher);
        card->fill(queuedRows.takeFirst(), userIsPro);
        layout->insertWidget(at++, card);
        connect(card, &GItemProject::clicked, this, &MainWidget::loadPreviewProject);
        card->resize(width, card->height());
        card->show();
        ++createdCount;
    }
    layout->setEnabled(true);
    if (!queuedRows.isEmpty()) {
        cardTimer.start();
        return;
    }
    if (workerDone)
        endListBuild();
    else
        check_create_prj_item();
}

// the worker has read its last row and every queued row has its card
void MainWidget::endListBuild()
{
    // rows without an identifier make no card: the list still ends
    if (creating) {
        createdCount = rowCount;
        check_create_prj_item();
    }
}

QList<GItemProject *> MainWidget::projectCards() const
{
    QList<GItemProject *> cards;
    for (QObject *child : ui->scrollWidget->children()) {
        if (child->objectName() == QLatin1String("ItemProject")) {
            if (auto *card = qobject_cast<GItemProject *>(child))
                cards << card;
        }
    }
    return cards;
}

void MainWidget::check_create_prj_item()
{
    if (createdCount != rowCount || !creating)
        return;
    for (GItemProject *card : projectCards()) {
        if (scrollToProjectId != 0 && card->id() == scrollToProjectId) {
            qDebug() << "void MainWidget::check_create_prj_item()" << card->id();
            QTimer::singleShot(750, this, &MainWidget::scrollTimerTimeout);
        }
    }
    if (ui->scrollWidget->layout()->indexOf(listSpacer) < 0)
        ui->scrollWidget->layout()->addItem(listSpacer);
    // a cycle that still runs keeps its busy indicator
    if (!GigCore::instance()->isRunning())
        loaderLabel->hide();
    QTimer::singleShot(750, this, &MainWidget::updateItem);
    creating = false;
}

void MainWidget::finishedCreate()
{
    qDebug() << "void MainWidget::finishedCreate()";
    if (!createThread || sender() != createThread)
        return;
    createThread->wait();
    createThread->deleteLater();
    createThread = nullptr;
    workerDone = true;
    if (queuedRows.isEmpty())
        endListBuild();
}

void MainWidget::updateItem()
{
    for (GItemProject *card : projectCards())
        card->updateMagick();
}

void MainWidget::scrollTimerTimeout()
{
    qDebug() << "void MainWidget::scrollTimerTimeout()";
    updateItem();
    QScrollBar *bar = ui->scrollArea->verticalScrollBar();
    for (GItemProject *card : projectCards()) {
        if (card->id() != scrollToProjectId)
            continue;
        if (ui->scrollWidget->height() - card->height() - card->y() < 26) {
            // the card is at the end: the layout may still grow
            if (bar->value() != bar->maximum())
                QTimer::singleShot(200, this, &MainWidget::scrollTimerTimeout);
            bar->setValue(bar->maximum());
        } else {
            bar->setValue(card->y() - 5);
        }
    }
}

void MainWidget::whellScrollArea(int value)
{
    Q_UNUSED(value)
    for (GItemProject *card : projectCards()) {
        if (!card->visibleRegion().isEmpty())
            card->updateText();
        if (card->isNew())
            card->updateMagick();
    }
}

void MainWidget::loadPreviewProject(int id)
{
    stopListBuild();
    scrollToProjectId = id;
    previewShown = true;
    clear();
    createBackItem();

    QSqlQuery query;
    const QString read = QStringLiteral("update ReadProjects set StatusRead = 1 where id_prj = ") + QString::number(id);
    if (!query.exec(read)) {
        qDebug() << "void MainWidget::loadPreviewProject(int id) error query " << read << query.lastError();
        return;
    }
    const QString text = QStringLiteral(" select Projects.Id,Title,Summ,Text,Date,Type,ReadProjects.StatusRead,  Tender, Link,abbreviation,ProfGroup.name,Professions.name,  Country.name,City.name,Projects.Pro,Projects.prefer_grt,Projects.priceby  from (((((Projects,ReadProjects left join ProfGroup on ProfGroup .id = Projects.category)  left join Professions on Professions.id = Projects.subcategory) left join Country  on Country.id = Projects.country) left join City on City.id = Projects.city)  left join Currency on Projects.currency_id = Currency.id) where  Projects.id = ")
                         + QString::number(id) + QStringLiteral("  and ReadProjects.id_prj = Projects.id ");
    qDebug() << text;
    if (!query.exec(text)) {
        qDebug() << "void MainWidget::loadPreviewProject(int id) error query " << text << query.lastError();
        return;
    }
    if (!query.next()) {
        // no longer listed by the server: the archive may still hold it
        if (!showArchivedPreview(id))
            ui->scrollWidget->layout()->addItem(listSpacer);
        return;
    }
    auto *shown = new GItemPreviewProject(ui->scrollWidget);
    if (!alertMatcher)
        alertMatcher = QSharedPointer<const RuleMatcher>::create(AlertRuleStore::load());
    shown->setAlertMatcher(alertMatcher);
    shown->setId(query.value(0).toInt());
    if (query.value(2).toInt() != 0)
        shown->setSum(query.value(2).toString() + QLatin1Char(' ') + query.value(9).toString());
    shown->setFullText(query.value(3).toString());
    shown->setDate(query.value(4).toString());
    shown->setValue(QStringLiteral("country"), query.value(12));
    shown->setValue(QStringLiteral("city"), query.value(13));
    switch (query.value(5).toInt()) {
    case 1: shown->setSection(0); break;
    case 7: shown->setSection(1); break;
    case 4: shown->setSection(2); break;
    default: break;
    }
    shown->setCategory(ItemCard::categoryText(query.value(10).toString(), query.value(11).toString()));
    shown->setTender(query.value(7).toInt());
    shown->setLink(query.value(8).toString());
    shown->setTitle(query.value(1).toString());
    shown->setCurrency(query.value(9).toInt());
    shown->setPro(query.value(14).toBool());
    shown->setGrt(query.value(15).toBool());
    shown->setPriceBy(query.value(16).toInt());

    const QString attachments = QStringLiteral("Select size,link from attach where project_id = ") + QString::number(id);
    if (!query.exec(attachments)) {
        qDebug() << "void MainWidget::loadPreviewProject(int id) error query " << attachments << query.lastError();
        delete shown;
        ui->scrollWidget->layout()->addItem(listSpacer);
        return;
    }
    while (query.next()) {
        const QString link = query.value(1).toString();
        shown->addAttach(QUrl(link).fileName(), query.value(0).toDouble(), link);
    }
    preview = shown;
    ui->scrollWidget->layout()->addWidget(shown);
    ui->scrollWidget->layout()->addItem(listSpacer);
    ui->scrollArea->verticalScrollBar()->setValue(0);
    updateProjectCounters();
    createToolTip();
}

void MainWidget::itemProjectBack()
{
    // from a preview opened among search results back to the results
    if (searchShown && previewShown && searchField && !searchField->text().isEmpty()) {
        searchProjects(searchField->text());
        return;
    }
    if (searchField)
        searchField->clear();
    searchShown = false;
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
    for (GButtonRect *button : {markAllButton, backButton}) {
        if (button && focusWidget() == button)
            ui->widget_to_mark->setFocus(Qt::OtherFocusReason);
    }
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
    takeKeyboardPlace(ui->widget_to_mark, markAllButton);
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
    takeKeyboardPlace(ui->widget_to_mark, backButton);
}

void MainWidget::updateProjectCounters()
{
    requestCounts();
}

void MainWidget::mark_all()
{
    qDebug() << "void MainWidget::mark_all()";
    if (currentView == GTopMenu::Projects) {
        markProjectsRead();
        for (GItemProject *card : projectCards())
            card->setNew(false);
        updateProjectCounters();
    } else {
        markMessagesRead();
        for (GItemPrivateMessage *card : messageCards())
            card->setNew(false);
        countPreviewMessageNotRead();
    }
    createToolTip();
}

void MainWidget::mark_all(GToolMessage::TypeMessage type)
{
    if (type == GToolMessage::ProjectMessage) {
        markProjectsRead();
        if (currentView == GTopMenu::Projects) {
            for (GItemProject *card : projectCards())
                card->setNew(false);
        }
        updateProjectCounters();
    } else {
        markMessagesRead();
        if (currentView == GTopMenu::PrivateMessages) {
            for (GItemPrivateMessage *card : messageCards())
                card->setNew(false);
            countPreviewMessageNotRead();
        }
    }
    createToolTip();
}

void MainWidget::markProjectsRead()
{
    QSqlQuery query;
    const QString text = QStringLiteral("update ReadProjects set StatusRead = 1");
    if (!query.exec(text))
        qDebug() << "void MainWidget::mark_all() query error " << text << query.lastError();
}

void MainWidget::markMessagesRead()
{
    QSqlQuery query;
    const QString messages = QStringLiteral("update Messages set StatusRead = 1");
    if (!query.exec(messages))
        qDebug() << "void MainWidget::mark_all() query error " << messages << query.lastError();
    const QString folders = QStringLiteral("update ConOnFolder set i_last_read = ")
                            + QString::number(QDateTime::currentDateTime().toSecsSinceEpoch());
    if (!query.exec(folders))
        qDebug() << "void MainWidget::mark_all() query error " << folders << query.lastError();
}
