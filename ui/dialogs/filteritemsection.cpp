/*
 * Shows one chosen item of the filter dialog as a number, a title and a close label; a mouse
 * release on that label is consumed and turned into the close signal carrying the item_id key, by
 * which the owner removes the row.
 */
#include "filteritemsection.h"
#include "ui_filteritemsection.h"

#include <QEvent>

FilterItemSection::FilterItemSection(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FilterItemSection)
{
    ui->setupUi(this);
    ui->lbClose->installEventFilter(this);
}

FilterItemSection::~FilterItemSection()
{
    delete ui;
}

void FilterItemSection::setNumber(int number)
{
    m_number = number;
    ui->lbNumber->setText(QString::number(number) + QLatin1Char('.'));
}

void FilterItemSection::setTitle(const QString &title)
{
    m_title = title;
    ui->lbTitle->setText(title);
}

bool FilterItemSection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lbClose && event->type() == QEvent::MouseButtonRelease) {
        emit close(itemId());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
