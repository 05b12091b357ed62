#ifndef GPLAYPAUSE_H
#define GPLAYPAUSE_H

#include "gbwidgets_global.h"

#include <QLabel>

// A 16 x 16 play/pause toggle. clicked(true) means "paused": play is shown.
class GBWIDGETS_EXPORT GPlayPause : public QLabel
{
    Q_OBJECT

public:
    explicit GPlayPause(QWidget *parent = nullptr);

    void setPause(bool pause);
    void click();
    bool isPaused() const { return m_paused; }

signals:
    void clicked(bool paused);

protected:
    bool event(QEvent *event) override;

private:
    void showState();

    bool m_paused = true;
};

#endif // GPLAYPAUSE_H
