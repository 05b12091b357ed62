/*
 * Shows a play or pause image and flips between them. A mouse release calls click, which toggles
 * the state, and setPause sets it directly; both repaint through showState and emit clicked with
 * the new state, even when setPause leaves it unchanged.
 */
#include "gplaypause.h"

#include <QEvent>
#include <QPixmap>

GPlayPause::GPlayPause(QWidget *parent)
    : QLabel(parent)
{
    showState();
}

void GPlayPause::showState()
{
    setPixmap(QPixmap(m_paused ? QStringLiteral(":/image/image/play.png") : QStringLiteral(":/image/image/pause.png")));
}

void GPlayPause::setPause(bool pause)
{
    m_paused = pause;
    showState();
    emit clicked(m_paused);
}

void GPlayPause::click()
{
    m_paused = !m_paused;
    showState();
    emit clicked(m_paused);
}

bool GPlayPause::event(QEvent *event)
{
    if (event->type() == QEvent::Enter)
        setCursor(Qt::PointingHandCursor);
    else if (event->type() == QEvent::MouseButtonRelease)
        click();
    return QLabel::event(event);
}
