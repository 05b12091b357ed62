#include "itemcard.h"

#include "serverlink.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QWidget>

namespace ItemCard {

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
    painter.drawRoundedRect(1, 1, width, height, 5, 5, Qt::AbsoluteSize);
    painter.setPen(face);
    painter.setBrush(face);
    painter.drawRoundedRect(0, 0, width, height, 4, 4, Qt::AbsoluteSize);
}

QString breakTitle(const QString &title)
{
    if (QFontMetrics(QFont(QStringLiteral("Trebuchet MS"), 10)).horizontalAdvance(title) < 600)
        return title;
    static const QString lineBreak = QStringLiteral("<br>");
    QString broken = title;
    int counter = 0;
    // the length is read again at every step: inserted breaks are walked too
    for (int i = 0; i < broken.size(); ++i) {
        if (counter <= 30) {
            ++counter;
        } else if (broken.at(i) == QLatin1Char(' ')) {
            broken.insert(i, lineBreak);
            counter = 1;
        } else if (counter <= 35) {
            ++counter;
        } else {
            broken.insert(i, lineBreak);
            counter = 1;
        }
    }
    return broken;
}

QString titleHtml(const QString &title)
{
    const QStringList lines = breakTitle(title).split(QStringLiteral("<br>"));
    QStringList escaped;
    for (const QString &line : lines)
        escaped << ServerLink::text(line);
    return escaped.join(QStringLiteral("<br>"));
}

QString link(const QString &href, const QString &colour, const QString &html)
{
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
            text += QStringLiteral(" (") + country;
            if (!city.isEmpty())
                text += QStringLiteral(", ") + city;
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
    if (!group.isEmpty() && !profession.isEmpty())
        return group + QStringLiteral(", ") + profession;
    return group;
}

} // namespace ItemCard
