#pragma once
// The game against its floors: the table of figures and targets, the game
// before and now when there is a before, and where its start-up went.

#include "Options.h"
#include "Program.h"

#include <string>
#include <vector>

// programs: the bare window, the text floor, the text and audio floor, the
// game, and the game before when there is one. beforeNotCounted: why the game
// before has no instruction counts, if it has none.
void PrintGameTable(
    const Options& options, const std::vector<Program>& programs, const std::string& beforeNotCounted);
