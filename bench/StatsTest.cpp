#include "Stats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t kMs = 1'000'000;

} // namespace

TEST(StatsTest, PercentileAndMedian)
{
    struct Case
    {
        std::vector<double> values;
        double p;
        double percentile;
        double median;
    };
    const Case cases[] = {
        {{}, 50, 0, 0},
        {{7}, 99, 7, 7},
        {{4, 1, 3, 2}, 50, 2, 2.5}, // unsorted input, even count
        {{5, 1, 3}, 50, 3, 3},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 99, 10, 5.5}, // nearest rank rounds up
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9, 5.5},
        {{-0.5, 0.25, 3}, 1, -0.5, 0.25},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Percentile(c.values, c.p), c.percentile) << c.values.size() << " values, p" << c.p;
        EXPECT_DOUBLE_EQ(Median(c.values), c.median) << c.values.size() << " values";
    }
}

TEST(StatsTest, PacingMeasuresGapsAgainstTheDueInterval)
{
    TickPacing pacing;
    pacing.Tick(0, 10, 1);
    pacing.Tick(12 * kMs, 10, 1); // 2 ms late
    pacing.Tick(20 * kMs, 10, 1); // catching up: 2 ms early
    pacing.Tick(100 * kMs, 80, 1); // a longer interval
    EXPECT_EQ(pacing.LatenessMs(), (std::vector<double> {2.0, -2.0, 0.0}));
}

TEST(StatsTest, PacingSkipsGapsAcrossRunsAndAfterARestart)
{
    TickPacing pacing;
    pacing.Tick(0, 50, 1);
    pacing.Tick(51 * kMs, 50, 1); // 1 ms late
    pacing.Restarted(); // this tick set a new interval
    pacing.Tick(130 * kMs, 40, 1); // no clean reference
    pacing.Tick(171 * kMs, 40, 1); // 1 ms late again
    pacing.Tick(5000 * kMs, 40, 2); // the timer was off between runs
    pacing.Tick(5043 * kMs, 40, 2); // 3 ms late
    EXPECT_EQ(pacing.LatenessMs(), (std::vector<double> {1.0, 1.0, 3.0}));
}
