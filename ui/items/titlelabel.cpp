#include "titlelabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>

TitleLabel::TitleLabel(QWidget *parent)
    : QLabel(parent)
{
}

void TitleLabel::measure() const
{
    const QString current = text();
    if (m_valid && current == m_measured)
        return;
    m_measured = current;
    m_valid = true;
    m_heights.clear();

    const QString plain = textFormat() == Qt::PlainText ? current
                                                        : QTextDocumentFragment::fromHtml(current).toPlainText();
    const QFontMetricsF metrics(font());
    static const QRegularExpression lineBreaks(QStringLiteral("[\\n\\x{2028}\\x{2029}]"));
    m_naturalWidth = 0;
    m_widestWord = 0;
    const QStringList lines = plain.split(lineBreaks);
    for (const QString &line : lines) {
        m_naturalWidth = qMax(m_naturalWidth, qCeil(metrics.horizontalAdvance(line)));
        // the pieces between the places a line may break ("интернет-" and
        // "магазина" are two), trailing spaces left out as wrapping does
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
        qsizetype start = 0;
        while (breaks.toNextBoundary() >= 0) {
            const qsizetype end = breaks.position();
            m_widestWord = qMax(m_widestWord, qCeil(metrics.horizontalAdvance(line.mid(start, end - start).trimmed())));
            start = end;
        }
    }
    // a pixel over the measured advance: the document rounds its line widths up
    const QMargins margins = contentsMargins();
    const int extra = margins.left() + margins.right() + 2 * margin() + 1;
    m_naturalWidth += extra;
    m_widestWord += extra;
    // unwrapped, each line of the text is one line of the label; the real
    // height at a given width comes from heightForWidth()
    m_naturalHeight = int(lines.size()) * qCeil(metrics.height()) + margins.top() + margins.bottom() + 2 * margin();
}

QSize TitleLabel::sizeHint() const
{
    if (!wordWrap())
        return QLabel::sizeHint();
    measure();
    return {m_naturalWidth, m_naturalHeight};
}

QSize TitleLabel::minimumSizeHint() const
{
    if (!wordWrap())
        return QLabel::minimumSizeHint();
    measure();
    return {m_widestWord, m_naturalHeight};
}

int TitleLabel::heightForWidth(int width) const
{
    if (!wordWrap())
        return QLabel::heightForWidth(width);
    measure();
    const auto known = m_heights.constFind(width);
    if (known != m_heights.constEnd())
        return *known;
    const int height = QLabel::heightForWidth(width);
    m_heights.insert(width, height);
    return height;
}

void TitleLabel::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        m_valid = false;
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}
