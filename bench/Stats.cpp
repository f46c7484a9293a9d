/*
 * Order statistics over value copies, which each function sorts, and tick-gap bookkeeping that
 * keeps a gap only between two ticks of the same run with no restart between them.
 */
#include "Stats.h"

#include <algorithm>
#include <cmath>

double Percentile(std::vector<double> values, double p)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // For 10 values, p=99 gives ceil(9.9)=10, which is the largest value, and p=90 gives rank 9;
    // the clamp maps p≤0 to rank 1.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const std::size_t index
        = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size())));
    return values[index - 1];
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) {
        return values[middle];
    }
    return (values[middle - 1] + values[middle]) / 2.0;
}

void TickPacing::Tick(std::int64_t startNs, int intervalMs, int run)
{
    // The first tick has clean false and only records its start, so each gap needs two ticks: for
    // example, 51 ms against an interval of 50 gives 1.
    if (clean && run == lastRun) {
        lateness.push_back(static_cast<double>(startNs - lastStart) / 1e6 - intervalMs);
    }
    lastStart = startNs;
    lastRun = run;
    clean = true;
}
