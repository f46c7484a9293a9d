/*
 * Checks MoveField, which steps the cacti and the ground and ceiling strips by state.speed each
 * tick. The fixture zeroes randomSeed and arms the spawn bases at speed 2, so the draws, and thus
 * the respawn ticks and places, are fixed.
 */
#include "Field.h"
#include "Random.h"

#include <gtest/gtest.h>

namespace {

// The field as the stored layout places it, at the start of the process.
struct FieldFixture : testing::Test
{
    GameState state;
    FieldPositions field {128, 1, 0, 360};

    void SetUp() override
    {
        randomSeed = 0;
        ArmSpawnBases(state);
        state.speed = 2;
    }
};

} // namespace

TEST_F(FieldFixture, FirstGameRespawnsAtTheKnownTicks)
{
    struct Event
    {
        int tick;
        const char* what;
        int x;
    };
    std::vector<Event> seen;
    for (int tick = 1; tick <= 280; ++tick) {
        const FieldPositions before = field;
        MoveField(field, state);
        // Moving only lowers x, so a rise marks a respawn.
        if (field.cactusA > before.cactusA) {
            seen.push_back({tick, "A", field.cactusA});
            EXPECT_EQ(state.spawnA, field.cactusA);
        }
        if (field.cactusB > before.cactusB) {
            seen.push_back({tick, "B", field.cactusB});
            EXPECT_EQ(state.spawnB, 320);
        }
        if (tick == 201) {
            EXPECT_EQ(state.spawnB, 160) << "B has not respawned yet";
        }
        // At speed 2 a strip starting at 0 reaches -556 at tick 278 and wraps at 279; one starting
        // at 1 reaches -557 at 279 and wraps at 280.
        if (tick == 279) {
            EXPECT_EQ(field.ceiling, 0);
            EXPECT_EQ(field.ground, -557);
        }
        if (tick == 280) {
            EXPECT_EQ(field.ground, 0);
            EXPECT_EQ(field.ceiling, -2);
        }
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].tick, 86);
    EXPECT_STREQ(seen[0].what, "A");
    EXPECT_EQ(seen[0].x, 210);
    EXPECT_EQ(seen[1].tick, 202);
    EXPECT_STREQ(seen[1].what, "B");
    EXPECT_EQ(seen[1].x, 261);
    EXPECT_EQ(seen[2].tick, 213);
    EXPECT_STREQ(seen[2].what, "A");
    EXPECT_EQ(seen[2].x, 413);
}

TEST_F(FieldFixture, CactiAtMinusFortyMoveOnceMoreThenRespawnTogetherADrawingFirst)
{
    state.spawnA = 500;
    state.spawnB = 320;
    field.cactusA = kCactusWaitLeft;
    field.cactusB = kCactusWaitLeft;

    // From kCactusWaitLeft they first move one more step, -40 to -42 at speed 2, with no draw.
    MoveField(field, state);
    EXPECT_EQ(field.cactusA, -42);
    EXPECT_EQ(field.cactusB, -42);
    EXPECT_EQ(randomSeed, 0u) << "nothing drawn yet";

    MoveField(field, state);
    // draws 50 then 51: A from spawnB, then B from A's new place
    EXPECT_EQ(field.cactusA, 320 + 50);
    EXPECT_EQ(state.spawnA, 370);
    EXPECT_EQ(field.cactusB, 370 + 51);
    EXPECT_EQ(state.spawnB, 320);
}

TEST_F(FieldFixture, StripsWrapFromMinus556OrLessOnTheNextTick)
{
    struct Case
    {
        int speed;
        int left;
        int next;
    };
    // Only a strip already at -556 or less wraps to 0; any other moves by speed even past -556, as
    // -554 at 3 gives -557 and -550 at 10 gives -560.
    const Case cases[] = {
        {3, -554, -557},
        {3, -557, 0},
        {2, -556, 0},
        {2, -555, -557},
        {10, -550, -560},
        {10, -560, 0},
        {2, 0, -2},
    };
    for (const Case& c : cases) {
        state.speed = c.speed;
        field.ground = c.left;
        field.ceiling = c.left;
        MoveField(field, state);
        EXPECT_EQ(field.ground, c.next) << c.left << " at speed " << c.speed;
        EXPECT_EQ(field.ceiling, c.next);
    }
}
