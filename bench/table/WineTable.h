#pragma once
// The Windows build under Wine against the bare Win32 windows, and its size.

#include "Options.h"
#include "UnderWine.h"

#include <vector>

// wine: the bare window, the bare window playing the tune, the .exe;
// measured is false when they were not run (options.wineNote says why).
void PrintWineTable(const Options& options, const std::vector<WineProgram>& wine, bool measured);
