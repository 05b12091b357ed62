#include "gmagicklabel.h"

#include <QFontMetrics>
#include <QHBoxLayout>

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
    const bool tooWide = fontMetrics().horizontalAdvance(text()) > width();
    const bool unset = m_red == 0 && m_green == 0 && m_blue == 0;
    const QString colour = unset ? QStringLiteral("255, 255, 255")
                                 : QStringLiteral("%1, %2, %3").arg(m_red).arg(m_green).arg(m_blue);
    m_overlay->setStyleSheet(QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(")
                             + colour + QStringLiteral(", 0), stop:0.71 rgba(") + colour
                             + QStringLiteral(", 0), stop:0.72 rgba(") + colour + QStringLiteral(", 0), stop:1 rgba(")
                             + colour + (tooWide ? QStringLiteral(", 255));") : QStringLiteral(", 0));")));
}

void GMagickLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateMagick();
}
