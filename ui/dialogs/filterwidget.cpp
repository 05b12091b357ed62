/*
 * Backs the filter dialog with lists read from the default SQL database: currencies,
 * specialisation groups with the professions of the chosen group, and countries with the cities of
 * the chosen country, each item showing column 1 and holding column 0 as data. loadSettings puts
 * the stored Filter values into the form and picks entries by that data, so the lists must be
 * filled first; Save writes the values back in one transaction. Chosen groups and professions are
 * FilterItemSection rows in m_items, numbered from 1 and keyed by item_id, and a group row
 * excludes rows of its own professions.
 */
#include "filterwidget.h"
#include "ui_filterwidget.h"

#include "filter.h"
#include "filteritemsection.h"
#include "gigcore.h"
#include "layoutsettle.h"

#include <QDebug>
#include <algorithm>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// a budget is a whole amount: digits only, as many as the server takes
const QRegularExpression &budgetPattern()
{
    // Nine digits at most, empty allowed; the validator applies it to the whole field, so a tenth
    // digit or any other character is refused.
    static const QRegularExpression pattern(QStringLiteral("[0-9]{0,9}"));
    return pattern;
}

} // namespace

FilterWidget::FilterWidget(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::FilterWidget)
{
    ui->setupUi(this);
    QPalette accents = palette();
    accents.setColor(QPalette::Highlight, QColor(0x5d, 0xa2, 0x3e));
    setPalette(accents);

    // The "All" entries carry 0, which Save stores for country and city when no particular one is
    // chosen.
    ui->cmbCountry->addItem(tr("All country"), 0);
    ui->cmbCity->addItem(tr("All city"), 0);
    // Each validator is parented to its own field, which deletes it.
    for (QLineEdit *budget : {ui->lneBudgetFrom, ui->lneBudgetTo})
        budget->setValidator(new QRegularExpressionValidator(budgetPattern(), budget));
    loadCurrency();
    loadComboBox();

    // Connected after the first fill, which runs both handlers itself.
    connect(ui->cmbSpec, qOverload<int>(&QComboBox::currentIndexChanged), this, &FilterWidget::cmbSpecChange);
    connect(ui->cmbCountry, qOverload<int>(&QComboBox::currentIndexChanged), this, &FilterWidget::cmbCountryChange);

    // the lists cannot be typed into; a click on their text opens them
    for (QComboBox *list : {ui->cmbCity, ui->cmbCountry, ui->cmbCurrency, ui->cmbSpec, ui->cmbSubSpec}) {
        // Read-only so nothing can be typed, and filtered so a release on the text opens the list.
        list->lineEdit()->setReadOnly(true);
        list->lineEdit()->installEventFilter(this);
    }
}

FilterWidget::~FilterWidget()
{
    delete ui;
}

// Runs statement and appends one item per record, column 1 as text and column 0 as int data. A
// failure logs the caller's name, the statement and the error, adds nothing and returns false.
bool FilterWidget::fill(QComboBox *list, QSqlQuery &query, const QString &statement, const char *function)
{
    if (!query.exec(statement)) {
        qDebug().noquote() << function << QLatin1Char('"') + statement + QLatin1Char('"') << query.lastError();
        return false;
    }
    while (query.next())
        list->addItem(query.value(1).toString(), query.value(0).toInt());
    return true;
}

void FilterWidget::loadCurrency()
{
    QSqlQuery query;
    fill(ui->cmbCurrency, query, QStringLiteral("Select Id,filter_name from Currency"),
         "void FilterWidget::loadCurrency() query error ");
}

