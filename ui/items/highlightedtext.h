#ifndef HIGHLIGHTEDTEXT_H
#define HIGHLIGHTEDTEXT_H

#include <QString>

class QTextDocument;
class RuleMatcher;

// The words the alert rules match, marked in the colour of their rule. The
// server's text stays text: it is escaped piece by piece and only our own
// markup goes around the pieces.
namespace HighlightedText {

// The text (already bounded and isolated for showing) as rich text, escaped
// like ServerText::escaped(), with each match of an include rule on the
// rule's colour. A match that would cut a character reference ("&laquo;")
// is left unmarked, so the text shows the same characters as without rules.
QString html(const QString &shownText, const RuleMatcher *matcher);

// Marks the matches in a document already filled with the text.
void mark(QTextDocument *document, const RuleMatcher *matcher);

} // namespace HighlightedText

#endif // HIGHLIGHTEDTEXT_H
