#pragma once
// Timing for the benchmarks that compare two sides in one run: calls timed
// in blocks long enough for the clock, and medians of the blocks.
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Nanoseconds per call of `work`, timed over `reps` calls.
inline double TimePerCall(int reps, const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < reps; ++i)
        work();
    return static_cast<double>(timer.nsecsElapsed()) / reps;
}

// Enough calls of `work` for a block of about `blockNs` nanoseconds, judged
// after one call: a first call that fills caches (a paint at a new size)
// would leave a few calls a block, and each block's own first call would
// weigh as much as all the rest.
inline int RepsFor(const std::function<void()>& work, double blockNs)
{
    work();
    const double ns = TimePerCall(3, work);
    return std::clamp(static_cast<int>(blockNs / std::max(ns, 1.0)), 3, 20000);
}
