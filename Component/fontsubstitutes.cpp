#include "fontsubstitutes.h"

#include <QCoreApplication>
#include <QFont>

QStringList trebuchetSubstitutes()
{
    // Liberation Sans is close to Trebuchet MS in width and line height;
    // DejaVu Sans is wider, but present on every desktop
    return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

void installFontSubstitutes()
{
    const QString family = QStringLiteral("Trebuchet MS");
    // the table keeps its names in lower case
    QStringList wanted;
    for (const QString &substitute : trebuchetSubstitutes())
        wanted << substitute.toLower();
    if (QFont::substitutes(family) != wanted) {
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, trebuchetSubstitutes());
    }
}

// runs when the application object is created, or at once when the library
// is loaded into a running application (the form designer)
Q_COREAPP_STARTUP_FUNCTION(installFontSubstitutes)
