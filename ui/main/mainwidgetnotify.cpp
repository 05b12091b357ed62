// News after a cycle: the two pop-ups, the sound, and the tray icon with its
// tool tip.

#include "mainwidget.h"
#include "statuswidget.h"
#include "ui_mainwindow.h"

#include "alertannouncement.h"
#include "announcedmessages.h"
#include "multimedia.h"
#include "popupplacement.h"
#include "servertext.h"
#include "session.h"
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

// The pop-ups show their texts as rich text: what comes from the server is
// passed as text, so it can neither add markup nor load images.
void MainWidget::showPopUpMessage()
{
    Setting *setting = Setting::instance();
    createPopUps();
    projectPopup->clear();
    projectPopup->close();
    messagePopup->clear();
    messagePopup->close();
    const bool fadeOut = setting->getValue(QStringLiteral("popup_dasable_notification"), false).toBool();
    projectPopup->setHidePop(fadeOut);
    messagePopup->setHidePop(fadeOut);

    QSqlQuery query;
    const QString messages = QStringLiteral("Select Contacts.id,Contacts.link,Contacts.login ,Contacts.uname,Contacts.usurname,Messages.msg_text,Messages.cont_id,Messages.id  from Messages,Contacts,ConOnFolder where Contacts.id = Messages.cont_id and  Contacts.id = ConOnFolder.id_cont and ConOnFolder.i_last_read < ConOnFolder.his_last_post and id_folder = -7   and Messages.statusread = 0 order by ConOnFolder.i_last_read");
    if (!query.exec(messages)) {
        qDebug() << "MainWidget::showPopUpMessage() error sql " << messages << query.lastError();
        return;
    }
    // a message is news once: closing its pop-up, or marking all read, sticks
    QSet<qint64> passedOver = AnnouncedMessages::ids();
    QList<qint64> announcedMessages;
    int messageCount = 0;
    while (query.next()) {
        const qint64 messageId = query.value(7).toLongLong();
        if (passedOver.contains(messageId))
            continue;
        passedOver.insert(messageId);
        announcedMessages << messageId;
        GToolMessageItem item;
        item.id = query.value(0).toInt();
        item.link = query.value(1).toString();
        // each name bounded and in a direction isolate of its own
        item.title = ServerText::html(query.value(3).toString()) + QLatin1Char(' ')
            + ServerText::html(query.value(4).toString()) + QLatin1String(" [")
            + ServerText::html(query.value(2).toString()) + QLatin1Char(']');
        item.text = ServerText::html(popUpText(query.value(5).toString()));
        item.pro = false;
        item.read = false;
        messagePopup->addItem(item);
        ++messageCount;
    }

    const QString projects = QStringLiteral("Select ID,link,text,title,pro from Projects,ReadProjects  where ReadProjects.id_prj = Projects.id and ReadProjects.StatusShow = 0 and section_type = 5 order by Projects.id desc");
    if (!query.exec(projects)) {
        qDebug() << "MainWidget::showPopUpMessage() error sql " << projects << query.lastError();
        return;
    }
    const bool userIsPro = Session::instance()->isPro();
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
        GToolMessageItem item;
        item.id = query.value(0).toInt();
        item.link = query.value(1).toString();
        item.title = AlertAnnouncement::namedTitle(ServerText::html(query.value(3).toString()), decision);
        item.text = ServerText::html(popUpText(query.value(2).toString()));
        item.pro = userIsPro ? false : query.value(4).toBool();
        item.read = false;
        projectPopup->addItem(item);
        announced << item.id;
    }
    query.clear();

    if (messageCount + announced.size() > 0
        && setting->getValue(QStringLiteral("sound_notification"), false).toBool()) {
        const QString ruleSound = AlertAnnouncement::soundFor(decisions);
        if (ruleSound.isEmpty())
            playNewsSound();
        else
            Multimedia::instance()->play(ruleSound);
    }

    // the projects the rules kept quiet are passed over for good, as an
    // announced one is
    markProjectsAnnounced(passedOverProjects);
    if (!setting->getValue(QStringLiteral("pop_window"), false).toBool())
        return;

    // where the user dragged them is remembered; the places themselves are
    // the primary screen's corner or the remembered ones (PopUpPlacement)
    if (!announced.isEmpty()) {
        projectPopup->loadItem(0);
        projectPopup->startShow();
        if (projectPopup->getLastX() != 0 || projectPopup->getLastY() != 0) {
            setting->setValue(QStringLiteral("last_x_prj"), projectPopup->getLastX(), false);
            setting->setValue(QStringLiteral("last_y_prj"), projectPopup->getLastY(), false);
        }
    }
    if (messageCount > 0) {
        messagePopup->loadItem(0);
        messagePopup->startShow();
        if (messagePopup->getLastX() != 0 || messagePopup->getLastY() != 0) {
            setting->setValue(QStringLiteral("last_x_msg"), messagePopup->getLastX(), false);
            setting->setValue(QStringLiteral("last_y_msg"), messagePopup->getLastY(), false);
        }
    }
    popUpPlacement->place();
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
}

void MainWidget::toolproject_title_clicked(int id)
{
    // choosing the tab loads the project view; the preview then replaces it
    if (currentView != GTopMenu::Projects)
        ui->gtopmenu->checkItem(0);
    showFromTray();
    loadPreviewProject(id);
}
