/*
 * Answers from the settings store whether news pop up or sound, and whether a snooze or the quiet
 * hours hold now, reading the time through a replaceable clock. quietEnds() carries a snooze's end
 * on into any quiet hours that hold at it.
 */
#include "noticepolicy.h"

#include "setting.h"

namespace NoticePolicy {

const char *const popUpProjectsKey = "pop_window_projects";
const char *const popUpMessagesKey = "pop_window_messages";
const char *const soundProjectsKey = "sound_projects";
const char *const soundMessagesKey = "sound_messages";
const char *const quietHoursKey = "quiet_hours";
const char *const quietFromKey = "quiet_from";
const char *const quietToKey = "quiet_to";
const char *const snoozedUntilKey = "notice_snoozed_until";

namespace {

// Function-local static: an empty Clock stands for the system time.
Clock &clock()
{
    static Clock theClock;
    return theClock;
}

// a switch never stored is on
bool switchOn(const char *key)
{
    const QVariant value = Setting::instance()->getValue(QLatin1String(key), false);
    // Empty text counts as on as well; any other value goes through QVariant's toBool.
    return value.isNull() || value.toString().isEmpty() || value.toBool();
}

bool common(const char *key)
{
    return Setting::instance()->getValue(QLatin1String(key), false).toBool();
}

} // namespace

void setClock(const Clock &newClock)
{
    clock() = newClock;
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

bool popUp(Kind kind)
{
    return common("pop_window")
        && switchOn(kind == GToolMessage::ProjectMessage ? popUpProjectsKey : popUpMessagesKey);
}

bool sound(Kind kind)
{
    return common("sound_notification")
        && switchOn(kind == GToolMessage::ProjectMessage ? soundProjectsKey : soundMessagesKey);
}

bool inQuietHours(const QTime &time, const QTime &from, const QTime &to)
{
    // Equal ends or any invalid time mean no quiet hours, not a whole day.
    if (!time.isValid() || !from.isValid() || !to.isValid() || from == to)
        return false;
    if (from < to)
        return time >= from && time < to;
    // Crossing midnight, 22:00 to 07:00: 23:30 and 06:00 are quiet, 12:00 is not.
    return time >= from || time < to;
}

namespace {

// the end of the quiet hours that hold at `moment`; invalid when none do
QDateTime quietHoursEnd(const QDateTime &moment)
{
    Setting *setting = Setting::instance();
    if (!setting->getValue(QLatin1String(quietHoursKey), false).toBool())
        return QDateTime();
    const QTime from = QTime::fromString(setting->getValue(QLatin1String(quietFromKey), false).toString(), QStringLiteral("HH:mm"));
    const QTime to = QTime::fromString(setting->getValue(QLatin1String(quietToKey), false).toString(), QStringLiteral("HH:mm"));
    if (!inQuietHours(moment.time(), from, to))
        return QDateTime();
    // the same day's end, or the next day's when the span crosses midnight
    QDateTime end(moment.date(), to);
    // At 23:00 with an end of 07:00, that day's 07:00 has passed, so the end is the next day's
    // 07:00.
    if (end <= moment)
        end = end.addDays(1);
    return end;
}

} // namespace

bool quiet()
{
    return quietEnds().isValid();
}

QDateTime quietEnds()
{
    const QDateTime current = now();
    QDateTime end;
    const QDateTime until = snoozedUntil();
    // A snooze already past is ignored; only the quiet hours remain.
    if (until.isValid() && current < until)
        end = until;
    // a pause that ends inside the quiet hours leaves them to run
    const QDateTime hoursEnd = quietHoursEnd(end.isValid() ? end : current);
    // Snoozed until 23:00 with quiet hours 22:00 to 07:00: the quiet lasts until 07:00 the next
    // day.
    if (hoursEnd.isValid())
        end = hoursEnd;
    return end;
}

void snoozeFor(int seconds)
{
    // Replaces any stored snooze, even a later one.
    Setting::instance()->setValue(QLatin1String(snoozedUntilKey), now().addSecs(seconds).toString(Qt::ISODate), false);
}

void snoozeUntilTomorrow()
{
    const QDateTime tomorrow(now().date().addDays(1), QTime(0, 0));
    Setting::instance()->setValue(QLatin1String(snoozedUntilKey), tomorrow.toString(Qt::ISODate), false);
}

void endSnooze()
{
    // The empty text parses to an invalid date and time, so no pause holds.
    Setting::instance()->setValue(QLatin1String(snoozedUntilKey), QString(), false);
}

QDateTime snoozedUntil()
{
    return QDateTime::fromString(Setting::instance()->getValue(QLatin1String(snoozedUntilKey), false).toString(),
                                 Qt::ISODate);
}

} // namespace NoticePolicy
