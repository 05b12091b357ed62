/*
 * Reads the stored notification style and decides whether the desktop's notifications or the
 * pop-ups announce news.
 */
#include "notifierchoice.h"

#include "setting.h"

namespace NotifierChoice {

const char *const styleKey = "notification_style";

Style style()
{
    const int stored = Setting::instance()->getValue(QLatin1String(styleKey), false).toInt();
    // Any other stored number falls back to Automatic.
    return stored == PopUps || stored == Desktop ? Style(stored) : Automatic;
}

bool desktopNotifications(Style style, const QString &platformName, bool trayAvailable)
{
    if (style != Automatic)
        return style == Desktop;
    return platformName.startsWith(QLatin1String("wayland")) || !trayAvailable;
}

} // namespace NotifierChoice
