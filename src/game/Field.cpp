#include "Field.h"

#include "Random.h"

namespace {

// A cactus respawns only once it is past -40: one at exactly -40 moves once more.
constexpr int kCactusGoneLeft = -40;
// A strip is 1196 pixels wide and repeats after 600, so it can jump back to 0
// unseen once it has scrolled this far.
constexpr int kStripWrapLeft = -556;
constexpr int kCactusBBase = 320;

bool StripWraps(int left)
{
    return left <= kStripWrapLeft;
}

int MoveStrip(int left, int speed)
{
    return StripWraps(left) ? 0 : left - speed;
}

} // namespace

void MoveField(FieldPositions& field, GameState& state)
{
    if (field.cactusA < kCactusGoneLeft) {
        const int x = state.spawnB + RandomBetween(50, 100);
        state.spawnA = x;
        field.cactusA = x;
    } else {
        field.cactusA -= state.speed;
    }

    field.ground = MoveStrip(field.ground, state.speed);
    field.ceiling = MoveStrip(field.ceiling, state.speed);

    if (field.cactusB < kCactusGoneLeft) {
        field.cactusB = state.spawnA + RandomBetween(50, 100);
        state.spawnB = kCactusBBase;
    } else {
        field.cactusB -= state.speed;
    }
}
