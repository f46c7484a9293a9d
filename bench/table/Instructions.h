#pragma once
// Instructions counted with callgrind, valgrind's tool: much the same on a
// loaded machine as on an idle one, where times are not.

#include "Figures.h"

#include <string>
#include <vector>

constexpr int kCountedTicks = 1000; // 10 s of 10 ms motion ticks

// What the program prints, and as "instructions" what callgrind counts, all
// threads together, from the start of the program to its dump of the given
// name (Probe.cpp), or from the zeroing before it.
Figures CountInstructions(const std::string& valgrind, const std::vector<std::string>& program,
    const std::string& dump, const std::string& log);
