#ifndef ITEMLOOK_H
#define ITEMLOOK_H

#include <QColor>
#include <QFont>

class QLabel;

// The look shared by the menu entries: font and caption colours.
namespace ItemLook {

QFont font();
void setCaptionColour(QLabel *label, const QColor &colour);
inline QColor plainColour() { return QColor(QStringLiteral("#666666")); }

} // namespace ItemLook

#endif // ITEMLOOK_H
