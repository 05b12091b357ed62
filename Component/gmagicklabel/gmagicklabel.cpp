/*
 * Lays a transparent overlay widget over the whole label and gives it a horizontal gradient that
 * is clear up to 72 percent of the width and then turns into the background colour, hiding the
 * tail of a text too wide for the label. updateMagick decides whether the text is too wide,
 * keeping the measured plain-text width until the text or font changes. It runs on every resize,
 * on a new background and on the tool-tip switch; a caller that changes the text calls it as well.
 */
#include "gmagicklabel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTextDocumentFragment>

#include "servertext.h"

GMagickLabel::GMagickLabel(QWidget *parent)
    : QLabel(parent)
    , m_overlay(new QWidget(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_overlay);
}

void GMagickLabel::setBackground(int red, int green, int blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
    resize(size());
    updateMagick();
}

void GMagickLabel::updateMagick()
{
    // measured again only for another text or font: this runs on every resize
    const QString current = text();
    if (current != m_measuredText || font() != m_measuredFont) {
        m_measuredText = current;
        m_measuredFont = font();
        // what a rich text shows, not its markup
        const bool rich = textFormat() == Qt::RichText
            || (textFormat() == Qt::AutoText && Qt::mightBeRichText(current));
        m_shownText = rich ? QTextDocumentFragment::fromHtml(current).toPlainText() : current;
        m_textWidth = fontMetrics().horizontalAdvance(m_shownText);
    }
    // A text 150 pixels wide in a 120-pixel label is too wide and gets an opaque right end; in a
    // label 150 or wider it does not.
    const bool tooWide = m_textWidth > width();
    if (m_toolTipWhenFaded) {
        // as wide as the text up to a limit, wrapped beyond it
        const int tipWidth = qMin(m_textWidth + 2, 360);
        // The tip's width is the text's plus 2, capped at 360; a text that fits gets an empty tip,
        // which removes it.
        const QString tip = tooWide ? ServerText::toolTipHtml(ServerText::escaped(m_shownText), tipWidth) : QString();
        if (tip != toolTip())
            setToolTip(tip);
    }
    const bool unset = m_red == 0 && m_green == 0 && m_blue == 0;
    const QString colour = unset ? QStringLiteral("255, 255, 255")
                                 : QStringLiteral("%1, %2, %3").arg(m_red).arg(m_green).arg(m_blue);
    const QString sheet = QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(")
                         + colour + QStringLiteral(", 0), stop:0.71 rgba(") + colour
                         + QStringLiteral(", 0), stop:0.72 rgba(") + colour + QStringLiteral(", 0), stop:1 rgba(")
                         + colour + (tooWide ? QStringLiteral(", 255));") : QStringLiteral(", 0));"));
    // a new style sheet restyles the overlay: only when the look changes
    if (sheet != m_overlay->styleSheet())
        m_overlay->setStyleSheet(sheet);
}

void GMagickLabel::setToolTipWhenFaded(bool on)
{
    m_toolTipWhenFaded = on;
    if (!on)
        setToolTip(QString());
    updateMagick();
}

bool GMagickLabel::isFaded() const
{
    return m_textWidth > width();
}

void GMagickLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateMagick();
}
