#ifndef NOTICEPOLICY_H
#define NOTICEPOLICY_H

#include "gtoolmessage.h"

#include <QDateTime>
#include <QTime>

#include <functional>

// When news are shown and sounded. The two common switches ("pop_window",
// "sound_notification") stay the master switches; each kind may be switched
// off on its own beside them. In quiet hours (which may cross midnight) and
// while the notices are snoozed from the tray nothing is shown or sounded:
// the news stay news, listed and counted, and are announced together when
// the quiet ends.
namespace NoticePolicy {

using Kind = GToolMessage::TypeMessage;
using Clock = std::function<QDateTime()>;

// the settings store's keys
extern const char *const popUpProjectsKey;   // "pop_window_projects", on when none is stored
extern const char *const popUpMessagesKey;   // "pop_window_messages"
extern const char *const soundProjectsKey;   // "sound_projects"
extern const char *const soundMessagesKey;   // "sound_messages"
extern const char *const quietHoursKey;      // "quiet_hours": on or off
extern const char *const quietFromKey;       // "quiet_from": "HH:mm"
extern const char *const quietToKey;         // "quiet_to": "HH:mm"
extern const char *const snoozedUntilKey;    // "notice_snoozed_until": ISO date and time

// the clock the rules read; tests set their own, none restores the system's
void setClock(const Clock &clock);
QDateTime now();

bool popUp(Kind kind);
bool sound(Kind kind);

// whether `time` is in [from, to); a span with to before from crosses midnight
bool inQuietHours(const QTime &time, const QTime &from, const QTime &to);
// in the stored quiet hours, or snoozed, now
bool quiet();
// when the quiet that holds now ends (the later of the pause and the quiet
// hours); invalid when it is not quiet now
QDateTime quietEnds();

// the tray's "for 1 hour" and "until tomorrow" (the start of the next day)
void snoozeFor(int seconds);
void snoozeUntilTomorrow();
void endSnooze();
QDateTime snoozedUntil();

} // namespace NoticePolicy

#endif // NOTICEPOLICY_H
