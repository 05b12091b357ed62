/*
 * Declares the left menu widget, which exposes its entries in the public items list and reports
 * selection and filter changes through signals.
 */
#ifndef GLEFTMENU_H
#define GLEFTMENU_H

#include "gbwidgets_global.h"

#include <QList>
#include <QWidget>

class GFilterButton;
class GLeftMenuItem;
class QSpacerItem;
class QVBoxLayout;

// The list of sections (with the filter button) or message folders on the
// left of the main window.
class GBWIDGETS_EXPORT GLeftMenu : public QWidget
{
    Q_OBJECT

public:
    explicit GLeftMenu(QWidget *parent = nullptr);
    ~GLeftMenu() override;

    void addItem(QString caption, bool selected, int id);
    void addSpacer();
    void clear();
    void loadProjects(bool filterOn);
    void loadPrivateMessage();
    void setFilter(bool on);

    GFilterButton *filterButton() const { return m_filterButton; }
    // 0 after loadProjects, 1 after loadPrivateMessage.
    int mode() const { return m_mode; }

    // In layout order; on_item_clicked reports an entry's position in this list, so it must stay
    // in the order the entries were added.
    QList<GLeftMenuItem *> items;

signals:
    void item_change(int index);
    void filter_change(bool on);
    void filterClicked();

public slots:
    void on_item_clicked();

private:
    QVBoxLayout *m_layout;
    QSpacerItem *m_bottomSpacer;
    GFilterButton *m_filterButton = nullptr;
    int m_mode = 0;
};

#endif // GLEFTMENU_H
