#include "entitydecoder.h"

#include <QStringList>

const QHash<QString, QString> &entityTable()
{
    // characters that have no place in windows-1251 get a substitute or nothing
    static const QHash<QString, QString> table = {
        {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&#039;"), QStringLiteral("'")},
        {QStringLiteral("&amp;"), QStringLiteral("&")},
        {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},
        {QStringLiteral("&OElig;"), QStringLiteral("?")},
        {QStringLiteral("&oelig;"), QStringLiteral("?")},
        {QStringLiteral("&Scaron;"), QStringLiteral("S")},
        {QStringLiteral("&scaron;"), QStringLiteral("s")},
        {QStringLiteral("&Yuml;"), QStringLiteral("Y")},
        {QStringLiteral("&circ;"), QStringLiteral("?")},
        {QStringLiteral("&tilde;"), QStringLiteral("?")},
        {QStringLiteral("&ensp;"), QStringLiteral("?")},
        {QStringLiteral("&emsp;"), QStringLiteral("?")},
        {QStringLiteral("&thinsp;"), QStringLiteral("?")},
        {QStringLiteral("&zwnj;"), QString()},
        {QStringLiteral("&zwj;"), QString()},
        {QStringLiteral("&lrm;"), QString()},
        {QStringLiteral("&rlm;"), QString()},
        {QStringLiteral("&ndash;"), QStringLiteral("\u2013")},
        {QStringLiteral("&mdash;"), QStringLiteral("\u2014")},
        {QStringLiteral("&lsquo;"), QStringLiteral("\u2018")},
        {QStringLiteral("&rsquo;"), QStringLiteral("\u2019")},
        {QStringLiteral("&sbquo;"), QStringLiteral("\u201A")},
        {QStringLiteral("&ldquo;"), QStringLiteral("\u201C")},
        {QStringLiteral("&rdquo;"), QStringLiteral("\u201D")},
        {QStringLiteral("&bdquo;"), QStringLiteral("\u201E")},
        {QStringLiteral("&dagger;"), QStringLiteral("\u2020")},
        {QStringLiteral("&Dagger;"), QStringLiteral("\u2021")},
        {QStringLiteral("&permil;"), QStringLiteral("\u2030")},
        {QStringLiteral("&lsaquo;"), QStringLiteral("\u2039")},
        {QStringLiteral("&rsaquo;"), QStringLiteral("\u203A")},
        {QStringLiteral("&euro;"), QStringLiteral("\u20AC")},
    };
    return table;
}

namespace {

// The candidates are "&" + letters from 'A' to 'z' + ";" or "&" + any one
// character + digits + ";", found left to right without overlapping (the
// pattern (&([A-z]+);|&(.\d+);) applied over and over).
int candidateLength(const QString &text, int at)
{
    const int size = int(text.size());
    int end = at + 1;
    while (end < size && text.at(end) >= QLatin1Char('A') && text.at(end) <= QLatin1Char('z'))
        ++end;
    if (end > at + 1 && end < size && text.at(end) == QLatin1Char(';'))
        return end - at + 1;

    end = at + 2;
    while (end < size && text.at(end).isDigit())
        ++end;
    if (end > at + 2 && end < size && text.at(end) == QLatin1Char(';'))
        return end - at + 1;
    return 0;
}

} // namespace

QString decodeEntities(QString text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;

    // the scan runs over the text as received, before any replacement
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
