/*
 * A status-bar dot and word showing connection state, with a tool tip giving the last success, the
 * next update and the last failure. Each setter rebuilds the tool tip from all three values. A
 * failure line appears only while a reason is set.
 */
#include "statuswidget.h"

#include <QHBoxLayout>
#include <QLabel>

StatusWidget::StatusWidget(QWidget *parent)
    : QWidget(parent)
    , m_indicator(new QLabel(this))
    , m_text(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 2, 5, 2);
    layout->setSpacing(5);
    m_indicator->setObjectName(QStringLiteral("lbIndicator"));
    // A fixed 10×10 label: the style's 5 px radius turns it into a round dot.
    m_indicator->setMinimumSize(10, 10);
    m_indicator->setMaximumSize(10, 10);
    m_text->setObjectName(QStringLiteral("lbStatusText"));
    m_text->setFont(QFont(QStringLiteral("Trebuchet MS"), 9));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    m_text->setPalette(palette);
    layout->addWidget(m_indicator);
    layout->addWidget(m_text);
    // Starts red ("Connecting missing"), matching m_status's default of 2.
    setStatus(2);
    updateToolTip();
}

void StatusWidget::setStatus(int status)
{
    m_status = status;
    // Any other value is stored, but the dot and text keep the previous state.
    switch (status) {
    case 0:
        m_indicator->setStyleSheet(QStringLiteral("border:1px solid #82ce5f; border-radius:5px;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0,y2:1, stop:0 rgba(130, 206, 95, 255), stop:1 rgba(115, 179, 86, 255));"));
        m_text->setText(tr("Connect"));
        break;
    case 1:
        m_indicator->setStyleSheet(QStringLiteral("border:1px solid #eae100; border-radius:5px;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0,y2:1, stop:0 rgba(234, 255, 0, 255), stop:1 rgba(226, 243, 31, 255));"));
        m_text->setText(tr("Connecting"));
        break;
    case 2:
        m_indicator->setStyleSheet(QStringLiteral("border:1px solid #ce5f5f; border-radius:5px;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0,y2:1, stop:0 rgba(206, 95, 95, 255), stop:1 rgba(179, 86, 86, 255));"));
        m_text->setText(tr("Connecting missing"));
        break;
    default:
        break;
    }
}

QString StatusWidget::text() const
{
    return m_text->text();
}

void StatusWidget::setLastSuccess(const QDateTime &time)
{
    m_lastSuccess = time;
    updateToolTip();
}

void StatusWidget::setNextUpdate(const QDateTime &time)
{
    m_nextUpdate = time;
    updateToolTip();
}

void StatusWidget::setFailure(const QString &reason)
{
    m_failure = reason;
    updateToolTip();
}

QString StatusWidget::timeText(const QDateTime &time)
{
    // today's times need no date
    if (time.date() == QDate::currentDate())
        return time.toString(QStringLiteral("hh:mm"));
    return time.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

void StatusWidget::updateToolTip()
{
    QStringList lines;
    lines << (m_lastSuccess.isValid() ? tr("Last successful update: %1").arg(timeText(m_lastSuccess))
                                      : tr("No successful update yet"));
    lines << (m_nextUpdate.isValid() ? tr("Next update: %1").arg(timeText(m_nextUpdate))
                                     : tr("No automatic update is planned"));
    if (!m_failure.isEmpty())
        lines << tr("The last update failed: %1").arg(m_failure);
    // Lines are joined with newlines and shown as one plain tool tip.
    setToolTip(lines.join(QLatin1Char('\n')));
}
