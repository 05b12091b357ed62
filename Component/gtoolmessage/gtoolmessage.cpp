/*
 * Runs a pop-up that pages through the items added to it, one at a time, and fades itself out.
 * addItem appends to m_items, loadItem shows one and keeps the paging buttons and count label in
 * step, and the event filter turns releases on the child labels into closing, paging, marking all
 * read or a title click. startShow resets to full opacity and, when m_hidePop is set, arms the
 * single-shot hide timer; its timeout starts the repeating fade timer, whose ticks lower the
 * opacity until the window closes. Paging or pressing the window stops the hide timer, and a press
 * also starts a drag.
 */
#include "gtoolmessage.h"

#include "gtoolmessageform.h"
#include "servertext.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Paging buttons: enabled ones are opaque, disabled ones use alpha 170 of 255.
const char enabledStyle[] = "border:1px solid #aec8a2;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0,y2:1, "
                            "stop:0 rgba(129, 205, 95, 255), stop:1 rgba(104, 174, 73, 255));border-radius:13px;";
const char disabledStyle[] = "border:1px solid #aec8a2;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0,y2:1, "
                             "stop:0 rgba(129, 205, 95, 170), stop:1 rgba(104, 174, 73, 170));border-radius:13px;";
const char leftHoverStyle[] = "border:1px solid #aec8a2;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, "
                              "y2:1,stop:0 rgba(149, 235, 115, 255), stop:1 rgba(104, 174, 73, 255));border-radius:13px;";
const char leftLeaveStyle[] = "border:1px solid #aec8a2;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, "
                              "y2:1,stop:0 rgba(129, 205, 95, 255), stop:1 rgba(104, 174, 73, 255));border-radius:13px;";
const char rightHoverStyle[] = "border:1px solid #aec8a2;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0,"
                               "y2:1, stop:0 rgba(149, 225, 115, 255), stop:1 rgba(104, 174, 73, 255));border-radius:13px;";

} // namespace

GToolMessage::GToolMessage(GToolMessage::TypeMessage type, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::GToolMessage)
    , m_type(type)
{
    ui->setupUi(this);
    // A tool-tip window stays above other windows and has no frame of its own; moving it is done
    // by the mouse handlers below.
    setWindowFlags(Qt::ToolTip | Qt::WindowStaysOnTopHint);
    const QString kind = type == PrivateMessage ? tr("Messages") : tr("Projects");
    ui->lbType->setText(kind);
    setWindowTitle(kind);

    // The window filters its own events as well as those of the listed labels.
    for (QObject *watched : {static_cast<QObject *>(ui->lbTitle), static_cast<QObject *>(ui->lbClose),
                             static_cast<QObject *>(ui->lbLeft), static_cast<QObject *>(ui->widget_right),
                             static_cast<QObject *>(ui->lbMark_all_to_read), static_cast<QObject *>(this)})
        watched->installEventFilter(this);
    ui->lbTitle->setContextMenuPolicy(Qt::NoContextMenu);
    // the item's title is rich text (a link, or an escaped text); a title too
    // long for the window fades out and shows whole in the tool tip
    ui->lbTitle->setTextFormat(Qt::RichText);
    ui->lbTitle->setToolTipWhenFaded(true);

    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &GToolMessage::updateMainTimer);
    connect(&m_fadeTimer, &QTimer::timeout, this, &GToolMessage::timerHideUpdate);
    setUpdatesEnabled(true);
}

GToolMessage::~GToolMessage()
{
    delete ui;
}

void GToolMessage::addItem(GToolMessageItem &item)
{
    m_items << item;
    ui->lbCount->setText(QString::number(m_items.size()));
    // Only the enabled state changes here; the buttons' looks are set in loadItem.
    const bool paging = m_items.size() >= 2;
    ui->lbLeft->setEnabled(paging);
    ui->widget_right->setEnabled(paging);
}

void GToolMessage::clear()
{
    // Only the list is emptied: the shown texts, the count label and m_current stay as they were.
    m_items.clear();
}

void GToolMessage::setButtonLook(QWidget *button, bool enabled)
{
    button->setStyleSheet(QLatin1String(enabled ? enabledStyle : disabledStyle));
    button->setEnabled(enabled);
}

void GToolMessage::loadItem(int index)
{
    const int count = int(m_items.size());
    if (count == 0)
        return;   // nothing to show

    // With 3 items, index 1 enables both buttons. An index past the end moves to the last item
    // without touching the right button; one below zero moves to 0 after the right button is set
    // and leaves the left one as it was.
    if (index < count)
        setButtonLook(ui->widget_right, index != count - 1);
    else
        index = count - 1;

    if (index < 0)
        index = 0;
    else
        setButtonLook(ui->lbLeft, index != 0);

    qDebug() << "load index " << index;
    m_current = index;
    // A reference into m_items, so marking it read below changes the stored item.
    GToolMessageItem &item = m_items[index];
    // the texts come from a server: neither may turn the direction of what
    // follows it (the program isolates them too; once more does no harm)
    ui->lbText->setHtml(ServerText::isolated(item.text));
    const QString title = ServerText::isolated(item.title);
    // Only items that are not pro get a link-styled title, a hand cursor and, through eventFilter,
    // title_clicked.
    if (!item.pro) {
        ui->lbTitle->setCursor(Qt::PointingHandCursor);
        ui->lbTitle->setText(QStringLiteral("<a href=\"javascript(0)\" style=\"color:#026bbb\">") + title
                             + QStringLiteral("</a>"));
    } else {
        ui->lbTitle->setCursor(Qt::ArrowCursor);
        ui->lbTitle->setText(title);
    }
    ui->lbTitle->resize(200, 20);
    // measured for the new text even when the size stays (a long title is
    // then faded and shown whole in the tool tip)
    ui->lbTitle->updateMagick();
    // Marks the item for count_not_read; the label set next ignores read flags: with 5 items,
    // showing index 1 sets it to 3.
    item.read = true;
    // the items still ahead: fewer paging on, more again paging back
    setCountNotRead(count - 1 - index);
}

