#ifndef FONTSUBSTITUTES_H
#define FONTSUBSTITUTES_H

#include "gbwidgets_global.h"

#include <QStringList>

// The widgets are drawn in "Trebuchet MS". Where that family is not
// installed, a sans-serif of similar width and line height stands in for it,
// so the fixed layouts keep their proportions. The library registers this
// itself when it is loaded; calling it again does no harm.
GBWIDGETS_EXPORT void installFontSubstitutes();

// The families tried, in order, in place of "Trebuchet MS".
GBWIDGETS_EXPORT QStringList trebuchetSubstitutes();

#endif // FONTSUBSTITUTES_H
