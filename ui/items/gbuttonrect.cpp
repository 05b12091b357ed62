#include "gbuttonrect.h"
#include "ui_gbuttonrect.h"

#include <QMouseEvent>

namespace {

const char buttonStyle[] = "border:1px solid #ffffff; border-radius:10px; background-color: rgb(255, 255, 255);";
// a hovered button gets a faint green rim so it reads as clickable
const char hoverStyle[] = "border:1px solid #b9dca8; border-radius:10px; background-color: rgb(255, 255, 255);";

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
