/*
 * Gives one top-menu tab its looks, a caption label over a 4 px arrow label. The virtual looks of
 * GMenuEntry switch it between plain, hovered and selected. setCaptionLook records whether the
 * caption is highlighted, and paintFocusRing later uses that flag to pick its ring.
 */
#include "gtopmenuitem.h"

#include "itemlook.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The 10 px radius here is what the white focus ring, inset by 2, has to follow.
const char selectedStyle[] = "border: 1px solid #68ae49; border-radius: 10px; background-color: qlineargradient(spread:pad, "
                             "x1:0, y1:0, x2:0, y2:1, stop:0 rgba(129, 205,102, 255), stop:1 rgba(104, 174, 73, 255)); "
                             "padding:0px 5px;";
const char plainStyle[] = "padding:0px 5px;";

} // namespace

GTopMenuItem::GTopMenuItem(const QString &caption, bool isSelected, QWidget *parent)
    : GMenuEntry(parent)
    , m_caption(new QLabel(caption, this))
    , m_arrow(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_caption->setFont(ItemLook::font());
    // Equal minimum and maximum fix the notch row at 4 px.
    m_arrow->setMinimumHeight(4);
    m_arrow->setMaximumHeight(4);
    m_arrow->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_caption);
    layout->addWidget(m_arrow);
    setMinimumWidth(100);
    setFocusRingBox(m_caption);
    setSelected(isSelected);
}

void GTopMenuItem::setCaptionLook(bool highlighted)
{
    m_highlighted = highlighted;
    m_caption->setStyleSheet(QLatin1String(highlighted ? selectedStyle : plainStyle));
    ItemLook::setCaptionColour(m_caption, highlighted ? QColor(Qt::white) : ItemLook::plainColour());
}

void GTopMenuItem::setPlainLook()
{
    setCaptionLook(false);
    // Clearing removes only the pixmap; the label keeps its 4 px, so the caption does not shift
    // between the states.
    m_arrow->clear();
}

void GTopMenuItem::setSelectedLook()
{
    setCaptionLook(true);
    m_arrow->setPixmap(QPixmap(QStringLiteral(":/image/image/arrow.png")));
}

void GTopMenuItem::setHoverLook()
{
    // the notch stays with the selected tab
    setCaptionLook(true);
}

void GTopMenuItem::paintFocusRing(QWidget *box)
{
    // the green ring would vanish in the green edge of a highlighted tab: a
    // white one goes just inside that edge instead
    if (m_highlighted)
        ItemLook::paintFocusRing(box, 8, Qt::white, 2);
    else
        GMenuEntry::paintFocusRing(box);
}
