/*
 * Checks the pure scoring rules: tick interval per speed, speed ramp by score, collision window,
 * loss on collision and reaching the target.
 */
#include "ScoreRules.h"

#include <gtest/gtest.h>

TEST(ScoreRules, SpeedAndInterval)
{
    struct Case
    {
        int speed;
        int interval;
    };
    // 80 at speed 2, falling by 10 a step to 10 at speed 9; from 10 upward it is 20.
    const Case cases[] = {{2, 80}, {3, 70}, {4, 60}, {5, 50}, {6, 40}, {7, 30}, {8, 20}, {9, 10}, {10, 20},
        {11, 20}, {12, 20}, {40, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreTickInterval(c.speed), c.interval) << "speed " << c.speed;
    }
}

TEST(ScoreRules, RampAddsOneStepPer200Points)
{
    struct Case
    {
        int base, score, speed;
    };
    // Base plus one per 200 points, as 4 with 450 gives 4 + 2 = 6.
    const Case cases[]
        = {{2, 0, 2}, {2, 199, 2}, {2, 200, 3}, {2, 1599, 9}, {2, 1600, 10}, {10, 0, 10}, {4, 450, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(RampedSpeed(c.base, c.score), c.speed) << c.base << "+" << c.score;
    }
}

TEST(ScoreRules, CollisionWindowIsFromTheRunnerTo60OnTheGroundOnly)
{
    struct Case
    {
        int x;
        bool airborne;
        bool hit;
    };
    // A hit needs x from the runner's 25 to 60 inclusive and the runner on the ground.
    const Case cases[] = {{24, false, false}, {25, false, true}, {40, false, true}, {60, false, true},
        {61, false, false}, {-40, false, false}, {25, true, false}, {60, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CactusReachesRunner(c.x, 25, c.airborne), c.hit) << c.x << (c.airborne ? " up" : " down");
    }
}

TEST(ScoreRules, OutcomeOfACollision)
{
    struct Case
    {
        int score, hiScore, target;
        bool lost;
    };
    // With a target only reaching it counts; without one the score must reach the high score.
    const Case cases[] = {
        {5, 0, 0, false}, // first game, endless: always won
        {29, 30, 0, true}, // endless, below the best
        {30, 30, 0, false}, // equalled
        {31, 30, 0, false}, // beaten
        {24, 0, 25, true}, // target not reached
        {25, 0, 25, false}, // reached in this very tick
        {24, 99, 25, true}, // the high score plays no part with a target
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollisionLoses(c.score, c.hiScore, c.target), c.lost)
            << c.score << "/" << c.hiScore << "/" << c.target;
    }
}

TEST(ScoreRules, TargetZeroIsEndless)
{
    // Only an exact match counts, and a zero target is never reached.
    EXPECT_FALSE(TargetReached(0, 0));
    EXPECT_FALSE(TargetReached(24, 25));
    EXPECT_TRUE(TargetReached(25, 25));
    EXPECT_FALSE(TargetReached(26, 25));
}
