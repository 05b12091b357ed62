#include "localdatetext.h"

#include <QDate>
#include <QDateTime>

namespace {

// taken from the local clock reading itself: offsetFromUtc() can name the
// wrong side of a change that repeats an hour without being daylight saving
int zoneOffset(qint64 secondsSince1970)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsSince1970);
    return int(QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch() - secondsSince1970);
}

} // namespace

int LocalDateText::offsetAt(qint64 seconds)
{
    const qint64 hour = seconds / 3600;   // never negative: see earliest
    auto known = m_hours.constFind(hour);
    if (known == m_hours.constEnd()) {
        // zones change at most once within an hour; where the offsets at
        // both ends differ, the second of the change is searched for
        const qint64 first = hour * 3600;
        Hour entry;
        entry.offsetBefore = zoneOffset(first);
        entry.offsetAfter = zoneOffset(first + 3599);
        entry.change = first + 3600;
        if (entry.offsetAfter != entry.offsetBefore) {
            qint64 low = first, high = first + 3599;   // offsetBefore at low, offsetAfter at high
            while (high - low > 1) {
                const qint64 middle = low + (high - low) / 2;
                (zoneOffset(middle) == entry.offsetBefore ? low : high) = middle;
            }
            entry.change = high;
        }
        if (m_hours.size() > 100000)
            m_hours.clear();
        known = m_hours.insert(hour, entry);
    }
    return seconds < known->change ? known->offsetBefore : known->offsetAfter;
}

QString LocalDateText::text(qint64 secondsSince1970)
{
    if (secondsSince1970 < earliest || secondsSince1970 > latest)
        secondsSince1970 = 0;
    const qint64 local = secondsSince1970 + offsetAt(secondsSince1970);
    const qint64 days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const int secondOfDay = int(local - days * 86400);
    int year = 0, month = 0, day = 0;
    QDate(1970, 1, 1).addDays(days).getDate(&year, &month, &day);

    QString text(16, Qt::Uninitialized);
    QChar *out = text.data();
    auto put = [out](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[at + i] = QLatin1Char(char('0' + value % 10));
    };
    put(0, day, 2);
    out[2] = QLatin1Char('.');
    put(3, month, 2);
    out[5] = QLatin1Char('.');
    put(6, year, 4);
    out[10] = QLatin1Char(' ');
    put(11, secondOfDay / 3600, 2);
    out[13] = QLatin1Char(':');
    put(14, secondOfDay / 60 % 60, 2);
    return text;
}

QString LocalDateText::text(QStringView secondsSince1970)
{
    return text(qint64(secondsSince1970.toUInt()));
}
