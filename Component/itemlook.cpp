#include "itemlook.h"

#include <QLabel>
#include <QPalette>

namespace ItemLook {

QFont font()
{
    // bold on the Qt 6 weight scale (1 to 1000)
    QFont font(QStringLiteral("Trebuchet MS"), 9, QFont::Bold, false);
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
