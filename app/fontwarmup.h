#ifndef FONTWARMUP_H
#define FONTWARMUP_H

#include <QThread>

// Reads the system's fonts on a second core while the start goes on: the
// first text the window measures would otherwise wait for fontconfig's
// configuration and font list on the one thread that builds the window.
// Qt's font database is shared between threads; the window finds it filled
// (or waits only for the rest). Waits for the reading to end when it goes,
// so it must go before the application object.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();

private:
    QThread *m_thread = nullptr;
};

#endif // FONTWARMUP_H
