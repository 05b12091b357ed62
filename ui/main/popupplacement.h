#ifndef POPUPPLACEMENT_H
#define POPUPPLACEMENT_H

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class GToolMessage;

// Where the two pop-ups go. Unless the user dragged one elsewhere they stand
// in the bottom-right corner of the primary screen's available area (its
// origin included, so they are on the right screen of several and never
// under a panel), the message pop-up above the project pop-up. They keep
// clear of a modal dialog: over its buttons they would leave the user no way
// to answer it. A dialog that comes up while they are shown moves them too.
class PopUpPlacement : public QObject
{
    Q_OBJECT

public:
    // room from the right and the bottom edge, and from one pop-up to the next
    static const int rightMargin = 10;
    static const int bottomMargin = 41;
    static const int pitch = 130;
    static const int dialogGap = 10;

    PopUpPlacement(GToolMessage *projects, GToolMessage *messages, QObject *parent = nullptr);

    // Places the pop-ups that are shown.
    void place();

    // The top-left corners of a stack of `count` pop-ups of `size`, the lowest
    // first: in the corner of `available`, or, when that would cover
    // `avoid`, above it, left of it or below it, whichever is
    // first to fit into `available` (the corner when none does).
    static QList<QPoint> stack(const QRect &available, const QSize &size, int count, const QRect &avoid = QRect());

    // the primary screen's available area; the frame of the modal dialog
    // that is shown, or an empty rectangle
    static QRect availableArea();
    static QRect modalArea();

private slots:
    void focusWindowChanged();

private:
    // whether a pop-up with this frame would be on no screen at all
    static bool offScreen(const QRect &frame);

    QPointer<GToolMessage> m_projects;
    QPointer<GToolMessage> m_messages;
};

#endif // POPUPPLACEMENT_H
