#ifndef FILTERWIDGET_H
#define FILTERWIDGET_H

#include <QDialog>
#include <QList>
#include <QString>

class FilterItemSection;
class QComboBox;
class QSqlQuery;

namespace Ui {
class FilterWidget;
}

// The project filter dialog: budget and currency, the chosen specialisation
// groups and specialisations (numbered rows), country, city and keywords.
// The filter store creates the one dialog of the program and keeps it, so
// edits left with Cancel are still there at the next opening.
class FilterWidget : public QDialog
{
    Q_OBJECT

public:
    explicit FilterWidget(QWidget *parent = nullptr);
    ~FilterWidget() override;

    QList<FilterItemSection *> items() const { return m_items; }

public slots:
    // the lists of groups, specialisations and countries from the reference tables
    void loadComboBox();
    // reloads the lists when the reference tables were still empty at the last load
    void reloadListsIfEmpty();
    // shows the values and rows of the filter store
    void loadSettings();
    void addItemSection(int id, QString name, int sub, int grp_id);

    void on_btnSave_clicked();
    void on_btnCancel_clicked();
    void on_addSpec_clicked();
    void on_addSubSpec_clicked();
    void cmbSpecChange(int index);
    void cmbCountryChange(int index);
    void close_item(int item_id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCurrency();
    bool fill(QComboBox *list, QSqlQuery &query, const QString &statement, const char *function);
    void clearItems();
    // a stored budget, or nothing when it is not a whole number
    QString storedBudget(const QString &name) const;

    Ui::FilterWidget *ui;
    QList<FilterItemSection *> m_items;
};

#endif // FILTERWIDGET_H