void FilterWidget::loadComboBox()
{
    // a reload (a full update of the reference tables) keeps what is chosen
    const QVariant group = ui->cmbSpec->currentData();
    const QVariant profession = ui->cmbSubSpec->currentData();
    const QVariant country = ui->cmbCountry->currentData();
    const QVariant city = ui->cmbCity->currentData();

    // Blocked so clear and fill do not run the handlers at each change; they are called below once
    // the choice is restored. With group 4 chosen before, group 4 is chosen again if the new list
    // has it, its professions are read, and the old profession is chosen if it is among them.
    const QSignalBlocker blockGroups(ui->cmbSpec);
    const QSignalBlocker blockCountries(ui->cmbCountry);
    ui->cmbSpec->clear();
    ui->cmbSubSpec->clear();
    ui->cmbCountry->clear();

    QSqlQuery query;
    const char *function = "void FilterWidget::loadComboBox() query error ";
    // A failed query returns here with the lists already cleared.
    if (!fill(ui->cmbSpec, query, QStringLiteral("Select id,name from profgroup"), function))
        return;
    if (group.isValid() && ui->cmbSpec->findData(group) >= 0)
        ui->cmbSpec->setCurrentIndex(ui->cmbSpec->findData(group));
    // the specialisations of the group shown, and of no other
    cmbSpecChange(ui->cmbSpec->currentIndex());
    if (profession.isValid() && ui->cmbSubSpec->findData(profession) >= 0)
        ui->cmbSubSpec->setCurrentIndex(ui->cmbSubSpec->findData(profession));

    // clear removed the "All" entry and the query reads only ids above 0, so the entry appears
    // once.
    ui->cmbCountry->addItem(tr("All country"), 0);
    if (!fill(ui->cmbCountry, query, QStringLiteral("Select id,name from Country where id > 0"), function))
        return;
    if (country.isValid() && ui->cmbCountry->findData(country) >= 0)
        ui->cmbCountry->setCurrentIndex(ui->cmbCountry->findData(country));
    cmbCountryChange(ui->cmbCountry->currentIndex());
    if (city.isValid() && ui->cmbCity->findData(city) >= 0)
        ui->cmbCity->setCurrentIndex(ui->cmbCity->findData(city));
}

void FilterWidget::reloadListsIfEmpty()
{
    // "All country" alone means the countries were not there yet
    if (ui->cmbCountry->count() <= 1 || ui->cmbSpec->count() == 0 || ui->cmbSubSpec->count() == 0)
        loadComboBox();
}

void FilterWidget::cmbSpecChange(int index)
{
    // The professions are rebuilt for the group at index; -1, as after clear, leaves them empty.
    ui->cmbSubSpec->clear();
    if (index < 0)
        return;
    QSqlQuery query;
    fill(ui->cmbSubSpec, query,
         QStringLiteral("Select id,name from Professions where grp_id = ")
             + QString::number(ui->cmbSpec->itemData(index).toInt()),
         "void FilterWidget::cmbSpecChange(int index) query error ");
}

void FilterWidget::cmbCountryChange(int index)
{
    ui->cmbCity->clear();
    ui->cmbCity->addItem(tr("All city"), 0);
    // Index 0 is "All country", so only "All city" is left.
    if (index <= 0)
        return;
    // The country's id comes from its item data, not from the index.
    const QString statement = QStringLiteral("Select id,name from City where country_id = ")
        + QString::number(ui->cmbCountry->itemData(index).toInt());
    qDebug().noquote() << QLatin1Char('"') + statement + QLatin1Char('"');
    QSqlQuery query;
    fill(ui->cmbCity, query, statement, "void FilterWidget::cmbSpecChange(int index) query error ");
}

