#pragma once

#include <QElapsedTimer>
#include <QList>
#include <algorithm>

// What the timing benchmarks print: times in ms, and their median, 95th percentile, worst.
namespace Timing {

inline double msSince(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

// p = 0.5: the median, 1.0: the worst; 0 for no values.
inline double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, int(p * values.size())));
}

}
