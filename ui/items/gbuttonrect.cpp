#include "gbuttonrect.h"
#include "ui_gbuttonrect.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Scoped to the button itself: a bare declaration list would reach its icon
// and caption labels too, and draw a rim around each inside the pill.
const char buttonStyle[] = "GButtonRect { border:1px solid #ffffff; border-radius:10px; background-color: rgb(255, 255, 255); }";
// a hovered button gets a faint green rim so it reads as clickable
const char hoverStyle[] = "GButtonRect { border:1px solid #b9dca8; border-radius:10px; background-color: rgb(255, 255, 255); }";
// the keyboard's focus colours the rim in the green of the list's keyboard
// mark, hovered or not; the rim keeps its width, so nothing moves
const char focusRule[] = " GButtonRect:focus { border-color: #5da23e; }";

QString withFocus(const char *style)
{
    return QLatin1String(style) + QLatin1String(focusRule);
}

} // namespace

GButtonRect::GButtonRect(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::GButtonRect)
{
    ui->setupUi(this);
    setCursor(Qt::PointingHandCursor);
    // Tab only: a click leaves the focus where it was
    setFocusPolicy(Qt::TabFocus);
    ui->lbIcon->hide();
    setStyleSheet(withFocus(buttonStyle));
    ui->lbIcon->setStyleSheet(QStringLiteral("border-radius:0px; "));
    ui->lbText->setStyleSheet(QStringLiteral("border-radius:0px; "));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

GButtonRect::~GButtonRect()
{
    delete ui;
}

void GButtonRect::setText(QString text)
{
    ui->lbText->setText(text);
}

QString GButtonRect::text() const
{
    return ui->lbText->text();
}

void GButtonRect::setPixmap(QPixmap pixmap)
{
    ui->lbIcon->show();
    ui->lbIcon->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    ui->lbIcon->setPixmap(pixmap);
}

void GButtonRect::mouseReleaseEvent(QMouseEvent *event)
{
    emit clicked();
    QFrame::mouseReleaseEvent(event);
}

void GButtonRect::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        QFrame::keyPressEvent(event);
        return;
    }
    // a key held down presses once
    if (!event->isAutoRepeat())
        emit clicked();
    event->accept();
}

void GButtonRect::enterEvent(QEnterEvent *event)
{
    setStyleSheet(withFocus(hoverStyle));
    QFrame::enterEvent(event);
}

void GButtonRect::leaveEvent(QEvent *event)
{
    setStyleSheet(withFocus(buttonStyle));
    QFrame::leaveEvent(event);
}
