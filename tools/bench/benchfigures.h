#ifndef BENCHFIGURES_H
#define BENCHFIGURES_H

#include <QList>
#include <algorithm>

// The middle one of a benchmark's samples: one slow run on a busy machine
// does not move it.
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

#endif // BENCHFIGURES_H
