/*
 * Declares the tab row, in which a tab's position in items doubles as its Type for the first two
 * tabs.
 */
#ifndef GTOPMENU_H
#define GTOPMENU_H

#include "gbwidgets_global.h"

#include <QList>
#include <QWidget>

class GTopMenuItem;
class QHBoxLayout;

// Two tabs, "Projects" and "Private messages", that switch the main view.
class GBWIDGETS_EXPORT GTopMenu : public QWidget
{
    Q_OBJECT

public:
    // The values equal the tabs' positions in items, and on_item_clicked and checkItem rely on
    // that.
    enum Type { Projects = 0, PrivateMessages = 1 };
    Q_ENUM(Type)

    explicit GTopMenu(QWidget *parent = nullptr);

    void addItem(QString caption, bool selected);
    void checkItem(int index);
    Type type() const { return m_type; }

    // Tabs appear here in the order they were added, and the index is what checkItem takes.
    QList<GTopMenuItem *> items;

signals:
    void changeType(GTopMenu::Type type);

public slots:
    void on_item_clicked();

private:
    void select(GTopMenuItem *item);

    QHBoxLayout *m_layout;
    Type m_type = Projects;
};

#endif // GTOPMENU_H
