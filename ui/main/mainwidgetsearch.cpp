// The search over every project seen: the field above the project list, the
// results as the usual cards, and the preview of a project the server no
// longer lists.

#include "mainwidget.h"
#include "ui_mainwindow.h"

#include "gitempreviewproject.h"
#include "gitemproject.h"
#include "projectarchive.h"
#include "projectsearchfield.h"
#include "rulematcher.h"
#include "session.h"

#include <QBoxLayout>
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
    for (const ArchivedProject &project : ProjectArchive::search(terms)) {
        GItemProjectRow row;
        row.id = int(project.id);
        row.title = project.title;
        row.text = project.description;
        row.sum = project.price.toString();
        row.currency = currencyAbbreviation(project.currencyId);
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
}

void MainWidget::endSearch()
{
    searchShown = false;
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
    switch (project.section) {
    case 1: shown->setSection(0); break;
    case 7: shown->setSection(1); break;
    case 4: shown->setSection(2); break;
    default: break;
    }
    shown->setLink(project.link);
    shown->setTitle(project.title);
    preview = shown;
    ui->scrollWidget->layout()->addWidget(shown);
    ui->scrollWidget->layout()->addItem(listSpacer);
    ui->scrollArea->verticalScrollBar()->setValue(0);
    return true;
}
