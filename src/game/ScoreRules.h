#pragma once
// The score tick's arithmetic: collision window, outcome, speed ramp, interval.

// A cactus reaches the runner when its left edge lies from the runner's left
// edge up to and including 60, and the runner is on the ground. Only the
// positions at the moment of a score tick count.
bool CactusReachesRunner(int cactusLeft, int runnerLeft, bool airborne);

// Whether a game that ends on a cactus is lost. score is after this tick's
// point. An endless game (target 0) is won when it has at least equalled the
// best earlier game; a game with a target only when the target is reached.
bool CollisionLoses(int score, int hiScore, int target);

// Whether the target has been reached; target 0 never is.
bool TargetReached(int score, int target);

// One step of speed per 200 points on top of the chosen speed.
int RampedSpeed(int baseSpeed, int score);

// The score tick's next interval in milliseconds: 100 - 10 x speed below speed
// 10, then 20 (not the 0 the formula would give at 10).
int ScoreTickInterval(int speed);
