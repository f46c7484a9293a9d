/*
 * Holds one shared linear congruential sequence and scales each new seed into a range with a
 * 64-bit multiply.
 */
#include "Random.h"

std::uint32_t randomSeed = 0;

std::int32_t RandomBelow(std::int32_t bound)
{
    randomSeed = randomSeed * 134775813u + 1u; // wraps mod 2^32
    // With bound 50 and a new seed of 2^31, the product shifted right by 32 gives 25.
    const std::uint64_t product = static_cast<std::uint64_t>(randomSeed) * static_cast<std::uint32_t>(bound);
    return static_cast<std::int32_t>(product >> 32);
}

std::int32_t RandomBetween(std::int32_t low, std::int32_t high)
{
    return low + RandomBelow(high - low);
}
