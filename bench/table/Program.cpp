/*
 * Runs a program built here once, in start-up or in play mode, and appends what it prints to the
 * program's samples as one value per run under each key.
 */
#include "Program.h"

#include "Child.h"

void MeasureStartUp(Program& program, const std::string& log)
{
    Child child({program.path, "--first-frame"}, log);
    const Figures figures = ParseFigures(child.Finish());
    const double spawnNs = static_cast<double>(child.SpawnNs());
    const double frameNs = Require(figures, "first_frame_ns", program.path);
    program.samples["startup_ms"].push_back((frameNs - spawnNs) / 1e6);
    // The phases, each from the end of the one before.
    double phaseStart = spawnNs;
    // Each phase is its moment minus the one before, starting at the spawn: main at spawn+40 ms
    // and toolkit at spawn+90 ms give 40 and 50. A missing moment throws.
    for (const char* phase : {"main", "toolkit", "window", "paint_start", "first_frame"}) {
        const double at = Require(figures, std::string(phase) + "_ns", program.path);
        program.samples[std::string("startup_") + phase + "_ms"].push_back((at - phaseStart) / 1e6);
        phaseStart = at;
    }
}

void MeasurePlay(Program& program, double seconds, const std::string& log)
{
    Child child({program.path, "--play", std::to_string(seconds)}, log);
    for (const auto& [key, value] : ParseFigures(child.Finish())) {
        program.samples[key].push_back(value);
    }
}
