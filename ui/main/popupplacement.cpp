#include "popupplacement.h"

#include "gtoolmessage.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>

PopUpPlacement::PopUpPlacement(GToolMessage *projects, GToolMessage *messages, QObject *parent)
    : QObject(parent)
    , m_projects(projects)
    , m_messages(messages)
{
    // a modal dialog takes the focus when it comes up, and gives it back
    // when it goes: the pop-ups move out of its way and back into the corner
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &PopUpPlacement::focusWindowChanged);
}

QRect PopUpPlacement::availableArea()
{
    if (QScreen *primary = QGuiApplication::primaryScreen())
        return primary->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

QRect PopUpPlacement::modalArea()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return QRect();
    return modal->frameGeometry();
}

bool PopUpPlacement::offScreen(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen->availableGeometry().contains(frame.center()))
            return false;
    }
    return !screens.isEmpty();
}

QList<QPoint> PopUpPlacement::stack(const QRect &available, const QSize &size, int count, const QRect &avoid)
{
    count = qMax(count, 1);
    const int height = size.height() + (count - 1) * pitch;
    // candidates for the stack's whole frame, the corner first
    const int cornerX = available.x() + available.width() - rightMargin - size.width();
    const int cornerBottom = available.y() + available.height() - bottomMargin;
    const QRect corner(cornerX, cornerBottom - height, size.width(), height);
    QList<QRect> frames{corner};
    if (avoid.isValid()) {
        frames << corner.translated(0, avoid.top() - dialogGap - corner.bottom() - 1)                      // above
               << corner.translated(avoid.left() - dialogGap - corner.right() - 1, 0)                      // left
               << corner.translated(0, avoid.bottom() + 1 + dialogGap - corner.top());                     // below
    }
    QRect chosen = corner;
    for (const QRect &frame : qAsConst(frames)) {
        if (available.contains(frame) && !(avoid.isValid() && frame.intersects(avoid))) {
            chosen = frame;
            break;
        }
    }
    QList<QPoint> corners;
    const int lowestTop = chosen.bottom() + 1 - size.height();
    for (int slot = 0; slot < count; ++slot)
        corners << QPoint(chosen.x(), lowestTop - slot * pitch);
    return corners;
}

void PopUpPlacement::place()
{
    const bool projects = m_projects && m_projects->isVisible();
    const bool messages = m_messages && m_messages->isVisible();
    if (!projects && !messages)
        return;
    const QSize size = projects ? m_projects->size() : m_messages->size();
    const QRect modal = modalArea();
    // the project pop-up lowest, the message pop-up above it
    const QList<QPoint> corners = stack(availableArea(), size, projects && messages ? 2 : 1, modal);
    int slot = 0;
    for (GToolMessage *popup : {m_projects.data(), m_messages.data()}) {
        if (!popup || !popup->isVisible())
            continue;
        const QPoint remembered(popup->getLastX(), popup->getLastY());
        const QRect there(remembered, popup->size());
        // where the user dragged it, unless it is on no screen now or over the dialog
        if (!remembered.isNull() && !offScreen(there) && !(modal.isValid() && there.intersects(modal)))
            popup->move(remembered);
        else
            popup->move(corners.at(slot));
        ++slot;
    }
}

void PopUpPlacement::focusWindowChanged()
{
    place();
}
