#pragma once
// Plain arithmetic of the benchmarks: order statistics and the pacing of a
// repeating timer. No toolkit here, so it can be tested on its own.

#include <cstdint>
#include <vector>

// Nearest-rank percentile (0 < p <= 100) of the values; 0 for none.
double Percentile(std::vector<double> values, double p);

// The middle value, or the mean of the two middle ones; 0 for none.
double Median(std::vector<double> values);

// How late each tick of a timer came against the interval it was due on:
// the gap since the previous tick's start minus that interval. An early tick
// (the timer catching up on its schedule) counts as negative lateness.
class TickPacing
{
public:
    // A tick starts. intervalMs is the timer's interval as it fired; run
    // numbers the stretch of play it belongs to, and no gap spans two runs
    // (the timer was off in between).
    void Tick(std::int64_t startNs, int intervalMs, int run);
    // The tick being handled changed the interval, which restarts the
    // countdown somewhere inside the handler: the next gap has no clean
    // reference and is left out.
    void Restarted() { clean = false; }

    const std::vector<double>& LatenessMs() const { return lateness; }

private:
    std::int64_t lastStart = 0;
    int lastRun = 0;
    bool clean = false;
    std::vector<double> lateness;
};
