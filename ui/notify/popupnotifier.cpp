#include "popupnotifier.h"

#include "alertannouncement.h"
#include "popupplacement.h"
#include "servertext.h"
#include "session.h"
#include "setting.h"

PopUpNotifier::PopUpNotifier(QObject *parent)
    : Notifier(parent)
{
}

PopUpNotifier::~PopUpNotifier()
{
    // top-level windows of their own: not our children
    delete m_projects;
    delete m_messages;
}

GToolMessage *PopUpNotifier::projectPopUp()
{
    create();
    return m_projects;
}

GToolMessage *PopUpNotifier::messagePopUp()
{
    create();
    return m_messages;
}

void PopUpNotifier::create()
{
    if (m_projects)
        return;
    // placed on the primary screen, or where the user left them
    Setting *setting = Setting::instance();
    m_projects = new GToolMessage(GToolMessage::ProjectMessage, nullptr);
    m_projects->setLastX(setting->getValue(QStringLiteral("last_x_prj"), false).toInt());
    m_projects->setLastY(setting->getValue(QStringLiteral("last_y_prj"), false).toInt());
    m_messages = new GToolMessage(GToolMessage::PrivateMessage, nullptr);
    m_messages->setLastX(setting->getValue(QStringLiteral("last_x_msg"), false).toInt());
    m_messages->setLastY(setting->getValue(QStringLiteral("last_y_msg"), false).toInt());
    for (GToolMessage *popup : {m_projects, m_messages}) {
        connect(popup, &GToolMessage::mark_all_clicked, this, &Notifier::markAllRequested);
        connect(popup, &GToolMessage::title_clicked, this,
                [this, popup](int id) { emit openRequested(popup->type(), id); });
    }
    m_placement = new PopUpPlacement(m_projects, m_messages, this);
}

void PopUpNotifier::withdraw()
{
    create();
    for (GToolMessage *popup : {m_projects, m_messages}) {
        popup->clear();
        popup->close();
    }
}

// The pop-ups show their texts as rich text: what comes from the server is
// passed as text, so it can neither add markup nor load images.
GToolMessageItem PopUpNotifier::popUpItem(const NewsItem &news, Kind kind)
{
    GToolMessageItem item;
    item.id = news.id;
    item.link = news.link;
    if (kind == GToolMessage::PrivateMessage) {
        // each name bounded and in a direction isolate of its own
        item.title = ServerText::html(news.title) + QLatin1Char(' ')
            + ServerText::html(news.surname) + QLatin1String(" [")
            + ServerText::html(news.login) + QLatin1Char(']');
        item.pro = false;
    } else {
        item.title = AlertAnnouncement::namedTitle(ServerText::html(news.title), news.rule);
        item.pro = news.pro && !Session::instance()->isPro();
    }
    item.text = ServerText::html(news.text);
    item.read = false;
    return item;
}

void PopUpNotifier::announce(const News &news)
{
    create();
    Setting *setting = Setting::instance();
    const bool fadeOut = setting->getValue(QStringLiteral("popup_dasable_notification"), false).toBool();
    m_projects->setHidePop(fadeOut);
    m_messages->setHidePop(fadeOut);
    for (const NewsItem &item : news.projects) {
        GToolMessageItem shown = popUpItem(item, GToolMessage::ProjectMessage);
        m_projects->addItem(shown);
    }
    for (const NewsItem &item : news.messages) {
        GToolMessageItem shown = popUpItem(item, GToolMessage::PrivateMessage);
        m_messages->addItem(shown);
    }

    // where the user dragged them is remembered; the places themselves are
    // the primary screen's corner or the remembered ones (PopUpPlacement)
    if (!news.projects.isEmpty()) {
        m_projects->loadItem(0);
        m_projects->startShow();
        if (m_projects->getLastX() != 0 || m_projects->getLastY() != 0) {
            setting->setValue(QStringLiteral("last_x_prj"), m_projects->getLastX(), false);
            setting->setValue(QStringLiteral("last_y_prj"), m_projects->getLastY(), false);
        }
    }
    if (!news.messages.isEmpty()) {
        m_messages->loadItem(0);
        m_messages->startShow();
        if (m_messages->getLastX() != 0 || m_messages->getLastY() != 0) {
            setting->setValue(QStringLiteral("last_x_msg"), m_messages->getLastX(), false);
            setting->setValue(QStringLiteral("last_y_msg"), m_messages->getLastY(), false);
        }
    }
    m_placement->place();
}
