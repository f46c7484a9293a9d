#pragma once
// One of the programs built here (a baseline or the game) and what it
// reports of itself: the moments of its start-up, and its figures of play.

#include "Figures.h"

#include <string>

struct Program
{
    const char* name;
    std::string path;
    Samples samples;
};

// From the spawn to the complete first frame, and each phase between.
void MeasureStartUp(Program& program, const std::string& log);

void MeasurePlay(Program& program, double seconds, const std::string& log);
