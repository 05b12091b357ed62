/*
 * Builds the row of tabs and turns a click, or a checkItem call, into one selected tab and a
 * changeType signal. select clears every tab in items before marking the chosen one, so afterwards
 * exactly one is selected. Only positions 0 and 1 map onto Type.
 */
#include "gtopmenu.h"

#include "gtopmenuitem.h"

#include <QHBoxLayout>
#include <QSpacerItem>

GTopMenu::GTopMenu(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setSpacing(20);
    m_layout->setContentsMargins(10, 5, 0, 5);
    // The first tab starts selected, which matches m_type's default of Projects.
    addItem(tr("Projects"), true);
    addItem(tr("Private messages"), false);
    // the tabs stay at the left
    m_layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void GTopMenu::addItem(QString caption, bool selected)
{
    auto *item = new GTopMenuItem(caption, selected, this);
    items << item;
    m_layout->addWidget(item);
    connect(item, &GTopMenuItem::clicked, this, &GTopMenu::on_item_clicked);
}

void GTopMenu::select(GTopMenuItem *item)
{
    for (GTopMenuItem *each : qAsConst(items))
        each->setSelected(false);
    item->setSelected(true);
    // This is emitted even when the tab clicked is already the selected one.
    emit changeType(m_type);
}

void GTopMenu::on_item_clicked()
{
    auto *item = qobject_cast<GTopMenuItem *>(sender());
    if (!item)
        return;
    const int index = int(items.indexOf(item));
    // A tab added past position 1 is still selected, but m_type keeps its old value, so the signal
    // repeats the previous type.
    if (index == 0 || index == 1)
        m_type = Type(index);
    select(item);
}

void GTopMenu::checkItem(int index)
{
    if (index < 0 || index >= items.size())
        return;
    if (index == 0 || index == 1)
        m_type = Type(index);
    select(items.at(index));
}
