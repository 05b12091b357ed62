#ifndef READYPROBE_H
#define READYPROBE_H

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

// Tells the moment a window has had its first paint and its tray icon is
// shown, for both sides of the start-up benchmark alike. The window paints
// while its exposure is delivered, so the check runs just after that
// delivery (queued at the exposure), before whatever the program queued
// for after its first paint; a slow tray host is caught by the events that
// follow and by a 1 ms timer.
class ReadyProbe : public QObject
{
public:
    using Find = std::function<bool(QWidget **window, QSystemTrayIcon **tray)>;

    ReadyProbe(Find find, std::function<void()> ready)
        : m_find(std::move(find))
        , m_ready(std::move(ready))
    {
        qApp->installEventFilter(this);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
        m_timer.start(1);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done)
            return false;
        if (event->type() == QEvent::Expose && qobject_cast<QWindow *>(watched))
            QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
        else if (m_exposedOnce && event->type() != QEvent::Expose)
            check();
        return false;
    }

private:
    void check()
    {
        if (m_done || m_checking)
            return;
        QWidget *window = nullptr;
        QSystemTrayIcon *tray = nullptr;
        if (!m_find(&window, &tray) || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        m_exposedOnce = true;
        if (!tray || !tray->isVisible())
            return;
        m_checking = true;   // the tray's geometry may ask the display, which brings events
        const bool placed = !tray->geometry().isEmpty();
        m_checking = false;
        if (!placed)
            return;
        m_done = true;
        m_timer.stop();
        qApp->removeEventFilter(this);
        m_ready();
    }

    Find m_find;
    std::function<void()> m_ready;
    QTimer m_timer;
    bool m_done = false;
    bool m_checking = false;
    bool m_exposedOnce = false;
};

#endif // READYPROBE_H
