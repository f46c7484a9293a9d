/*
 * Checks the shared randomSeed generator: its first draws from seed 0, its wrapping step, and the
 * range of its results.
 */
#include "Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, FirstDrawsOfTheUnseededSequence)
{
    randomSeed = 0; // as at process start
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i) {
        draws.push_back(RandomBetween(50, 100));
        if (i == 0) {
            EXPECT_EQ(randomSeed, 1u);
        }
    }
    EXPECT_EQ(draws, (std::vector<int> {50, 51, 93, 60, 63, 83, 65, 58, 68, 71}));
}

TEST(Random, StaysWithinBoundsAndUsesTheUpperHalfOfTheProduct)
{
    randomSeed = 0xFFFFFFFFu;
    // The step wraps modulo 2^32 and the result is the product's upper half.
    const std::uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
    // Multiplying by 1000 and keeping the upper 32 bits maps the seed onto 0 to 999.
    const std::int32_t expected = static_cast<std::int32_t>((static_cast<std::uint64_t>(next) * 1000u) >> 32);
    EXPECT_EQ(RandomBelow(1000), expected);
    EXPECT_EQ(randomSeed, next);

    randomSeed = 12345;
    for (int i = 0; i < 10000; ++i) {
        // The upper bound is excluded.
        const int r = RandomBetween(50, 100);
        ASSERT_GE(r, 50);
        ASSERT_LT(r, 100);
    }
}
