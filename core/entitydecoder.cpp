#include "entitydecoder.h"

#include <vector>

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

// The entities that are replaced (those with a replacement), numbered.
struct Entity
{
    QString text;
    QChar replacement;
};

const std::vector<Entity> &replacedEntities()
{
    static const std::vector<Entity> entities = [] {
        std::vector<Entity> list;
        const QHash<QString, QString> &table = entityTable();
        for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
            // every replacement is a single character
            if (!it.value().isEmpty())
                list.push_back({it.key(), it.value().at(0)});
        }
        return list;
    }();
    return entities;
}

const int longestEntity = 8;   // "&thinsp;"

int entityIndex(const QChar *text, int length)
{
    const std::vector<Entity> &entities = replacedEntities();
    for (int i = 0; i < int(entities.size()); ++i) {
        const QString &entity = entities[size_t(i)].text;
        if (entity.size() == length && std::equal(text, text + length, entity.constData()))
            return i;
    }
    return -1;
}

// The text as a list of characters that replacements shorten in place. For
// every replaced entity it keeps where the entity stands in the current text,
// so a replacement touches only the occurrences it replaces: the work is
// linear in the length of the text however many entities it holds.
class EntityText
{
public:
    explicit EntityText(const QString &text)
        : m_chars(text.cbegin(), text.cend())
        , m_next(text.size())
        , m_previous(text.size())
        , m_indexed(text.size(), 0)
        , m_occurrences(replacedEntities().size())
    {
        const int size = int(m_chars.size());
        for (int i = 0; i < size; ++i) {
            m_next[size_t(i)] = i + 1 < size ? i + 1 : -1;
            m_previous[size_t(i)] = i - 1;
        }
        for (int i = 0; i < size; ++i)
            index(i);
    }

    // Replaces every occurrence of the entity in the current text at once,
    // as QString::replace() does: occurrences its replacements form are
    // left for a later replacement of the same entity.
    void replaceAll(int entity)
    {
        std::vector<int> starts;
        starts.swap(m_occurrences[size_t(entity)]);
        const Entity &e = replacedEntities()[size_t(entity)];
        for (int start : starts) {
            // entities never overlap, so an indexed occurrence is still whole
            m_indexed[size_t(start)] = 0;
            m_chars[size_t(start)] = e.replacement;
            int after = m_next[size_t(start)];
            for (int i = 1; i < int(e.text.size()); ++i)
                after = m_next[size_t(after)];
            m_next[size_t(start)] = after;
            if (after >= 0)
                m_previous[size_t(after)] = start;
        }
        // a new occurrence holds a replacement character
        for (int start : starts) {
            int at = start;
            for (int back = 0; back < longestEntity && at >= 0; ++back, at = m_previous[size_t(at)])
                index(at);
        }
    }

    QString toString() const
    {
        QString text;
        text.reserve(int(m_chars.size()));
        for (int at = m_chars.empty() ? -1 : 0; at >= 0; at = m_next[size_t(at)])
            text += m_chars[size_t(at)];
        return text;
    }

private:
    // notes the entity that starts at this character, if any
    void index(int at)
    {
        if (m_chars[size_t(at)] != QLatin1Char('&') || m_indexed[size_t(at)])
            return;
        QChar entity[longestEntity];
        int length = 0;
        for (int i = at; i >= 0 && length < longestEntity; i = m_next[size_t(i)]) {
            entity[length++] = m_chars[size_t(i)];
            if (m_chars[size_t(i)] == QLatin1Char(';'))
                break;
        }
        const int found = entityIndex(entity, length);
        if (found < 0)
            return;
        m_indexed[size_t(at)] = 1;
        m_occurrences[size_t(found)].push_back(at);
    }

    std::vector<QChar> m_chars;
    std::vector<int> m_next;       // -1 after the last character
    std::vector<int> m_previous;   // -1 before the first; the first is never removed
    std::vector<char> m_indexed;   // an occurrence starts here
    std::vector<std::vector<int>> m_occurrences;
};

} // namespace

QString decodeEntities(QString text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;

    // the scan runs over the text as received, before any replacement; each
    // entity found replaces all its occurrences in the text as it then is
    std::vector<int> replacements;
    int at = int(text.indexOf(QLatin1Char('&')));
    while (at >= 0) {
        const int length = candidateLength(text, at);
        if (length > 0 && length <= longestEntity) {
            const int entity = entityIndex(text.constData() + at, length);
            if (entity >= 0)
                replacements.push_back(entity);
        }
        at = int(text.indexOf(QLatin1Char('&'), at + qMax(length, 1)));
    }
    if (replacements.empty())
        return text;

    EntityText decoded(text);
    for (int entity : replacements)
        decoded.replaceAll(entity);
    return decoded.toString();
}
