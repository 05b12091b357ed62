// News after a cycle: handed to the notifier, the sound, and the tray icon with its
// tool tip.

#include "mainwidget.h"
#include "statuswidget.h"
#include "ui_mainwindow.h"

#include "alertannouncement.h"
#include "announcedmessages.h"
#include "itemcard.h"
#include "launchercount.h"
#include "multimedia.h"
#include "noticepolicy.h"
#include "popupnotifier.h"
#include "setting.h"
#include "trayicons.h"

#include <QFileInfo>
#include <QDebug>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString MainWidget::popUpText(QString text)
{
    if (text.length() >= 130)
        text = text.left(130) + QLatin1String("...");
    // a tag may run over a line break
    static const QRegularExpression tags(QStringLiteral("<.*>"), QRegularExpression::InvertedGreedinessOption
                                                                     | QRegularExpression::DotMatchesEverythingOption);
    text.remove(tags);
    return text;
}

// The news of a cycle go to the notifier, which shows them its own way.
void MainWidget::showPopUpMessage()
{
    Notifier *notifier = chosenNotifier();
    popUps->withdraw();
    notifier->withdraw();

    QSqlQuery query;
    const QString messages = QStringLiteral("Select Contacts.id,Contacts.link,Contacts.login ,Contacts.uname,Contacts.usurname,Messages.msg_text,Messages.cont_id,Messages.id  from Messages,Contacts,ConOnFolder where Contacts.id = Messages.cont_id and  Contacts.id = ConOnFolder.id_cont and ConOnFolder.i_last_read < ConOnFolder.his_last_post and id_folder = -7   and Messages.statusread = 0 order by ConOnFolder.i_last_read");
    if (!query.exec(messages)) {
        qDebug() << "MainWidget::showPopUpMessage() error sql " << messages << query.lastError();
        return;
    }
    // a message is news once: closing its pop-up, or marking all read, sticks
    QSet<qint64> passedOver = AnnouncedMessages::ids();
    QList<qint64> announcedMessages;
    News news;
    while (query.next()) {
        const qint64 messageId = query.value(7).toLongLong();
        if (passedOver.contains(messageId))
            continue;
        passedOver.insert(messageId);
        announcedMessages << messageId;
        NewsItem item;
        item.id = query.value(0).toInt();
        item.link = query.value(1).toString();
        item.login = query.value(2).toString();
        item.title = query.value(3).toString();
        item.surname = query.value(4).toString();
        item.text = popUpText(query.value(5).toString());
        news.messages << item;
    }

    const QString projects = QStringLiteral("Select ID,link,text,title,pro,Summ,(select abbreviation from Currency where Currency.id = Projects.currency_id),priceby from Projects,ReadProjects  where ReadProjects.id_prj = Projects.id and ReadProjects.StatusShow = 0 and section_type = 5 order by Projects.id desc");
    if (!query.exec(projects)) {
        qDebug() << "MainWidget::showPopUpMessage() error sql " << projects << query.lastError();
        return;
    }
    // the alert rules name the rule that matched, choose its sound, and may
    // keep the other projects from being announced
    const AlertAnnouncement alerts = AlertAnnouncement::load();
    QList<AlertAnnouncement::Decision> decisions;
    QList<int> announced;
    QList<int> passedOverProjects;
    while (query.next()) {
        const AlertAnnouncement::Decision decision =
            alerts.decide(query.value(3).toString(), query.value(2).toString());
        if (!decision.announce) {
            passedOverProjects << query.value(0).toInt();
            continue;
        }
        decisions << decision;
        NewsItem item;
        item.id = query.value(0).toInt();
        item.link = query.value(1).toString();
        item.title = query.value(3).toString();
        item.rule = decision.ruleText;
        item.text = popUpText(query.value(2).toString());
        item.pro = query.value(4).toBool();
        // as the card shows it: "7000 CRD/day"; none when by agreement
        const QString sum = query.value(5).toString();
        if (sum.toInt() != 0)
            item.price = ItemCard::priceText("GItemProject", sum + QLatin1Char(' ') + query.value(6).toString(),
                                             query.value(7).toInt());
        news.projects << item;
        announced << item.id;
    }
    query.clear();

    // the projects the rules kept quiet are passed over for good, as an
    // announced one is
    markProjectsAnnounced(passedOverProjects);

    // in quiet hours or snoozed the news stay news: the first cycle after
    // announces them all at once
    const QDateTime quietEnds = NoticePolicy::quietEnds();
    if (quietEnds.isValid()) {
        // one announcement of what came meanwhile when the quiet ends
        const qint64 wait = NoticePolicy::now().msecsTo(quietEnds) + 1000;
        quietEndTimer.start(int(qMin<qint64>(wait, 24 * 3600 * 1000)));
        return;
    }
    const bool projectSound = !news.projects.isEmpty() && NoticePolicy::sound(GToolMessage::ProjectMessage);
    // a project a rule matched rings with that rule's own sound
    const QString ruleSound = projectSound ? AlertAnnouncement::soundFor(decisions) : QString();
    if (!ruleSound.isEmpty())
        Multimedia::instance()->play(ruleSound);
    else if (projectSound || (!news.messages.isEmpty() && NoticePolicy::sound(GToolMessage::PrivateMessage)))
        playNewsSound();

    // a kind whose pop-up is off is announced again next time, as it was
    // when the one switch covered both
    const bool showProjects = NoticePolicy::popUp(GToolMessage::ProjectMessage);
    const bool showMessages = NoticePolicy::popUp(GToolMessage::PrivateMessage);
    if (!showProjects && !showMessages)
        return;
    if (!showProjects) {
        news.projects.clear();
        announced.clear();
    }
    if (!showMessages) {
        news.messages.clear();
        announcedMessages.clear();
    }

    notifier->announce(news);
    createToolTip();

    // as the projects: what the pop-up showed is not announced again
    AnnouncedMessages::add(announcedMessages);

    markProjectsAnnounced(announced);
}