void GToolMessage::previous()
{
    loadItem(m_current - 1);
    // Paging cancels a pending auto-hide; a fade already running goes on.
    m_hideTimer.stop();
}

void GToolMessage::next()
{
    loadItem(m_current + 1);
    m_hideTimer.stop();
}

int GToolMessage::count_not_read() const
{
    int count = 0;
    for (const GToolMessageItem &item : m_items) {
        if (!item.read)
            ++count;
    }
    return count;
}

void GToolMessage::setCountNotRead(int count)
{
    ui->lbCount->setText(QString::number(count));
}

// Calling it mid-fade restarts from full opacity, since both timers are stopped first.
void GToolMessage::startShow()
{
    setVisible(true);
    m_opacity = 1.0;
    setWindowOpacity(m_opacity);
    m_hideTimer.stop();
    m_fadeTimer.stop();
    if (m_hidePop)
        m_hideTimer.start(autoHideDelay);
}

void GToolMessage::setHidePop(bool hide)
{
    m_hidePop = hide;
}

void GToolMessage::updateMainTimer()
{
    m_hideTimer.stop();
    m_fadeTimer.start(fadeStep);
}

void GToolMessage::timerHideUpdate()
{
    // Steps of 0.1 from 1.0; once the value falls to 0.1 or below it is set to 0, the fade timer
    // stops and the window closes.
    m_opacity -= 0.1;
    if (m_opacity > 0.1) {
        setWindowOpacity(m_opacity);
        return;
    }
    m_opacity = 0;
    setWindowOpacity(m_opacity);
    m_fadeTimer.stop();
    close();
}

bool GToolMessage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool click = type == QEvent::MouseButtonRelease;

    // Each handled release is consumed so the label itself does not act on it; releases on a
    // disabled paging button are consumed without paging.
    if (watched == ui->lbClose && click) {
        close();
        return true;
    }
    if (watched == ui->lbLeft && click) {
        if (ui->lbLeft->isEnabled())
            previous();
        return true;
    }
    if (watched == ui->widget_right && click) {
        if (ui->widget_right->isEnabled())
            next();
        return true;
    }
    // Hover looks apply only to enabled buttons; the right button's leave look is the plain
    // enabled style.
    if ((watched == ui->lbLeft || watched == ui->widget_right) && (type == QEvent::Enter || type == QEvent::Leave)) {
        QWidget *button = static_cast<QWidget *>(watched);
        if (button->isEnabled()) {
            const bool enter = type == QEvent::Enter;
            if (watched == ui->lbLeft)
                button->setStyleSheet(QLatin1String(enter ? leftHoverStyle : leftLeaveStyle));
            else
                button->setStyleSheet(QLatin1String(enter ? rightHoverStyle : enabledStyle));
        }
        return true;
    }
    if (watched == ui->lbMark_all_to_read && click) {
        // The type tells the receiver which kind of items to mark; the pop-up then closes.
        emit mark_all_clicked(m_type);
        close();
        return true;
    }
    // Not consumed: the label still gets the release after title_clicked carries the shown item's
    // id.
    if (watched == ui->lbTitle && click) {
        if (m_current >= 0 && m_current < m_items.size() && !m_items.at(m_current).pro)
            emit title_clicked(m_items.at(m_current).id);
    }
    return QWidget::eventFilter(watched, event);
}

void GToolMessage::mousePressEvent(QMouseEvent *event)
{
    setCursor(Qt::SizeAllCursor);
    m_dragging = true;
    // The press point in window coordinates, kept as the grab offset for mouseMoveEvent.
    m_pressX = event->position().toPoint().x();
    m_pressY = event->position().toPoint().y();
    // a touched pop-up stays until it is closed
    m_hideTimer.stop();
}

void GToolMessage::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // Moves by how far the pointer has left the press point: a window at (100, 100) pressed at
    // (10, 10) with the pointer now at (15, 12) moves to (105, 102).
    last_x = x() + event->position().toPoint().x() - m_pressX;
    last_y = y() + event->position().toPoint().y() - m_pressY;
    move(last_x, last_y);
}

void GToolMessage::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
    setCursor(Qt::ArrowCursor);
}

void GToolMessage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window's shape comes from the background image's mask, reloaded at every resize; areas
    // outside it are neither shown nor clickable.
    m_mask = QPixmap(QStringLiteral(":/image/image/background.png")).mask();
    setMask(m_mask);
}

void GToolMessage::paintEvent(QPaintEvent *)
{
    // the children paint everything
}
