/*
 * Measures how much CPU time the calling thread uses between start() and elapsedMs(), so waiting
 * and time off the processor do not count.
 */
#ifndef CPUTIMER_H
#define CPUTIMER_H

#include <QtGlobal>

#include <ctime>

// CPU time of the calling thread
class CpuTimer
{
public:
    void start() { m_start = now(); }
    double elapsedMs() const { return (now() - m_start) / 1e6; }

private:
    static qint64 now()
    {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    qint64 m_start = 0;
};

#endif // CPUTIMER_H
