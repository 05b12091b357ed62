#ifndef GITEMPRIVATEMESSAGE_H
#define GITEMPRIVATEMESSAGE_H

#include <QDateTime>
#include <QWidget>

namespace Ui {
class GItemPrivateMessage;
}

class QMovie;

// One row of the conversation query of a message folder.
struct GItemPrivateMessageRow
{
    int id = 0;             // contact
    QString login;
    QString name;
    QString surname;
    QString date;
    QString link;
    QString photo;          // file name in the downloader's folder, or empty
    qint64 lastRead = 0;    // i_last_read
    qint64 lastPost = 0;    // his_last_post
    int unread = 0;         // unread messages of the contact
    int role = 0;
    bool team = false;
    bool pro = false;
    bool proTest = false;
};

// One conversation in the message view: the contact's avatar, name link,
// team or PRO badge and date; unread conversations on a pale yellow card.
class GItemPrivateMessage : public QWidget
{
    Q_OBJECT

public:
    explicit GItemPrivateMessage(QWidget *parent = nullptr);
    ~GItemPrivateMessage() override;

    void setId(int id);
    void setTitle(const QString &title);
    void setDate(const QString &date);
    void setDate(const QDateTime &date);
    void setLink(const QString &link);
    void setTeam(bool team);
    void setPro(bool pro);
    void setProTest(bool proTest);
    void setNew(bool isNew);
    // an image file, animated ones play; "./data/<name>" is the downloader's folder
    void setAvatar(const QString &path);
    void setRole(int role);

    // Fills the card from a row with the setters above, in the order the
    // view has always used (setRole last gives the name its colour).
    void fill(const GItemPrivateMessageRow &row);
    // Opens the contact's page, a web address only.
    bool openLink() const;
    // the keyboard's focus in the list, drawn as a green frame
    void setKeyboardMark(bool on);
    bool hasKeyboardMark() const { return m_keyboardMark; }

    int id() const { return m_id; }
    bool isNew() const { return m_new != 0; }
    QString title() const { return m_title; }
    QString link() const { return m_link; }
    bool isPro() const { return m_pro; }
    bool isTeam() const { return m_team; }
    bool isProTest() const { return m_proTest; }
    QMovie *avatarMovie() const { return m_movie; }
    Ui::GItemPrivateMessage *form() const { return ui; }

signals:
    void clicked(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setDefaultAvatar(int box);

    Ui::GItemPrivateMessage *ui;
    int m_id = 0;
    int m_new = 0;
    QMovie *m_movie = nullptr;
    QString m_title;
    QString m_link;
    bool m_pro = false;
    bool m_team = false;
    bool m_proTest = false;
    bool m_keyboardMark = false;
};

#endif // GITEMPRIVATEMESSAGE_H
