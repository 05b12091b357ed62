/*
 * Shows one conversation of a message folder as a clickable card. fill maps a
 * GItemPrivateMessageRow through the setters, and their order matters. setRole re-renders the
 * title from m_title and chooses the PRO badge from m_pro, m_team and m_proTest, so those setters
 * run before it. The avatar is either a scaled still picture or a QMovie owned by the card, and a
 * click on the name emits clicked with the contact's id.
 */
#include "gitemprivatemessage.h"
#include "ui_gitemprivatemessage.h"

#include "itemcard.h"
#include "itemimages.h"
#include "serverlink.h"
#include "servertext.h"

#include <QEvent>
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QtConcurrent>

namespace {

// Side of the square the contact's avatar is fitted into; the constructor's default picture uses
// 32 instead.
const int avatarBox = 40;

QPixmap defaultAvatar(int box)
{
    return ItemImages::scaleToFit(QPixmap(QStringLiteral(":/image/image/avatar.png")), QSize(box, box));
}

} // namespace

GItemPrivateMessage::GItemPrivateMessage(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::GItemPrivateMessage)
{
    ui->setupUi(this);
    ui->lbTitle->installEventFilter(this);
    setDefaultAvatar(32);
}

GItemPrivateMessage::~GItemPrivateMessage()
{
    delete ui;
}

void GItemPrivateMessage::setDefaultAvatar(int box)
{
    // the shrinking runs off the GUI thread; its result is awaited at once
    QFuture<QImage> future = QtConcurrent::run([box]() {
        return ItemImages::scaleToFit(QPixmap(QStringLiteral(":/image/image/avatar.png")), QSize(box, box)).toImage();
    });
    ui->lbAvatar->setPixmap(QPixmap::fromImage(future.result()));
}

void GItemPrivateMessage::setId(int id)
{
    m_id = id;
}

void GItemPrivateMessage::setTitle(const QString &title)
{
    m_title = title;
    // The title links to a fixed href rather than to m_link; eventFilter handles the click.
    ui->lbTitle->setText(ItemCard::link(QStringLiteral("javascript(0)"), QStringLiteral("#026bbb"),
                                        ItemCard::titleHtml(title)));
}

void GItemPrivateMessage::setDate(const QString &date)
{
    ui->lbDate->setText(date);
}

void GItemPrivateMessage::setDate(const QDateTime &date)
{
    ui->lbDate->setText(date.toString(QStringLiteral("dd-MM-yyyy hh:mm")));
}

void GItemPrivateMessage::setLink(const QString &link)
{
    m_link = link;
}

void GItemPrivateMessage::setTeam(bool team)
{
    m_team = team;
    // The team picture is loaded only when it is shown; false simply hides the badge.
    if (team)
        ui->lbTeam->setPixmap(QPixmap(QStringLiteral(":/image/image/team.gif")));
    ui->lbTeam->setVisible(team);
}

void GItemPrivateMessage::setPro(bool pro)
{
    m_pro = pro;
}

void GItemPrivateMessage::setProTest(bool proTest)
{
    m_proTest = proTest;
    // A PRO test badge replaces the team picture in the same label; false leaves the label as it
    // was.
    if (proTest) {
        ui->lbTeam->setPixmap(QPixmap(QStringLiteral(":/image/image/pro_test.gif")));
        ui->lbTeam->show();
    }
}

void GItemPrivateMessage::setNew(bool isNew)
{
    m_new = isNew ? 1 : 0;
    // repaint draws at once, so the card's colour follows the unread state immediately.
    repaint();
}

void GItemPrivateMessage::setAvatar(const QString &path)
{
    const QString file = ItemImages::resolve(path);
    // An empty path, an unresolved file and a missing file each fall back to the 40 x 40 default
    // picture.
    if (path.isEmpty() || file.isEmpty() || !QFile::exists(file)) {
        ui->lbAvatar->setPixmap(defaultAvatar(avatarBox));
        return;
    }
    // The previous movie is deleted before a new one, also parented to the card, takes its place.
    delete m_movie;
    m_movie = new QMovie(file, QByteArray(), this);
    // the photo keeps its proportions inside the 40 x 40 box
    QSize size = QImageReader(file).size();
    if (!size.isValid() || size.isEmpty())
        size = QSize(avatarBox, avatarBox);
    // A 200 x 100 photo, for example, plays at 40 x 20, and an unreadable size counts as 40 x 40.
    m_movie->setScaledSize(size.scaled(QSize(avatarBox, avatarBox), Qt::KeepAspectRatio));
    ui->lbAvatar->setMovie(m_movie);
    m_movie->start();
}

void GItemPrivateMessage::setRole(int role)
{
    const QString colour = role == 0 ? QStringLiteral("#666666") : QStringLiteral("#6BA813");
    ui->lbTitle->setText(ItemCard::link(QStringLiteral("javascript(0)"), colour, ItemCard::titleHtml(m_title)));
    // The role's PRO badge shows only when neither a team badge nor a PRO test badge is set.
    if (m_pro && !m_team && !m_proTest) {
        ui->lbTeam->setPixmap(QPixmap(role == 0 ? QStringLiteral(":/image/image/pro_contractor.png")
                                                : QStringLiteral(":/image/image/pro_zakaz.png")));
        ui->lbTeam->show();
    }
}

void GItemPrivateMessage::fill(const GItemPrivateMessageRow &row)
{
    setId(row.id);
    // each name in an isolate of its own: none can turn the ones after it
    setTitle(ServerText::shown(row.name) + QLatin1Char(' ') + ServerText::shown(row.surname) + QStringLiteral(" [")
             + ServerText::shown(row.login) + QLatin1Char(']'));
    setDate(row.date);
    setLink(row.link);
    setTeam(row.team);
    setPro(row.pro);
    setProTest(row.proTest);
    // A conversation is new only when it has unread messages and the contact posted after our last
    // read. Unread 2, lastRead 100 and lastPost 150 make it new; with lastRead 150 it is not.
    setNew(row.unread >= 1 && row.lastRead < row.lastPost);
    setAvatar(row.photo.isEmpty() ? QString() : ItemImages::imagePath(row.photo));
    setRole(row.role);
}

bool GItemPrivateMessage::openLink() const
{
    return ServerLink::open(m_link);
}

void GItemPrivateMessage::setKeyboardMark(bool on)
{
    // An unchanged mark skips the redraw.
    if (m_keyboardMark == on)
        return;
    m_keyboardMark = on;
    update();
}

void GItemPrivateMessage::paintEvent(QPaintEvent *event)
{
    ItemCard::paint(this, m_new ? ItemCard::newColour() : QColor(Qt::white));
    if (m_keyboardMark)
        ItemCard::paintKeyboardMark(this);
    QWidget::paintEvent(event);
}

bool GItemPrivateMessage::eventFilter(QObject *watched, QEvent *event)
{
    // The click is reported, but the event still goes on to the label because the base filter's
    // result is returned.
    if (watched == ui->lbTitle && event->type() == QEvent::MouseButtonRelease)
        emit clicked(m_id);
    return QWidget::eventFilter(watched, event);
}
