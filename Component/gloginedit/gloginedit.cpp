/*
 * Places a person icon label as a child at the line edit's left edge and pads the text past it.
 * setFailed swaps the whole style sheet and the icon, and each resize stretches the icon column to
 * the field's height.
 */
#include "gloginedit.h"

#include <QLabel>
#include <QPixmap>

GLoginEdit::GLoginEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_icon(new QLabel(this))
{
    setStyleSheet(QStringLiteral("GLoginEdit {  padding-left:20px;  border: 1px solid #8f8f91;  border-radius: 2px;  "
                                 "color: rgb(102, 102, 102); } "));
    // A starting box only; every resize replaces it.
    m_icon->setGeometry(QRect(QPoint(0, 0), QPoint(21, 21)));
    m_icon->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/image/image/login_icon.png")));
}

void GLoginEdit::setFailed(bool failed)
{
    m_failed = failed;
    if (failed) {
        setStyleSheet(QStringLiteral("GLoginEdit {  padding-left:20px;  border: 1px solid #8f8f91;  border-radius: 2px;  "
                                     "background: #f2d8d8; color: rgb(102, 102, 102); } "));
        m_icon->setPixmap(QPixmap(QStringLiteral(":/image/image/login_icon_green.png")));
    } else {
        setStyleSheet(QStringLiteral("GLoginEdit {  padding-left:25px;  border: 1px solid #8f8f91;  border-radius: 2px;  "
                                     "color: rgb(102, 102, 102);  } "));
        m_icon->setPixmap(QPixmap(QStringLiteral(":/image/image/login_icon.png")));
    }
}

void GLoginEdit::resizeEvent(QResizeEvent *event)
{
    // The base class resizes first; the icon's corner points are inclusive, so a 24-pixel-high
    // field gets a 20 by 24 icon.
    QLineEdit::resizeEvent(event);
    // a 20-pixel column over the full height
    m_icon->setGeometry(QRect(QPoint(0, 0), QPoint(19, height() - 1)));
}
