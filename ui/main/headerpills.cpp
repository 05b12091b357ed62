#include "headerpills.h"

#include <QEvent>

HeaderPills::HeaderPills(QWidget *row, const QList<QWidget *> &pills, QObject *parent)
    : QObject(parent)
    , m_row(row)
{
    for (QWidget *pill : pills)
        m_pills << qMakePair(QPointer<QWidget>(pill), pill->minimumWidth());
    // a new text in a pill asks the row for a new layout: the pills are
    // fitted before the row lays them out
    row->installEventFilter(this);
    fit();
}

void HeaderPills::fit()
{
    for (const auto &pill : qAsConst(m_pills)) {
        if (!pill.first)
            continue;
        // what the contents need: the pill's own hint (a frame's comes from
        // its layout, so from its icon and caption)
        const int width = qMax(pill.second, pill.first->sizeHint().width());
        if (pill.first->minimumWidth() != width)
            pill.first->setMinimumWidth(width);
    }
}

bool HeaderPills::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_row && event->type() == QEvent::LayoutRequest)
        fit();
    return QObject::eventFilter(watched, event);
}
