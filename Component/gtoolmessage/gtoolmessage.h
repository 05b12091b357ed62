/*
 * Declares the pop-up widget that keeps a list of GToolMessageItem entries with the index of the
 * one on show. It pages through them with previous and next, and shows a chosen one through
 * loadItem on the form that form() returns. The hiding is shared between two timers, reached
 * through autoHideTimer and fadeTimer, and the two slots updateMainTimer and timerHideUpdate, with
 * the current opacity kept in m_opacity. The mouse handlers carry the dragging state and the
 * pressed point, and last_x and last_y hold a position that the caller sets and reads back. Clicks
 * leave through title_clicked with an item id, and through mark_all_clicked with the pop-up's own
 * kind.
 */
#ifndef GTOOLMESSAGE_H
#define GTOOLMESSAGE_H

#include "gbwidgets_global.h"
#include "gtoolmessageitem.h"

#include <QBitmap>
#include <QList>
#include <QTimer>
#include <QWidget>

namespace Ui {
// This is the generated form class of the same name from gtoolmessageform.h, in namespace Ui, and
// not the widget declared below.
class GToolMessage;
}

// The always-on-top pop-up that announces new projects or messages. It pages
// through its items, fades out 15 s after it was shown unless touched, and
// can be dragged elsewhere.
class GBWIDGETS_EXPORT GToolMessage : public QWidget
{
    Q_OBJECT

public:
    // The values are fixed at 0 and 1, and mark_all_clicked passes the type back so that a
    // receiver can tell which list to mark.
    enum TypeMessage { ProjectMessage = 0, PrivateMessage = 1 };
    Q_ENUM(TypeMessage)

    static const int autoHideDelay = 15000;
    static const int fadeStep = 100;

    explicit GToolMessage(GToolMessage::TypeMessage type, QWidget *parent = nullptr);
    ~GToolMessage() override;

    void addItem(GToolMessageItem &item);
    void clear();
    void loadItem(int index);
    void previous();
    void next();
    int count_not_read() const;
    void setCountNotRead(int count);
    void startShow();
    void setHidePop(bool hide);
    int getLastX() const { return last_x; }
    int getLastY() const { return last_y; }
    void setLastX(int x) { last_x = x; }
    void setLastY(int y) { last_y = y; }

    TypeMessage type() const { return m_type; }
    int currentIndex() const { return m_current; }
    const QList<GToolMessageItem> &items() const { return m_items; }
    qreal opacity() const { return m_opacity; }
    QTimer *autoHideTimer() { return &m_hideTimer; }
    QTimer *fadeTimer() { return &m_fadeTimer; }
    Ui::GToolMessage *form() const { return ui; }

signals:
    void title_clicked(int id);
    void mark_all_clicked(GToolMessage::TypeMessage type);

public slots:
    void updateMainTimer();
    void timerHideUpdate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setButtonLook(QWidget *button, bool enabled);

    Ui::GToolMessage *ui;
    TypeMessage m_type;
    QList<GToolMessageItem> m_items;
    // Starts at -1, meaning no item has been loaded yet.
    int m_current = -1;
    QTimer m_hideTimer;
    QTimer m_fadeTimer;
    qreal m_opacity = 1.0;
    bool m_dragging = false;
    int m_pressX = 0;
    int m_pressY = 0;
    int last_x = 0;
    int last_y = 0;
    bool m_hidePop = true;
    QBitmap m_mask;
};

#endif // GTOOLMESSAGE_H