void FilterWidget::loadSettings()
{
    Filter *filter = Filter::instance();
    // Budgets go through storedBudget, so a stored value the field would not accept is left out.
    ui->lneBudgetFrom->setText(storedBudget(QStringLiteral("budget_from")));
    ui->lneBudgetTo->setText(storedBudget(QStringLiteral("budget_to")));
    // Currency is kept as a list position, the same way Save writes it.
    ui->cmbCurrency->setCurrentIndex(filter->getValue(QStringLiteral("budget_currency")).toInt());
    ui->chbWatchNoBudget->setChecked(filter->getValue(QStringLiteral("show_project_no_budget")).toBool());
    ui->chbOnlyMySpec->setChecked(filter->getValue(QStringLiteral("show_my_spec")).toBool());
    ui->chbOnlyGrt->setChecked(filter->getValue(QStringLiteral("only_grt")).toBool());
    // choosing the country fills the cities, then the city can be chosen
    const int country = ui->cmbCountry->findData(filter->getValue(QStringLiteral("country")).toInt());
    if (country >= 0)
        ui->cmbCountry->setCurrentIndex(country);
    // The country list's signal is connected, so a changed country has refilled the cities by now;
    // a stored city not among them is not chosen.
    const int city = ui->cmbCity->findData(filter->getValue(QStringLiteral("city")).toInt());
    if (city >= 0)
        ui->cmbCity->setCurrentIndex(city);
    ui->lneKeystring->setText(filter->getValue(QStringLiteral("keystring")).toString());

    // Rows already shown are dropped before the stored ones are added.
    clearItems();
    // Rebuilds the stored text from the numbers splitIds gives, so only integers reach the in
    // (...) list: ids 3 and 7 give "3,7".
    auto idList = [](const QString &text) {
        QStringList ids;
        for (int id : Filter::splitIds(text))
            ids << QString::number(id);
        return ids.join(QLatin1Char(','));
    };
    const QString sections = filter->getValue(QStringLiteral("section")).toString();
    if (!sections.isEmpty()) {
        const QString statement = QStringLiteral("select id,name from ProfGroup where id in (") + idList(sections)
            + QLatin1Char(')');
        QSqlQuery query;
        if (query.exec(statement)) {
            while (query.next())
                addItemSection(query.value(0).toInt(), query.value(1).toString(), 0, 0);
        } else {
            qDebug().noquote() << "void FilterWidget::loadSettings() query error "
                               << QLatin1Char('"') + statement + QLatin1Char('"') << query.lastError();
        }
    }
    const QString subsections = filter->getValue(QStringLiteral("sub_section")).toString();
    if (!subsections.isEmpty()) {
        const QString statement = QStringLiteral("select id,name,grp_id from Professions where id in (")
            + idList(subsections) + QLatin1Char(')');
        QSqlQuery query;
        if (query.exec(statement)) {
            while (query.next())
                addItemSection(query.value(0).toInt(), query.value(1).toString(), 1, query.value(2).toInt());
        } else {
            qDebug().noquote() << "void FilterWidget::loadSettings() query error "
                               << QLatin1Char('"') + statement + QLatin1Char('"') << query.lastError();
        }
    }
}

QString FilterWidget::storedBudget(const QString &name) const
{
    const QString text = Filter::instance()->getValue(name).toString();
    // Anchored, so the whole text must be up to nine digits: "15000" and empty text pass, "15 000"
    // gives an empty field and a log line.
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(budgetPattern().pattern()));
    if (whole.match(text).hasMatch())
        return text;
    // typed before the field took digits only; the next Save replaces it
    qDebug().noquote() << "void FilterWidget::loadSettings() budget ignored" << name
                       << QLatin1Char('"') + text + QLatin1Char('"');
    return QString();
}

void FilterWidget::on_addSpec_clicked()
{
    // Nothing is added while the list is empty.
    if (ui->cmbSpec->currentIndex() < 0)
        return;
    addItemSection(ui->cmbSpec->currentData().toInt(), ui->cmbSpec->currentText(), 0, 0);
}

void FilterWidget::on_addSubSpec_clicked()
{
    if (ui->cmbSubSpec->currentIndex() < 0)
        return;
    // The profession list holds the current group's professions, so that group's id is the new
    // row's grp_id.
    addItemSection(ui->cmbSubSpec->currentData().toInt(), ui->cmbSubSpec->currentText(), 1,
                   ui->cmbSpec->currentData().toInt());
}

