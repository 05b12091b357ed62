#include "servertext.h"

#include <QRegularExpression>
#include <QVector>

namespace {

const QChar lre(0x202A), rle(0x202B), pdf(0x202C), lro(0x202D), rlo(0x202E);
const QChar lri(0x2066), rli(0x2067), fsi(0x2068), pdi(0x2069);
const QChar ellipsis(0x2026);

bool opensEmbedding(QChar c)
{
    return c == lre || c == rle || c == lro || c == rlo;
}

bool opensIsolate(QChar c)
{
    return c == lri || c == rli || c == fsi;
}

// the characters that end a paragraph for the direction algorithm: direction
// controls reach no further than the next of them
bool endsParagraph(QChar c)
{
    const ushort u = c.unicode();
    return u == '\n' || u == '\r' || u == 0x1c || u == 0x1d || u == 0x1e || u == 0x85 || u == 0x2029;
}

// whether the line may turn the direction of what follows it: it holds a
// direction control or a right-to-left letter
bool turnsDirection(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t code = line.at(i).unicode();
        if (line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(line.at(i), line.at(i + 1));
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// one line, balanced and in an isolate of its own; a line that cannot turn
// the direction of the text after it is left as it is
void appendIsolatedLine(QString &out, QStringView line)
{
    if (!turnsDirection(line)) {
        out += line;
        return;
    }
    out += fsi;
    // what the line opened and has not closed yet, innermost last:
    // true for an isolate, false for an embedding or override
    QVector<bool> open;
    for (const QChar c : line) {
        if (opensEmbedding(c) || opensIsolate(c)) {
            open << opensIsolate(c);
        } else if (c == pdf) {
            // closes an embedding of this isolate only; any other would be ignored anyway
            if (open.isEmpty() || open.last())
                continue;
            open.removeLast();
        } else if (c == pdi) {
            // one too many would close the isolate around the line
            const qsizetype isolate = open.lastIndexOf(true);
            if (isolate < 0)
                continue;
            // it also closes the embeddings opened inside that isolate
            open.resize(isolate);
        }
        out += c;
    }
    for (qsizetype i = open.size() - 1; i >= 0; --i)
        out += open.at(i) ? pdi : pdf;
    out += pdi;
}

} // namespace

namespace ServerText {

QString controlReferencesWrittenOut(const QString &text)
{
    if (!text.contains(QLatin1String("&#")))
        return text;
    static const QRegularExpression reference(QStringLiteral("&#(?:[xX]([0-9a-fA-F]{1,6})|([0-9]{1,7}));?"));
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        bool ok = false;
        const uint code = match.capturedLength(1) > 0 ? match.captured(1).toUInt(&ok, 16)
                                                      : match.captured(2).toUInt(&ok, 10);
        if (!ok || code > 0xffff || !ServerText::isDirectionControl(QChar(ushort(code))))
            continue;
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += QChar(ushort(code));
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

bool isDirectionControl(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F
        || u == 0x061C;
}

QString bounded(const QString &text, int limit)
{
    if (limit < 0 || text.size() <= limit)
        return text;
    qsizetype cut = limit;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + ellipsis;
}

QString isolated(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (endsParagraph(text.at(i))) {
            appendIsolatedLine(out, QStringView(text).mid(start, i - start));
            out += text.at(i);
            start = i + 1;
        }
    }
    appendIsolatedLine(out, QStringView(text).mid(start));
    return out;
}

QString shown(const QString &text, int limit)
{
    return isolated(bounded(text, limit));
}

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return out;
}

QString html(const QString &text, int limit)
{
    return escaped(shown(controlReferencesWrittenOut(text), limit));
}

QString toolTipHtml(const QString &html, int width)
{
    // shown as rich text, which the tool tip wraps when it is long; left to
    // itself it wraps a long line into a narrow column
    if (width <= 0)
        return QStringLiteral("<qt>") + html + QStringLiteral("</qt>");
    return QStringLiteral("<qt><table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>").arg(width) + html
        + QStringLiteral("</td></tr></table></qt>");
}

} // namespace ServerText
