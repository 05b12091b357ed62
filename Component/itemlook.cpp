#include "itemlook.h"

#include <QLabel>
#include <QPalette>

namespace ItemLook {

QFont font()
{
    QFont font(QStringLiteral("Trebuchet MS"), 9, 75, false);
    return font;
}

void setCaptionColour(QLabel *label, const QColor &colour)
{
    // polished first, or the style sheet's polish would reset the colour later
    label->ensurePolished();
    QPalette palette = label->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace ItemLook
