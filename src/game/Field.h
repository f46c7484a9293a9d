#pragma once
// The play field's geometry and the motion tick. Positions are play-field
// pixels, x to the right, y down. The picture controls are the one source of
// truth for every position: the motion tick reads their left edges into a
// FieldPositions, moves it, and writes it straight back.

#include "GameState.h"

constexpr int kRunnerLeft = 25; // never changes
constexpr int kRunnerGroundTop = 126; // its soles on the ground line
constexpr int kRunnerUpTop = 70; // lifted over the cacti
constexpr int kCactusWaitLeft = -40; // both cacti wait here when a new game follows

// Left edges of the four moving pictures.
struct FieldPositions
{
    int cactusA = 0;
    int ground = 0;
    int ceiling = 0;
    int cactusB = 0;
};

// One motion tick: cactus A, the ground strip, the ceiling strip, cactus B, in
// that order. Each is moved left by speed or, when it has left the field, put
// back: a cactus 50 to 99 pixels beyond its respawn base (drawing from the
// pseudo-random sequence), a strip to 0.
void MoveField(FieldPositions& field, GameState& state);
