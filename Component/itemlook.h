#ifndef ITEMLOOK_H
#define ITEMLOOK_H

#include "gbwidgets_global.h"

#include <QColor>
#include <QFont>

class QWidget;

// The look shared by the menu entries: font, caption colours and the mark of
// the keyboard's focus.
namespace ItemLook {

GBWIDGETS_EXPORT QFont font();
// the text colour of a widget (and the children that inherit its palette)
GBWIDGETS_EXPORT void setCaptionColour(QWidget *widget, const QColor &colour);
inline QColor plainColour() { return QColor(QStringLiteral("#666666")); }
// the keyboard's focus: the green of the project list's keyboard mark
inline QColor focusColour() { return QColor(0x5d, 0xa2, 0x3e); }
// A thin ring inset pixels inside the edge of a rounded box, painted on the
// box from its paint event: it moves and resizes nothing.
void paintFocusRing(QWidget *box, qreal radius, const QColor &colour = focusColour(), qreal inset = 0);

} // namespace ItemLook

#endif // ITEMLOOK_H
