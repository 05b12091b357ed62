/*
 * Draws the shared card face and keyboard frame, and builds the card texts: titles line-broken and
 * highlighted per line, links, tool tips, section, tender, price and category labels. Server text
 * is bounded, isolated and escaped before any markup is added. The translated labels take the
 * caller's class name as the translation context.
 */
#include "itemcard.h"

#include "highlightedtext.h"
#include "itemlook.h"
#include "serverlink.h"
#include "servertext.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QWidget>

namespace ItemCard {

void paintKeyboardMark(QWidget *card)
{
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 2 px pen centred on (1,1) with a width of card width minus 4 keeps the frame inside the
    // widget.
    painter.setPen(QPen(ItemLook::focusColour(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(1, 1, card->width() - 4, card->height() - 4), 4, 4);
}

int sectionIndex(int sectionType)
{
    // For example, server types 2 and 7 both show the office section (index 1).
    switch (sectionType) {
    case 1: return 0;
    case 2:
    case 7: return 1;
    case 4: return 2;
    default: return -1;
    }
}


// The hover style has a lighter gradient. The leave style restores the same look as replyStyle.
const char replyStyle[] = "border:1px solid #acc593;\nborder-radius:10px;\nbackground-color: qlineargradient(spread:pad, "
                          "x1:0, y1:0, x2:0, y2:1, stop:0 rgba(166, 220, 141, 255), stop:1 rgba(104, 174, 73, 255));\n"
                          "padding: 0px 10px;";
const char replyHoverStyle[] = "border:1px solid #acc593;border-radius:10px;background-color: qlineargradient(spread:pad, "
                               "x1:0, y1:0, x2:0, y2:1,stop:0 rgba(176, 230, 151, 255), stop:1 rgba(124, 194, 93, "
                               "255));padding: 0px 10px; ";
const char replyLeaveStyle[] = "border:1px solid #acc593;border-radius:10px;background-color: qlineargradient(spread:pad, "
                               "x1:0, y1:0, x2:0, y2:1,stop:0 rgba(166, 220, 141, 255), stop:1 rgba(104, 174, 73, "
                               "255));padding: 0px 10px; ";

void paint(QWidget *card, const QColor &face)
{
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = card->width() - 3;
    const int height = card->height() - 3;
    painter.setPen(QPen(Qt::gray, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::gray);
    // The grey shadow is drawn one pixel lower and to the right. The face is drawn at the origin
    // over it, so the shadow shows along the right and bottom edges.
    painter.drawRoundedRect(1, 1, width, height, 5, 5, Qt::AbsoluteSize);
    painter.setPen(face);
    painter.setBrush(face);
    painter.drawRoundedRect(0, 0, width, height, 4, 4, Qt::AbsoluteSize);
}

namespace {

// Where the title line breaking puts its breaks, as positions in the title:
// the walk counts the four characters of each "<br>" it inserts, so the
// character after a break is the fifth of its line.
QList<int> titleBreaks(const QString &title)
{
    QList<int> breaks;
    if (QFontMetrics(QFont(QStringLiteral("Trebuchet MS"), 10)).horizontalAdvance(title) < 600)
        return breaks;
    int counter = 0;
    for (int i = 0; i < title.size(); ++i) {
        // After 31 counted characters a break goes before the next blank; after 36 it goes inside
        // the word. For a title with no blanks the first break is at 36, and the counter restarts
        // at 5, so the next break comes 31 characters later, at 67.
        if (counter <= 30 || (title.at(i) != QLatin1Char(' ') && counter <= 35)) {
            ++counter;
        } else {
            breaks << i;
            counter = 5;
        }
    }
    return breaks;
}

} // namespace

QString breakTitle(const QString &title)
{
    QString broken = title;
    const QList<int> breaks = titleBreaks(title);
    // Breaks are inserted from the last to the first, so the earlier positions still point at the
    // same characters.
    for (int i = int(breaks.size()) - 1; i >= 0; --i)
        broken.insert(breaks.at(i), QStringLiteral("<br>"));
    return broken;
}

QString titleHtml(const QString &title, int limit, const RuleMatcher *matcher)
{
    // a bounded prefix, broken into lines; each line shown as the text it is
    // and in a direction isolate of its own
    const QString shown = ServerText::bounded(ServerText::controlReferencesWrittenOut(title), limit);
    QStringList lines;
    int from = 0;
    // The breaks are computed on the bounded text. Each line is isolated and highlighted on its
    // own, so a rule match that runs across a break is not marked.
    const QList<int> breaks = titleBreaks(shown);
    for (int at : breaks) {
        lines << HighlightedText::html(ServerText::isolated(shown.mid(from, at - from)), matcher);
        from = at;
    }
    lines << HighlightedText::html(ServerText::isolated(shown.mid(from)), matcher);
    return lines.join(QStringLiteral("<br>"));
}

QString link(const QString &href, const QString &colour, const QString &html)
{
    // Only href is escaped; colour and html are inserted as they are.
    return QStringLiteral("<a href=\"") + href.toHtmlEscaped() + QStringLiteral("\" style=\"color:") + colour
        + QStringLiteral("\">") + html + QStringLiteral("</a>");
}

QString toolTip(const QString &serverText)
{
    // a text that would pass for markup is shown as the text it is
    if (Qt::mightBeRichText(serverText))
        return QStringLiteral("<qt>") + serverText.toHtmlEscaped() + QStringLiteral("</qt>");
    return serverText;
}

QString sectionText(const char *context, int kind, const QString &country, const QString &city)
{
    switch (kind) {
    case 0:
        return QCoreApplication::translate(context, "Freelance");
    case 1:
        return QCoreApplication::translate(context, "Contest");
    case 2: {
        QString text = QCoreApplication::translate(context, "In office");
        if (!country.isEmpty()) {
            text += QStringLiteral(" (") + ServerText::shown(country, ServerText::cardTextLength);
            // The city is shown only together with a country, giving e.g. "In office (Country,
            // City)".
            if (!city.isEmpty())
                text += QStringLiteral(", ") + ServerText::shown(city, ServerText::cardTextLength);
            text += QLatin1Char(')');
        }
        return text;
    }
    default:
        return QStringLiteral("Unknown");
    }
}

QString tenderText(const char *context, int count)
{
    const char *word = nullptr;
    // 1 gives " tender", 2–4 " tenderes" and 5–20 " tenders". Above 20 the last digit decides: 21
    // gives " tender" and 112 gives " tenderes". 0, and numbers ending in 0, get no word and
    // return empty.
    const int last = count % 10;
    if (count == 1)
        word = " tender";
    else if (count >= 2 && count <= 4)
        word = " tenderes";
    else if (count >= 5 && count <= 20)
        word = " tenders";
    else if (last == 1)
        word = " tender";
    else if (last >= 2 && last <= 4)
        word = " tenderes";
    else if (last >= 5 && last <= 9)
        word = " tenders";
    if (!word)
        return QString();
    return QString::number(count) + QLatin1Char(' ') + QCoreApplication::translate(context, word);
}

QString priceText(const char *context, const QString &shown, int priceBy)
{
    // "0" or an empty budget reads "by agreement"; priceBy 1 to 4 adds a unit and any other value
    // adds none.
    if (shown == QLatin1String("0") || shown.isEmpty())
        return QCoreApplication::translate(context, "by agreement");
    switch (priceBy) {
    case 1:
        return shown + QLatin1Char('/') + QCoreApplication::translate(context, "hour");
    case 2:
        return shown + QLatin1Char('/') + QCoreApplication::translate(context, "day");
    case 3:
        return shown + QLatin1Char('/') + QCoreApplication::translate(context, "mount");
    case 4:
        return shown + QLatin1Char('/') + QCoreApplication::translate(context, "project");
    default:
        return shown;
    }
}

QString categoryText(const QString &group, const QString &profession)
{
    const QString shownGroup = ServerText::shown(group, ServerText::cardTextLength);
    // The profession is added only when both names are present.
    if (!group.isEmpty() && !profession.isEmpty())
        return shownGroup + QStringLiteral(", ") + ServerText::shown(profession, ServerText::cardTextLength);
    return shownGroup;
}

} // namespace ItemCard
