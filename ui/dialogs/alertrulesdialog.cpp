/*
 * Edits a working copy of the alert rules: m_rules is loaded from AlertRuleStore, list row i shows
 * m_rules[i], and the editor fields show and write back the current row. m_loading is raised while
 * the code itself changes the list or the editor, so the signals this fires do not run showRule or
 * ruleEdited half way. Each edit is checked with RuleMatcher::problem and restarts a 200 ms timer
 * whose countMatches tests the rule against project texts read once from ProjectArchive. Save
 * refuses while any rule has a problem, then stores the rules and the announce option.
 */
#include "alertrulesdialog.h"
#include "ui_alertrulesdialog.h"

#include "alertrulestore.h"
#include "rulematcher.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSqlQuery>

namespace {

// A 14 by 14 transparent pixmap with a square drawn from 0 to 13, so the one-pixel outline in the
// colour's darker(130) shade stays inside it.
QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(colour.darker(130));
    painter.setBrush(colour);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

AlertRulesDialog::AlertRulesDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AlertRulesDialog)
{
    ui->setupUi(this);
    // Names pair with palette colours by index; value(i) gives an empty name to any colour past
    // the sixth.
    const QStringList colourNames = {tr("Yellow"), tr("Green"), tr("Blue"), tr("Red"), tr("Violet"), tr("Orange")};
    for (int i = 0; i < AlertRule::palette().size(); ++i)
        ui->cbColour->addItem(swatch(AlertRule::palette().at(i)), colourNames.value(i));

    m_rules = AlertRuleStore::load();
    ui->cbAnnounceOnly->setChecked(AlertRuleStore::announceOnlyMatches());

    // the texts the live count reads; a description's start is enough to
    // say whether a rule is about the project
    QSqlQuery query;
    query.setForwardOnly(true);
    // Reads the countedProjects newest rows by id, with descriptions cut to 3000 characters; if
    // the query fails the list stays empty and every count is out of 0.
    if (query.exec(QStringLiteral("select title, substr(description, 1, 3000) from ProjectArchive order by id desc limit %1")
                       .arg(countedProjects))) {
        while (query.next())
            m_projects << qMakePair(query.value(0).toString(), query.value(1).toString());
    }

    // counted once the user pauses: a long list is not read at every key
    m_countTimer.setSingleShot(true);
    m_countTimer.setInterval(200);
    connect(&m_countTimer, &QTimer::timeout, this, &AlertRulesDialog::countMatches);

    connect(ui->listRules, &QListWidget::currentRowChanged, this, &AlertRulesDialog::showRule);
    connect(ui->btnAdd, &QPushButton::clicked, this, &AlertRulesDialog::addRule);
    connect(ui->btnRemove, &QPushButton::clicked, this, &AlertRulesDialog::removeRule);
    connect(ui->btnUp, &QPushButton::clicked, this, &AlertRulesDialog::moveUp);
    connect(ui->btnDown, &QPushButton::clicked, this, &AlertRulesDialog::moveDown);
    connect(ui->btnSound, &QPushButton::clicked, this, &AlertRulesDialog::chooseSound);
    connect(ui->btnNoSound, &QPushButton::clicked, this, &AlertRulesDialog::useStandardSound);
    connect(ui->btnSave, &QPushButton::clicked, this, &AlertRulesDialog::save);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->leText, &QLineEdit::textEdited, this, &AlertRulesDialog::ruleEdited);
    connect(ui->cbKind, qOverload<int>(&QComboBox::activated), this, &AlertRulesDialog::ruleEdited);
    connect(ui->cbColour, qOverload<int>(&QComboBox::activated), this, &AlertRulesDialog::ruleEdited);
    connect(ui->cbExclude, &QCheckBox::toggled, this, &AlertRulesDialog::ruleEdited);

    showRules();
}

AlertRulesDialog::~AlertRulesDialog()
{
    delete ui;
}

// Gives -1 both for no current row and for a row m_rules does not have, which callers take as
// nothing to act on.
int AlertRulesDialog::currentRow() const
{
    const int row = ui->listRules->currentRow();
    return row >= 0 && row < m_rules.size() ? row : -1;
}

void AlertRulesDialog::showRules()
{
    // Raised while the list is rebuilt so the row changes from clear and addItem do not reach
    // showRule; showRule is still called directly afterwards, because setting the row the list
    // already has, such as -1 on an empty list, emits nothing.
    m_loading = true;
    ui->listRules->clear();
    for (int i = 0; i < m_rules.size(); ++i) {
        ui->listRules->addItem(QString());
        updateItem(i);
    }
    m_loading = false;
    ui->listRules->setCurrentRow(m_rules.isEmpty() ? -1 : 0);
    showRule(currentRow());
}

// An excluding rule is labelled "not: " plus its text with a light grey swatch, any other with its
// text and colour; a row the list lacks is skipped.
void AlertRulesDialog::updateItem(int row)
{
    QListWidgetItem *item = ui->listRules->item(row);
    if (!item)
        return;
    const AlertRule &rule = m_rules.at(row);
    // the user's own text, shown as text
    item->setText((rule.exclude ? tr("not: %1") : QStringLiteral("%1")).arg(rule.text));
    item->setIcon(swatch(rule.exclude ? QColor(Qt::lightGray) : rule.colourValue()));
}

