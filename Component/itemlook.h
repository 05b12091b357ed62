#ifndef ITEMLOOK_H
#define ITEMLOOK_H

#include "gbwidgets_global.h"

#include <QColor>
#include <QFont>

class QWidget;

// The look shared by the menu entries: font and caption colours.
namespace ItemLook {

GBWIDGETS_EXPORT QFont font();
// the text colour of a widget (and the children that inherit its palette)
GBWIDGETS_EXPORT void setCaptionColour(QWidget *widget, const QColor &colour);
inline QColor plainColour() { return QColor(QStringLiteral("#666666")); }

} // namespace ItemLook

#endif // ITEMLOOK_H