void MainWidget::markProjectsAnnounced(const QList<int> &ids)
{
    if (ids.isEmpty())
        return;
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    QSqlQuery shown;
    for (int id : ids) {
        const QString text = QStringLiteral("UPDATE ReadProjects set StatusShow = 1 where id_prj = %1").arg(id);
        if (!shown.exec(text))
            qDebug() << "void MainWidget::showPopUpMessage()" << "error sql " << text << shown.lastError();
    }
    db.commit();
}

void MainWidget::playNewsSound()
{
    // the standard sound is found beside the program or where it is installed
    Setting *setting = Setting::instance();
    const QString userSong = setting->getValue(QStringLiteral("user_song"), false).toString();
    // the user's sound without its file would be silence: the standard one plays
    const bool standard = setting->getValue(QStringLiteral("standart_song"), false).toBool()
        || !QFileInfo(userSong).isFile();
    Multimedia::instance()->play(standard ? Multimedia::standardSound() : userSong);
}

// the tool tip follows the counts, which arrive from the counting thread
void MainWidget::createToolTip()
{
    requestCounts();
}

void MainWidget::showToolTip()
{
    const int projects = lastCounts.allSectionsProjects;
    const int messages = lastCounts.inboxMessages;
    QString tip = QStringLiteral("Gigbell");
    QString icon = QStringLiteral(":/image/image/tray_icon.png");
    if (messages > 0) {
        icon = QStringLiteral(":/image/image/tray_icon_anim_1.png");
        tip += QLatin1Char('\n') + tr("New message") + QLatin1String(": ") + QString::number(messages);
    }
    if (projects > 0) {
        icon = QStringLiteral(":/image/image/tray_icon_anim_1.png");
        tip += QLatin1Char('\n') + tr("New projects") + QLatin1String(": ") + QString::number(projects);
    }
    // until a cycle succeeds again the counts are those of the last good one
    if (statusWidget && statusWidget->isDisconnected()) {
        icon = QStringLiteral(":/image/image/tray_icon_dis.png");
        tip += QLatin1Char('\n') + tr("Connection lost");
    }
    TrayIcons::show(trayIcon, icon);
    trayIcon->setToolTip(tip);

    // without a tray the counts are seen in the window's title and the dock
    const int unread = projects + messages;
    setWindowTitle(unread > 0 ? QStringLiteral("Gigbell (%1)").arg(unread) : QStringLiteral("Gigbell"));
    if (!launcherCount)
        launcherCount = new LauncherCount(QDBusConnection::sessionBus(), this);
    launcherCount->publish(unread);
}

void MainWidget::toolproject_title_clicked(int id)
{
    // choosing the tab loads the project view; the preview then replaces it
    if (currentView != GTopMenu::Projects)
        ui->gtopmenu->checkItem(0);
    showFromTray();
    loadPreviewProject(id);
}
