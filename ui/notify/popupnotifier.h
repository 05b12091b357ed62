#ifndef POPUPNOTIFIER_H
#define POPUPNOTIFIER_H

#include "notifier.h"

class GToolMessage;
class PopUpPlacement;

// Gigbell's own pop-ups: one for projects and one for messages, always on top
// at the screen's corner or where the user dragged them, paging through the
// news. Made when first needed.
class PopUpNotifier : public Notifier
{
    Q_OBJECT

public:
    explicit PopUpNotifier(QObject *parent = nullptr);
    ~PopUpNotifier() override;

    void withdraw() override;
    void announce(const News &news) override;

    GToolMessage *projectPopUp();
    GToolMessage *messagePopUp();

private:
    void create();
    static GToolMessageItem popUpItem(const NewsItem &news, Kind kind);

    GToolMessage *m_projects = nullptr;
    GToolMessage *m_messages = nullptr;
    PopUpPlacement *m_placement = nullptr;
};

#endif // POPUPNOTIFIER_H
