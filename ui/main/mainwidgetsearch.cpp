// The search over every project seen: the field above the project list, the
// results as the usual cards, and the preview of a project the server no
// longer lists.

#include "mainwidget.h"
#include "ui_mainwindow.h"

#include "alertrulestore.h"
#include "gitempreviewproject.h"
#include "gitemproject.h"
#include "itemcard.h"
#include "projectarchive.h"
#include "projectsearchfield.h"
#include "rulematcher.h"
#include "session.h"

#include <QBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSqlQuery>

namespace {

// the searched words, marked as a word rule each marks them
QSharedPointer<const RuleMatcher> termsMatcher(const QString &terms)
{
    QList<AlertRule> rules;
    static const QRegularExpression separators(QStringLiteral("[^\\w]+|_+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    for (const QString &word : terms.split(separators, Qt::SkipEmptyParts)) {
        AlertRule rule;
        rule.text = word;
        rules << rule;
    }
    return QSharedPointer<const RuleMatcher>::create(rules);
}

QString currencyAbbreviation(int currencyId)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("select abbreviation from Currency where Id = ?"));
    query.addBindValue(currencyId);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

} // namespace

void MainWidget::createSearchField()
{
    searchField = new ProjectSearchField(ui->widget_2);
    ui->widget_2->layout()->addWidget(searchField);
    connect(searchField, &ProjectSearchField::searchRequested, this, &MainWidget::searchProjects);
    connect(searchField, &ProjectSearchField::cancelled, this, &MainWidget::endSearch);
    // the words searched for, kept as an alert rule in one click
    saveSearchButton = new QPushButton(tr("Save as a rule"), ui->widget_2);
    saveSearchButton->setObjectName(QStringLiteral("btnSaveSearch"));
    saveSearchButton->setStyleSheet(QStringLiteral(
        "QPushButton#btnSaveSearch { background: white; color: #4a8a2e; border: 1px solid #4a8a2e; border-radius: 4px; "
        "padding: 2px 10px; font-family: \"Trebuchet MS\"; font-size: 9pt; font-weight: bold; }"
        "QPushButton#btnSaveSearch:hover { background: #f1f7ee; }"));
    saveSearchButton->hide();
    // a little room between the field and the button, as beside "back"
    if (auto *row = qobject_cast<QBoxLayout *>(ui->widget_2->layout()))
        row->addSpacing(6);
    ui->widget_2->layout()->addWidget(saveSearchButton);
    connect(saveSearchButton, &QPushButton::clicked, this, &MainWidget::saveSearchAsRule);
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        if (currentView != GTopMenu::Projects)
            ui->gtopmenu->checkItem(0);
        searchField->setFocus(Qt::ShortcutFocusReason);
        searchField->selectAll();
    });
}

void MainWidget::searchProjects(const QString &terms)
{
    if (ProjectArchive::matchExpression(terms).isEmpty()) {
        endSearch();
        return;
    }
    stopListBuild();
    clear();
    createBackItem();
    searchShown = true;
    previewShown = false;

    const QSharedPointer<const RuleMatcher> marks = termsMatcher(terms);
    const bool userIsPro = Session::instance()->isPro();
    auto *layout = static_cast<QBoxLayout *>(ui->scrollWidget->layout());
    QHash<int, QString> currencies;   // looked up once a search, not once a card
    for (const ArchivedProject &project : ProjectArchive::search(terms)) {
        GItemProjectRow row;
        row.id = int(project.id);
        row.title = project.title;
        row.text = project.description;
        row.sum = project.price.toString();
        auto currency = currencies.find(project.currencyId);
        if (currency == currencies.end())
            currency = currencies.insert(project.currencyId, currencyAbbreviation(project.currencyId));
        row.currency = *currency;
        row.date = project.date;
        row.sectionType = project.section;
        row.read = true;   // found, not news
        row.link = project.link;
        auto *card = new GItemProject(ui->scrollWidget);
        card->setAlertMatcher(marks);
        card->fill(row, userIsPro);
        layout->addWidget(card);
        connect(card, &GItemProject::clicked, this, &MainWidget::loadPreviewProject);
    }
    layout->addItem(listSpacer);
    ui->scrollArea->verticalScrollBar()->setValue(0);
    saveSearchButton->setEnabled(true);
    saveSearchButton->show();
}

void MainWidget::saveSearchAsRule()
{
    const QString terms = searchField->text().simplified();
    if (ProjectArchive::matchExpression(terms).isEmpty())
        return;
    QList<AlertRule> rules = AlertRuleStore::load();
    AlertRule rule;
    rule.kind = terms.contains(QLatin1Char(' ')) ? AlertRule::Phrase : AlertRule::Word;
    rule.text = terms;
    rule.colour = int(rules.size() % AlertRule::palette().size());
    rules << rule;
    if (AlertRuleStore::save(rules))
        saveSearchButton->setEnabled(false);   // saved: once is enough
}

void MainWidget::endSearch()
{
    searchShown = false;
    saveSearchButton->hide();
    if (currentView == GTopMenu::Projects)
        loadProjectst(currentProjectType);
}

bool MainWidget::showArchivedPreview(int id)
{
    ArchivedProject project;
    if (!ProjectArchive::find(id, &project))
        return false;
    auto *shown = new GItemPreviewProject(ui->scrollWidget);
    shown->setAlertMatcher(searchShown && searchField ? termsMatcher(searchField->text()) : alertMatcher);
    shown->setId(int(project.id));
    if (project.price.toInt() != 0)
        shown->setSum(project.price.toString() + QLatin1Char(' ') + currencyAbbreviation(project.currencyId));
    shown->setFullText(project.description);
    shown->setDate(project.date);
    // the section as its card shows it
    if (ItemCard::sectionIndex(project.section) >= 0)
        shown->setSection(ItemCard::sectionIndex(project.section));
    shown->setLink(project.link);
    shown->setTitle(project.title);
    preview = shown;
    ui->scrollWidget->layout()->addWidget(shown);
    ui->scrollWidget->layout()->addItem(listSpacer);
    ui->scrollArea->verticalScrollBar()->setValue(0);
    return true;
}
