#ifndef NOTIFIER_H
#define NOTIFIER_H

#include "gtoolmessage.h"
#include "newsitem.h"

#include <QObject>

// Announces the news of a cycle to the user. The main window only says
// "these are the news"; how they are shown is the notifier's business. Its
// signals say what the user asked for from an announcement.
class Notifier : public QObject
{
    Q_OBJECT

public:
    using Kind = GToolMessage::TypeMessage;

    explicit Notifier(QObject *parent = nullptr) : QObject(parent) {}

    // the announcements of earlier cycles are over (a new cycle's news come)
    virtual void withdraw() = 0;
    // shows the news; an empty list of a kind announces nothing of that kind
    virtual void announce(const News &news) = 0;

signals:
    // the user chose the item: the project (by id) or the conversation (by contact id)
    void openRequested(Notifier::Kind kind, int id);
    // the user wants every item of that kind marked read
    void markAllRequested(Notifier::Kind kind);
};

#endif // NOTIFIER_H
