#ifndef SERVERTEXT_H
#define SERVERTEXT_H

#include "gbwidgets_global.h"

#include <QString>

// Texts written by the server (titles, descriptions, names) as the widgets
// show them. Such a text
// - may be of any length: a widget shows a bounded prefix of it, so a huge
//   text cannot stall the window while it is measured and laid out;
// - may hold direction controls (U+202E and its kin): each line of it is set
//   in an isolate of its own, so it cannot reverse the text that follows it;
// - is never markup: html() gives it as text for a rich-text widget.
namespace ServerText {

// how much of a text each place shows
const int cardTitleLength = 300;         // a card's or a pop-up's title, a name
const int cardTextLength = 1000;         // short texts beside it (place, group)
const int previewTitleLength = 2000;     // the preview's title
const int previewTextLength = 20000;     // the preview's description

// The first `limit` characters of the text followed by "…" when it is longer;
// a character made of two UTF-16 units is not cut in half.
GBWIDGETS_EXPORT QString bounded(const QString &text, int limit);

// Each line of the text in a first-strong isolate (U+2068 … U+2069), with the
// direction embeddings and isolates it opens closed inside it and the closing
// marks it has too many dropped. A line with neither a direction control nor
// a right-to-left letter cannot turn what follows it and is left as it is.
GBWIDGETS_EXPORT QString isolated(const QString &text);

// The text as a widget shows it: bounded, then isolated. The one way in for
// every server text of the cards, the preview and the pop-ups.
GBWIDGETS_EXPORT QString shown(const QString &text, int limit = cardTitleLength);

// shown(), as rich text that shows exactly these characters (the characters
// of markup are escaped; entities such as "&laquo;" are kept, the server's
// texts use them, but one that stands for a direction control counts as it).
GBWIDGETS_EXPORT QString html(const QString &text, int limit = cardTitleLength);

// The text with each character reference to a direction control ("&#8238;",
// "&#x202e;") replaced by the control itself: rich text would turn it into
// the control, which must then be counted and isolated like one written out.
GBWIDGETS_EXPORT QString controlReferencesWrittenOut(const QString &text);

// Escapes "<", ">" and the double quote, so the text cannot add markup.
GBWIDGETS_EXPORT QString escaped(const QString &text);

// A tool tip of a rich text (such as html() gives), wrapped when it is long,
// at the given width in pixels when one is given.
GBWIDGETS_EXPORT QString toolTipHtml(const QString &html, int width = 0);

// whether the character is one of the direction controls held in check here
GBWIDGETS_EXPORT bool isDirectionControl(QChar c);

} // namespace ServerText

#endif // SERVERTEXT_H
