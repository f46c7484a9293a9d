/*
 * Pure score-tick rules: no state, and each result depends only on its arguments.
 */
#include "ScoreRules.h"

namespace {
constexpr int kCollisionRight = 60;
constexpr int kPointsPerSpeedStep = 200;
constexpr int kFastSpeed = 10;
constexpr int kFastInterval = 20;
} // namespace

bool CactusReachesRunner(int cactusLeft, int runnerLeft, bool airborne)
{
    return cactusLeft >= runnerLeft && cactusLeft <= kCollisionRight && !airborne;
}

bool CollisionLoses(int score, int hiScore, int target)
{
    if (target == 0) {
        // With score 30 and hiScore 30, score is not below hiScore, so the game counts as won.
        return score < hiScore;
    }
    return score < target;
}

bool TargetReached(int score, int target)
{
    return target != 0 && score == target;
}

int RampedSpeed(int baseSpeed, int score)
{
    // Integer division: base 4 and score 450 give 450 / 200 = 2, so speed 6.
    return score / kPointsPerSpeedStep + baseSpeed;
}

int ScoreTickInterval(int speed)
{
    // Speed 3 gives 70 ms and speed 9 gives 10 ms.
    return speed < kFastSpeed ? 100 - 10 * speed : kFastInterval;
}
