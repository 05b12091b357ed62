#include "gbuttonrect.h"
#include "ui_gbuttonrect.h"

#include <QMouseEvent>

namespace {

// Scoped to the button itself: a bare declaration list would reach its icon
// and caption labels too, and draw a rim around each inside the pill.
const char buttonStyle[] = "GButtonRect { border:1px solid #ffffff; border-radius:10px; background-color: rgb(255, 255, 255); }";
// a hovered button gets a faint green rim so it reads as clickable
const char hoverStyle[] = "GButtonRect { border:1px solid #b9dca8; border-radius:10px; background-color: rgb(255, 255, 255); }";

} // namespace

GButtonRect::GButtonRect(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::GButtonRect)
{
    ui->setupUi(this);
    setCursor(Qt::PointingHandCursor);
    ui->lbIcon->hide();
    setStyleSheet(QLatin1String(buttonStyle));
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

void GButtonRect::enterEvent(QEnterEvent *event)
{
    setStyleSheet(QLatin1String(hoverStyle));
    QFrame::enterEvent(event);
}

void GButtonRect::leaveEvent(QEvent *event)
{
    setStyleSheet(QLatin1String(buttonStyle));
    QFrame::leaveEvent(event);
}
