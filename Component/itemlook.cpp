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

void setCaptionColour(QWidget *widget, const QColor &colour)
{
    // polished first, or the style sheet's polish would reset the colour later
    widget->ensurePolished();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace ItemLook
