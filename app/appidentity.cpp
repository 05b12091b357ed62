#include "appidentity.h"

#include <QCoreApplication>

namespace AppIdentity {

void apply()
{
    QCoreApplication::setApplicationName(QStringLiteral("Gigbell"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.4"));
}

} // namespace AppIdentity
