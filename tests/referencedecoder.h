#ifndef REFERENCEDECODER_H
#define REFERENCEDECODER_H

#include "entitydecoder.h"

#include <QStringList>

// The first entity decoder, kept as the reference of what decoding gives:
// every entity found by one scan of the input replaces all its occurrences in
// the text as it is at that moment. Quadratic; for comparing only.
inline QString referenceDecode(QString text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    auto candidateLength = [](const QString &t, int at) {
        const int size = int(t.size());
        int end = at + 1;
        while (end < size && t.at(end) >= QLatin1Char('A') && t.at(end) <= QLatin1Char('z'))
            ++end;
        if (end > at + 1 && end < size && t.at(end) == QLatin1Char(';'))
            return end - at + 1;
        end = at + 2;
        while (end < size && t.at(end).isDigit())
            ++end;
        if (end > at + 2 && end < size && t.at(end) == QLatin1Char(';'))
            return end - at + 1;
        return 0;
    };
    QStringList found;
    int at = int(text.indexOf(QLatin1Char('&')));
    while (at >= 0) {
        const int length = candidateLength(text, at);
        if (length > 0)
            found << text.mid(at, length);
        at = int(text.indexOf(QLatin1Char('&'), at + qMax(length, 1)));
    }
    const QHash<QString, QString> &table = entityTable();
    for (const QString &entity : qAsConst(found)) {
        const auto replacement = table.constFind(entity);
        if (replacement != table.constEnd() && !replacement->isEmpty())
            text.replace(entity, *replacement);
    }
    return text;
}

#endif // REFERENCEDECODER_H
