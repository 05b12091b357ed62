/*
 * Shows a password field whose echo mode is switched by a small tool button at its left edge. The
 * button is created hidden, so the toggle works only once something shows it or calls
 * on_btnSetPass_clicked directly. setFailed swaps the field's style sheet, and each resize
 * stretches the button to the field's height.
 */
#include "gpassedit.h"

#include <QEvent>
#include <QIcon>
#include <QToolButton>

GPassEdit::GPassEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_button(new QToolButton(this))
{
    setStyleSheet(QStringLiteral("GPassEdit {  padding-left:3px;  border: 1px solid #8f8f91;  border-radius: 2px;  "
                                 "color: rgb(102, 102, 102); } "));
    setEchoMode(QLineEdit::Password);
    m_button->setGeometry(QRect(QPoint(0, 0), QPoint(21, 21)));
    m_button->setIcon(QIcon(QStringLiteral(":/image/image/unlook_pass.png")));
    m_button->setStyleSheet(QStringLiteral("border: 1px solid #8f8f91;background-color: qlineargradient(x1: 0, y1: 0, "
                                           "x2: 0, y2: 1,                             stop: 0 #f6f7fa, stop: 1 #dadbde);"));
    connect(m_button, &QToolButton::clicked, this, &GPassEdit::on_btnSetPass_clicked);
    // Filtered only for the cursor: over the button it becomes an arrow instead of the field's
    // text cursor.
    m_button->installEventFilter(this);
    m_button->hide();
}

void GPassEdit::setFailed(bool failed)
{
    m_failed = failed;
    if (failed) {
        setStyleSheet(QStringLiteral("GPassEdit {  padding-left:3px;  border: 1px solid #8f8f91;  border-radius: 2px;  "
                                     "background: #f2d8d8; color: rgb(102, 102, 102);  } "));
    } else {
        setStyleSheet(QStringLiteral("GPassEdit {  padding-left:3px;  border: 1px solid #8f8f91;  border-radius: 2px;  "
                                     "color: rgb(102, 102, 102);  } "));
    }
}

void GPassEdit::on_btnSetPass_clicked()
{
    // m_hidden is true while the echo mode is Password: a first click shows the text and swaps the
    // icon, a second masks it again.
    if (m_hidden) {
        setEchoMode(QLineEdit::Normal);
        m_button->setIcon(QIcon(QStringLiteral(":/image/image/look_pass.png")));
    } else {
        setEchoMode(QLineEdit::Password);
        m_button->setIcon(QIcon(QStringLiteral(":/image/image/unlook_pass.png")));
    }
    m_hidden = !m_hidden;
}

void GPassEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // With inclusive corners the button is 22 pixels wide and as tall as the field.
    m_button->setGeometry(QRect(QPoint(0, 0), QPoint(21, height() - 1)));
}

bool GPassEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && event->type() == QEvent::Enter) {
        m_button->setCursor(Qt::ArrowCursor);
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}