void FilterWidget::addItemSection(int id, QString name, int sub, int grp_id)
{
    qDebug() << "add Item section " << id << name << grp_id;

    // A group first closes the rows of its own professions; their keys are collected first because
    // close_item removes from m_items.
    if (sub == 0) {
        // the whole group replaces its single specialisations
        QList<int> covered;
        for (FilterItemSection *item : qAsConst(m_items)) {
            if (item->sub() == 1 && item->data().value(QStringLiteral("grp_id")).toInt() == id)
                covered << item->itemId();
        }
        for (int itemId : qAsConst(covered))
            close_item(itemId);
    } else if (sub == 1) {
        // A profession whose group row is present is refused with a warning.
        for (FilterItemSection *item : qAsConst(m_items)) {
            if (item->sub() == 0 && item->data().value(QStringLiteral("id")).toInt() == grp_id) {
                QMessageBox::warning(this, tr("Warning"),
                                     tr("You can not add a sub, if you have added the entire section"),
                                     QMessageBox::Ok);
                qDebug() << "return this" << id << grp_id;
                return;
            }
        }
    }

    // A title already shown is ignored without a message.
    for (FilterItemSection *item : qAsConst(m_items)) {
        if (item->title() == name)
            return;
    }

    // the smallest key no row has
    int itemId = 0;
    // With keys 0, 1 and 3 in use, this stops at 2.
    while (std::any_of(m_items.cbegin(), m_items.cend(),
                       [itemId](const FilterItemSection *other) { return other->itemId() == itemId; }))
        ++itemId;

    auto *item = new FilterItemSection(ui->widgetItem);
    m_items << item;
    ui->widgetItem->layout()->addWidget(item);
    item->setData(QStringLiteral("item_id"), itemId);
    item->setData(QStringLiteral("id"), id);
    item->setTitle(name);
    // The new row is last and numbered by its position: with two rows already it shows "3.".
    item->setNumber(m_items.size());
    item->setSub(sub);
    if (sub == 1)
        item->setData(QStringLiteral("grp_id"), grp_id);

    connect(item, &FilterItemSection::close, this, &FilterWidget::close_item);
}

// Reached through a row's close signal from that row's own event filter, so the row is taken out
// and hidden now and deleted only later, not inside its handler. The others are renumbered:
// closing the second of three leaves 1 and 2.
void FilterWidget::close_item(int item_id)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->itemId() == item_id) {
            FilterItemSection *item = m_items.takeAt(i);
            item->hide();  // out of the layout now, deleted when control returns
            item->deleteLater();
            break;
        }
    }
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setNumber(i + 1);
    // the smallest height the remaining rows allow
    settleLayouts(ui->widgetItem, this);
    // The width stays; the height of 20 is held up by the layout's minimum.
    resize(width(), 20);
}

void FilterWidget::clearItems()
{
    // Rows are hidden and deleted later, as in close_item, and the list emptied, so numbering
    // starts over.
    for (FilterItemSection *item : qAsConst(m_items)) {
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
}

void FilterWidget::on_btnSave_clicked()
{
    QSqlDatabase db = QSqlDatabase::database();
    // The writes below run between transaction and commit on the default connection.
    db.transaction();

    QString sections;
    QString subsections;
    for (FilterItemSection *item : qAsConst(m_items)) {
        // Each id is followed by a space: groups 3 and 7 give "3 7 ".
        const QString id = QString::number(item->data().value(QStringLiteral("id")).toInt()) + QLatin1Char(' ');
        if (item->sub() == 0)
            sections += id;
        else
            subsections += id;
    }

    Filter *filter = Filter::instance();
    filter->setValue(QStringLiteral("budget_from"), ui->lneBudgetFrom->text());
    filter->setValue(QStringLiteral("budget_to"), ui->lneBudgetTo->text());
    filter->setValue(QStringLiteral("budget_currency"), ui->cmbCurrency->currentIndex());
    filter->setValue(QStringLiteral("show_project_no_budget"), ui->chbWatchNoBudget->isChecked());
    filter->setValue(QStringLiteral("show_my_spec"), ui->chbOnlyMySpec->isChecked());
    // Country and city are stored as item data, 0 for the "All" entries.
    filter->setValue(QStringLiteral("country"), ui->cmbCountry->currentData().toInt());
    filter->setValue(QStringLiteral("city"), ui->cmbCity->currentData().toInt());
    filter->setValue(QStringLiteral("keystring"), ui->lneKeystring->text());
    filter->setValue(QStringLiteral("section"), sections);
    filter->setValue(QStringLiteral("sub_section"), subsections);
    filter->setValue(QStringLiteral("only_grt"), ui->chbOnlyGrt->isChecked());
    db.commit();

    // After the commit GigCore's update is called, then the dialog closes.
    GigCore::instance()->update();
    close();
}

void FilterWidget::on_btnCancel_clicked()
{
    // nothing is reverted: the edits are still there at the next opening
    close();
}

bool FilterWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A release on one of the five list fields opens that list and is consumed; every other event
    // goes on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (QComboBox *list : {ui->cmbCity, ui->cmbCurrency, ui->cmbSpec, ui->cmbCountry, ui->cmbSubSpec}) {
            if (watched == list->lineEdit()) {
                list->showPopup();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
