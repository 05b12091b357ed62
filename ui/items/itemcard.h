#ifndef ITEMCARD_H
#define ITEMCARD_H

#include <QColor>
#include <QString>

#include "servertext.h"

class QLabel;
class QWidget;

// What the project and message cards share: the card face with its shadow,
// the title line breaking, the "Reply" button looks and the texts that the
// project card and its preview build alike.
class RuleMatcher;

namespace ItemCard {

// the face of an unread card
inline QColor newColour() { return QColor(QStringLiteral("#fff6d6")); }

// The grey shadow and the rounded face over it.
void paint(QWidget *card, const QColor &face);
// the frame round a card the keyboard is on
void paintKeyboardMark(QWidget *card);
// the section a card shows (0 freelance, 1 contest, 2 office) for the
// server's section type; -1 for none
int sectionIndex(int sectionType);

// Titles 600 px wide or more in the title font get "<br>" at the first
// blank after 31 counted characters, or inside a word after 36.
QString breakTitle(const QString &title);

// A server title as HTML: a bounded prefix, broken as above, each line shown
// as the text it is and kept from turning the direction of what follows.
QString titleHtml(const QString &title, int limit = ServerText::cardTitleLength,
                  const RuleMatcher *matcher = nullptr);

// "<a href="..." style="color:...">" + html + "</a>"
QString link(const QString &href, const QString &colour, const QString &html);

// A tool tip that shows the server text as it is.
QString toolTip(const QString &serverText);

// Labels and tool tips of the project card and its preview, translated in
// the given class's context.
QString sectionText(const char *context, int kind, const QString &country, const QString &city);
// "group, profession", the group alone, or nothing; the server's names and
// places are bounded and isolated
QString categoryText(const QString &group, const QString &profession);
QString tenderText(const char *context, int count);   // empty: the label stays as it is
QString priceText(const char *context, const QString &shown, int priceBy);

// the "Reply" button as laid out, under the pointer and after it
extern const char replyStyle[];
extern const char replyHoverStyle[];
extern const char replyLeaveStyle[];


} // namespace ItemCard

#endif // ITEMCARD_H
