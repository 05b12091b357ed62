/*
 * Marks the words that alert rules match in their rule's colour. html() escapes the gaps between
 * matches and wraps each match in a coloured span, skipping matches that overlap a character
 * reference. mark() colours the same matches in a filled document. Without a matcher, or with no
 * rules, only plain escaping is done.
 */
#include "highlightedtext.h"

#include "rulematcher.h"
#include "servertext.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool cutsAReference(const QString &text, const RuleMatcher::Span &span)
{
    // Half-open ranges overlap when each starts before the other ends. With "&laquo;" at 2..9, a
    // span at 3 of length 5 (3..8) is cut; a span starting at 9 is not.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"));
    QRegularExpressionMatchIterator it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int start = int(m.capturedStart());
        const int end = int(m.capturedEnd());
        if (span.start < end && span.start + span.length > start)
            return true;
    }
    return false;
}

} // namespace

namespace HighlightedText {

QString html(const QString &shownText, const RuleMatcher *matcher)
{
    if (!matcher || matcher->isEmpty())
        return ServerText::escaped(shownText);
    QString result;
    // from is where the last marked span ended. A skipped span's characters stay in the gap and
    // are escaped with the next piece.
    int from = 0;
    for (const RuleMatcher::Span &span : matcher->spans(shownText)) {
        if (cutsAReference(shownText, span))
            continue;
        result += ServerText::escaped(shownText.mid(from, span.start - from));
        result += QStringLiteral("<span style=\"background-color:")
            + matcher->rules().at(span.rule).colourValue().name() + QStringLiteral("\">")
            + ServerText::escaped(shownText.mid(span.start, span.length)) + QStringLiteral("</span>");
        from = span.start + span.length;
    }
    return result + ServerText::escaped(shownText.mid(from));
}

void mark(QTextDocument *document, const RuleMatcher *matcher)
{
    if (!document || !matcher || matcher->isEmpty())
        return;
    const QString text = document->toPlainText();
    QTextCursor cursor(document);
    for (const RuleMatcher::Span &span : matcher->spans(text)) {
        // The spans are found in the document's plain text and applied at the same positions.
        // mergeCharFormat adds the background and keeps the formatting already there.
        cursor.setPosition(span.start);
        cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setBackground(matcher->rules().at(span.rule).colourValue());
        cursor.mergeCharFormat(format);
    }
}

} // namespace HighlightedText
