#pragma once
// The Windows programs under Wine, measured from outside as the peers are:
// they cannot print the figures the programs built here print.

#include "Figures.h"

#include <string>

class MapWatch;

// A Windows program under Wine, with what drives it.
struct WineProgram
{
    const char* name;
    std::string exe;
    std::string title; // its main window's name, as xdotool searches for it
    bool playsAGame; // the .exe
    Samples samples;
};

// Spawn to its window mapped; its window activated, as a player's would be,
// and the .exe's game prepared (MULAI) and started with Up held, so that the
// runner clears every cactus and the game runs with its tune to the end; the
// frames its 10 ms timer paints from 3 s after the start; its peak memory at
// 8 s. A program xdotool could not drive is counted ("wine_not_driven") and
// its figures left out.
void MeasureUnderWine(MapWatch& watch, const std::string& wine, const WineProgram& program,
    const std::string& log, Samples& into);
