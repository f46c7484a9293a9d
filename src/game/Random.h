#pragma once
// The game's one pseudo-random sequence. It is never seeded, so every run of
// the program deals the same cactus spacing; the motion tick is its only user.

#include <cstdint>

// 0 when the process starts; only RandomBelow changes it, and nothing resets it.
extern std::uint32_t randomSeed;

// A value from 0 to bound - 1 (bound > 0): a linear congruential step, then the
// upper half of the 64-bit product of the new seed and the bound.
std::int32_t RandomBelow(std::int32_t bound);

// A value from low to high - 1 (low < high): high itself is never drawn.
std::int32_t RandomBetween(std::int32_t low, std::int32_t high);
