#pragma once
// CLOCK_MONOTONIC, which all processes share, so a launcher's reading and a
// child's can be subtracted.

#include <cstdint>
#include <time.h>

inline std::int64_t MonotonicNs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
