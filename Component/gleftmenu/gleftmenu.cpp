/*
 * Keeps a column on the left of the window: a fixed top gap, an optional filter button, the
 * entries and an expanding spacer at the bottom. loadProjects and loadPrivateMessage each rebuild
 * it for one mode, both going through clear and then addItem for each caption; clear removes the
 * old widgets with deleteLater. A click on any entry arrives at on_item_clicked, which moves the
 * selection and reports the entry's position in items through item_change; the filter button's two
 * signals are forwarded as filterClicked and filter_change.
 */
#include "gleftmenu.h"

#include "filterbutton.h"
#include "gleftmenuitem.h"

#include <QSpacerItem>
#include <QVBoxLayout>

GLeftMenu::GLeftMenu(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_bottomSpacer(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding))
{
    m_layout->setContentsMargins(9, 9, 9, 9);
    m_layout->setSpacing(10);
    // A fixed 10-pixel gap at the top; clear never removes it, so it stays first across reloads.
    m_layout->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    loadProjects(true);
}

GLeftMenu::~GLeftMenu()
{
    // the bottom spacer is ours while it is out of the layout
    if (m_layout->indexOf(m_bottomSpacer) < 0)
        delete m_bottomSpacer;
}

void GLeftMenu::addItem(QString caption, bool selected, int id)
{
    auto *item = new GLeftMenuItem(caption, selected, id, this);
    items << item;
    m_layout->addWidget(item);
    connect(item, &GLeftMenuItem::clicked, this, &GLeftMenu::on_item_clicked);
    // 35 pixels per entry: four entries ask for at least 140.
    setMinimumHeight(35 * int(items.size()));
}

void GLeftMenu::addSpacer()
{
    // Taken out first and added again, so the spacer always ends up last, below every entry added
    // before the call.
    if (m_layout->indexOf(m_bottomSpacer) >= 0)
        m_layout->removeItem(m_bottomSpacer);
    m_layout->addItem(m_bottomSpacer);
}

void GLeftMenu::clear()
{
    // deleted once control is back in the event loop: clear() may run from a
    // slot connected to one of these very entries
    if (m_filterButton) {
        m_layout->removeWidget(m_filterButton);
        m_filterButton->hide();
        m_filterButton->deleteLater();
        m_filterButton = nullptr;
    }
    for (GLeftMenuItem *item : qAsConst(items)) {
        m_layout->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    items.clear();
    if (m_layout->indexOf(m_bottomSpacer) >= 0)
        m_layout->removeItem(m_bottomSpacer);
}

void GLeftMenu::loadProjects(bool filterOn)
{
    m_mode = 0;
    clear();
    // The filter button is made anew on each load and placed above the entries.
    m_filterButton = new GFilterButton(filterOn, this);
    connect(m_filterButton, &GFilterButton::clicked, this, &GLeftMenu::filterClicked);
    connect(m_filterButton, &GFilterButton::clicked_switch, this, &GLeftMenu::filter_change);
    m_layout->addWidget(m_filterButton);
    addItem(tr("All"), true, 0);
    addItem(tr("Freelance"), false, 0);
    addItem(tr("Contest"), false, 0);
    addItem(tr("In office"), false, 0);
    addSpacer();
}

void GLeftMenu::loadPrivateMessage()
{
    m_mode = 1;
    clear();
    addItem(tr("All"), true, 0);
    addItem(tr("Not read"), false, 0);
    addItem(tr("Favorites"), false, 0);
    addItem(tr("Ignore"), false, 0);
    addItem(tr("Paid mail"), false, 0);
    addSpacer();
}

void GLeftMenu::setFilter(bool on)
{
    if (m_filterButton)
        m_filterButton->setType(on ? GFilterButton::FilterOn : GFilterButton::FilterOff);
}

void GLeftMenu::on_item_clicked()
{
    auto *item = qobject_cast<GLeftMenuItem *>(sender());
    if (!item)
        return;
    for (GLeftMenuItem *each : qAsConst(items))
        each->setSelected(false);
    // The index is the entry's position in items, counted without the filter button: in project
    // mode "Contest" gives 2.
    emit item_change(int(items.indexOf(item)));
    // the receiver may have reloaded the menu
    if (items.contains(item))
        item->setSelected(true);
}
