#pragma once
// The game's state: one record, held by the main window for the life of the
// process and written only on the GUI thread. The positions of the moving
// pictures are not here: the picture controls hold them (see Field.h).

#include <cstdint>
#include <string>

struct GameState
{
    std::int32_t score = 0; // score ticks counted on the ground this game; never negative
    std::int32_t hiScore = 0; // best final score since the program started
    std::int32_t baseSpeed = 0; // chosen on the speed bar, 2 to 10
    std::int32_t speed = 0; // pixels per motion tick; also sets the score tick's interval
    std::int32_t target = 0; // score that wins; 0 plays endlessly
    std::int32_t spawnA = 0; // where cactus A was last placed; cactus B respawns from it
    std::int32_t spawnB = 0; // cactus A respawns from it: 160, then 320 once B has respawned
    bool legFrame = false; // the next running picture: true "tr", false "tl"
    bool jumpHeld = false; // Up is held: no counting, no leg animation
    bool running = false; // this game's timers have been started
    bool airborne = false; // the runner is up: no collision. Always equal to jumpHeld
    std::string musicPath; // the temporary tune file
};

// The creation step: both spawn bases start at 160.
inline void ArmSpawnBases(GameState& state)
{
    state.spawnA = 160;
    state.spawnB = 160;
}