void AlertRulesDialog::showRule(int row)
{
    if (m_loading)
        return;
    const bool has = row >= 0 && row < m_rules.size();
    ui->editor->setEnabled(has);
    ui->btnRemove->setEnabled(has);
    // Up needs a row above and Down a row below: with three rules and row 2 chosen, Up is on and
    // Down off.
    ui->btnUp->setEnabled(has && row > 0);
    ui->btnDown->setEnabled(has && row < m_rules.size() - 1);
    // Filling the editor emits signals such as toggled, which would call ruleEdited and write the
    // form back into the rule; the flag stops that. With no row a default AlertRule clears the
    // fields.
    m_loading = true;
    const AlertRule rule = has ? m_rules.at(row) : AlertRule();
    ui->cbKind->setCurrentIndex(int(rule.kind));
    ui->leText->setText(rule.text);
    ui->cbExclude->setChecked(rule.exclude);
    ui->cbColour->setCurrentIndex(rule.colour);
    ui->lbSound->setText(rule.soundFile.isEmpty() ? tr("the standard sound") : QFileInfo(rule.soundFile).fileName());
    ui->lbSound->setToolTip(rule.soundFile);
    m_loading = false;
    ui->lbProblem->setText(has ? RuleMatcher::problem(rule) : QString());
    // The old count is cleared and a new one made at once, not after the timer.
    ui->lbCount->clear();
    if (has)
        countMatches();
}

void AlertRulesDialog::ruleEdited()
{
    const int row = currentRow();
    if (m_loading || row < 0)
        return;
    // Every field is copied back on each edit, whichever one changed; kind is held to 0..2 and
    // colour to at least 0, since an empty combo reports -1.
    AlertRule &rule = m_rules[row];
    rule.kind = AlertRule::Kind(qBound(0, ui->cbKind->currentIndex(), 2));
    rule.text = ui->leText->text();
    rule.exclude = ui->cbExclude->isChecked();
    rule.colour = qMax(0, ui->cbColour->currentIndex());
    updateItem(row);
    ui->lbProblem->setText(RuleMatcher::problem(rule));
    // Each edit restarts the single-shot timer, so the count runs once, 200 ms after the last
    // edit.
    m_countTimer.start();
}

void AlertRulesDialog::countMatches()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const AlertRule &rule = m_rules.at(row);
    if (!RuleMatcher::problem(rule).isEmpty()) {
        ui->lbCount->clear();
        return;
    }
    AlertRule included = rule;
    included.exclude = false;   // what the rule's words match, whichever way it counts
    // A matcher over this one rule; ruleMatches(0, ...) asks whether that rule matches a title and
    // description.
    const RuleMatcher matcher({included});
    int count = 0;
    for (const auto &project : qAsConst(m_projects)) {
        if (matcher.ruleMatches(0, project.first, project.second))
            ++count;
    }
    ui->lbCount->setText(tr("Matches %1 of the %2 projects seen lately").arg(count).arg(m_projects.size()));
}

void AlertRulesDialog::addRule()
{
    AlertRule rule;
    // a new rule takes the next colour, so neighbours differ
    rule.colour = int(m_rules.size() % AlertRule::palette().size());
    // With 7 rules and 6 palette colours, 7 % 6 gives the new rule colour 1.
    m_rules << rule;
    ui->listRules->addItem(QString());
    updateItem(int(m_rules.size()) - 1);
    // Selecting the new row emits currentRowChanged, and showRule fills the editor with the empty
    // rule.
    ui->listRules->setCurrentRow(int(m_rules.size()) - 1);
    ui->leText->setFocus();
}

void AlertRulesDialog::removeRule()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The rule goes first, so while takeItem shifts the current row the list is one longer than
    // m_rules and the flag keeps showRule out. Then removing row 2 of 3 selects 1, removing the
    // only rule selects -1, and showRule runs directly since the row may not have changed.
    m_rules.removeAt(row);
    m_loading = true;
    delete ui->listRules->takeItem(row);
    m_loading = false;
    ui->listRules->setCurrentRow(qMin(row, int(m_rules.size()) - 1));
    showRule(currentRow());
}

void AlertRulesDialog::move(int by)
{
    const int row = currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= m_rules.size())
        return;
    // Both rules are swapped and both rows relabelled; moving the selection to the new place calls
    // showRule, which also resets Up and Down.
    m_rules.swapItemsAt(row, to);
    updateItem(row);
    updateItem(to);
    ui->listRules->setCurrentRow(to);
}

void AlertRulesDialog::moveUp()
{
    move(-1);
}

void AlertRulesDialog::moveDown()
{
    move(1);
}

void AlertRulesDialog::chooseSound()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const QString file = QFileDialog::getOpenFileName(this, tr("Sound of the rule"), QString(),
                                                      tr("Sounds (*.wav *.mp3 *.ogg)"));
    // A cancelled file dialog returns an empty name and leaves the sound as it was.
    if (file.isEmpty())
        return;
    m_rules[row].soundFile = file;
    // showRule refreshes the sound label and its tool tip with the full path.
    showRule(row);
}

void AlertRulesDialog::useStandardSound()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // An empty file name is what showRule reports as the standard sound.
    m_rules[row].soundFile.clear();
    showRule(row);
}

void AlertRulesDialog::save()
{
    // a rule that cannot be used is shown with its reason, not stored
    for (int i = 0; i < m_rules.size(); ++i) {
        const QString problem = RuleMatcher::problem(m_rules.at(i));
        if (!problem.isEmpty()) {
            // Only the first rule with a problem is shown; later ones wait for the next Save.
            ui->listRules->setCurrentRow(i);
            ui->lbProblem->setText(problem);
            ui->leText->setFocus();
            return;
        }
    }
    // A failed store keeps the dialog open with the working copy unchanged, and the announce
    // option is written only after the rules were.
    if (!AlertRuleStore::save(m_rules)) {
        ui->lbProblem->setText(tr("The rules could not be saved."));
        return;
    }
    AlertRuleStore::setAnnounceOnlyMatches(ui->cbAnnounceOnly->isChecked());
    m_rules = AlertRuleStore::load();   // with the ids the new rules got
    accept();
}
