/*
 * Builds one menu entry as a rounded inner box holding the caption and a hidden counter badge,
 * pushed to the left by an expanding spacer. Selection, hover and focus handling come from
 * GMenuEntry, which calls back into setPlainLook and setSelectedLook; both land in setLook, which
 * swaps the item's style sheet and caption colour. Caption widths are measured once per distinct
 * caption and kept in a static table shared by every item.
 */
#include "gleftmenuitem.h"

#include "itemlook.h"

#include <QFontMetrics>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Set on the whole item with no selector, so it reaches the inner box and its labels; the caption
// label's own border:0px keeps the border off the caption.
const char selectedStyle[] = "border:1px solid #b9b9b9; border-radius:10px; background-color: qlineargradient(spread:pad, "
                             "x1:0, y1:0, x2:0, y2:1, stop:0 rgba(202, 202, 202, 255), stop:1 rgba(160, 160, 160, 255)); "
                             "padding:0px 5px;";
const char plainStyle[] = "padding:0px 5px;";

} // namespace

// the menu is rebuilt at every switch of view with the same few captions:
// each is measured once
int GLeftMenuItem::captionWidth(const QString &caption)
{
    // Function-local static table: filled on demand, never cleared, and keyed by the caption text
    // alone, since the font is always ItemLook::font().
    static QHash<QString, int> widths;
    auto known = widths.constFind(caption);
    if (known != widths.constEnd())
        return known.value();
    const int width = QFontMetrics(ItemLook::font()).horizontalAdvance(caption);
    widths.insert(caption, width);
    return width;
}

// A caption over 20 characters keeps its first 20 and gains "...": a 25-character caption becomes
// 23 characters.
GLeftMenuItem::GLeftMenuItem(const QString &caption, bool isSelected, int itemId, QWidget *parent)
    : GMenuEntry(parent)
    , id(itemId)
    , m_caption(caption.size() > maximumCaption ? caption.left(maximumCaption) + QLatin1String("...") : caption)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // the rounded part that the looks colour and the focus ring goes round
    auto *inner = new QWidget(this);
    // GMenuEntry paints its focus ring on this inner box rather than on the whole item.
    setFocusRingBox(inner);
    layout->addWidget(inner);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(3, 3, 3, 3);
    innerLayout->setSpacing(0);
    m_captionLabel = new QLabel(m_caption, inner);
    m_captionLabel->setStyleSheet(QStringLiteral("border:0px;"));
    m_captionLabel->setFont(ItemLook::font());
    innerLayout->addWidget(m_captionLabel);

    auto *badgeLayout = new QVBoxLayout;
    badgeLayout->setContentsMargins(0, 2, 5, 0);
    badgeLayout->setSpacing(0);
    countLabel = new QLabel(inner);
    countLabel->setMaximumHeight(10);
    countLabel->setStyleSheet(QStringLiteral("border:1px solid #82ce5f;border-radius:5px;background-color: "
                                             "qlineargradient(spread:pad, x1:0, y1:0, x2:0,y2:1, stop:0 rgba(130, 206, 95, "
                                             "255), stop:1 rgba(105, 175, 73, 255));"));
    countLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    countLabel->setFont(QFont(QStringLiteral("Trebuchet MS"), 6));
    countLabel->hide();
    badgeLayout->addWidget(countLabel);
    badgeLayout->addItem(new QSpacerItem(1, 5, QSizePolicy::Minimum, QSizePolicy::Minimum));
    innerLayout->addLayout(badgeLayout);

    // Measured on the possibly cut caption: a caption 60 pixels wide gives 100.
    textWidth = captionWidth(m_caption) + 40;
    setMinimumHeight(25);
    // Goes through GMenuEntry::setSelected, which calls one of the look overrides below, so the
    // item is styled before it is first shown.
    setSelected(isSelected);
}

void GLeftMenuItem::setLook(bool highlighted)
{
    setStyleSheet(QLatin1String(highlighted ? selectedStyle : plainStyle));
    ItemLook::setCaptionColour(m_captionLabel, highlighted ? QColor(Qt::white) : ItemLook::plainColour());
    ItemLook::setCaptionColour(countLabel, Qt::white);
}

void GLeftMenuItem::setPlainLook()
{
    setLook(false);
}

void GLeftMenuItem::setSelectedLook()
{
    setLook(true);
}
