/*
 * Sets QCoreApplication's name and the build-time GIGBELL_VERSION string as its version.
 */
#include "appidentity.h"

#include <QCoreApplication>

namespace AppIdentity {

void apply()
{
    QCoreApplication::setApplicationName(QStringLiteral("Gigbell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GIGBELL_VERSION));
}

} // namespace AppIdentity
