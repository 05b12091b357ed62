#ifndef LOCALDATETEXT_H
#define LOCALDATETEXT_H

#include <QHash>
#include <QString>

// The text "dd.MM.yyyy hh:mm" in local time of a count of seconds since 1970
// (UTC), exactly as QDateTime gives it, but without asking the time zone for
// every value: the offset from UTC is remembered per hour, together with the
// second at which it changes inside that hour, if it does. Each parse keeps
// its own, so a zone change of the system is seen by the next response.
class LocalDateText
{
public:
    // the times a date text is given for: 1970 to the end of 9999; anything
    // outside counts as 0, like any number that cannot be read
    static constexpr qint64 earliest = 0;
    static constexpr qint64 latest = 253402214399;   // 30.12.9999 23:59:59 UTC

    QString text(qint64 secondsSince1970);
    // the server sends an unsigned count of seconds; anything else is 0
    QString text(QStringView secondsSince1970);

private:
    struct Hour
    {
        int offsetBefore = 0;
        qint64 change = 0;   // first second with offsetAfter
        int offsetAfter = 0;
    };
    int offsetAt(qint64 secondsSince1970);

    QHash<qint64, Hour> m_hours;
};

#endif // LOCALDATETEXT_H
