#ifndef SESSION_H
#define SESSION_H

#include <QMutex>
#include <QString>

// The account data the server sends with every session block.
struct SessionData
{
    QString sid;        // session identifier; empty when there is no session
    QString login;
    QString uname;
    QString usurname;
    int role = 0;
    bool is_pro = false;
    QString sum;        // account balance, text as sent
    int new_msgs = 0;
    int grt_count = 0;
    int msgs_cnt = 0;
};

// The in-memory record of the current server session, never stored on disk.
// The parser thread replaces it while the GUI thread reads it, so it is only
// reached through copies taken under a lock.
class Session
{
public:
    static Session *instance();

    void clear();

    SessionData data() const;
    void setData(const SessionData &data);

    // the two fields read most often
    QString sid() const;
    bool isPro() const;

private:
    Session() = default;

    mutable QMutex m_mutex;
    SessionData m_data;
};

#endif // SESSION_H
