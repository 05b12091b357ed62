#ifndef ALERTRULESDIALOG_H
#define ALERTRULESDIALOG_H

#include "alertrule.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QTimer>

namespace Ui {
class AlertRulesDialog;
}

// The alert rules: add, edit, remove and reorder them, see how many of the
// projects seen lately each one matches while it is typed, and choose
// whether only matching projects are announced. Nothing is stored before
// Save, and Save refuses a rule that cannot be used.
class AlertRulesDialog : public QDialog
{
    Q_OBJECT

public:
    // how many of the newest projects seen the live count reads
    static constexpr int countedProjects = 5000;

    explicit AlertRulesDialog(QWidget *parent = nullptr);
    ~AlertRulesDialog() override;

    QList<AlertRule> rules() const { return m_rules; }
    // the form's widgets, for the tests
    Ui::AlertRulesDialog *form() const { return ui; }

private slots:
    void addRule();
    void removeRule();
    void moveUp();
    void moveDown();
    void chooseSound();
    void useStandardSound();
    void save();

private:
    void showRules();
    void showRule(int row);
    void ruleEdited();
    void updateItem(int row);
    void countMatches();
    void move(int by);
    int currentRow() const;

    Ui::AlertRulesDialog *ui;
    QList<AlertRule> m_rules;
    QList<QPair<QString, QString>> m_projects;   // title and description of the projects seen lately
    QTimer m_countTimer;
    bool m_loading = false;
};

#endif // ALERTRULESDIALOG_H
