#pragma once
// What the game run and the bare window measure in themselves, the same way
// in both: the end of the first paint, the process's CPU time and peak
// memory, and the figures they print for the table maker (BenchTable.cpp).

#include "Clock.h"

#include <cstdint>
#include <functional>

class TickPacing;

// What a measured program is asked to do.
struct BenchMode
{
    bool firstPaint = false; // print the first paint's time, then quit
    double playSeconds = 10.0; // else: play this long, then print the figures
};

// --first-paint or --play <seconds>; anything else is an error (exits 2).
BenchMode ParseBenchMode(int argc, char** argv);

// Once the first top-level window has finished its first paint, prints
// "first_paint_ns <MonotonicNs>" and runs then from the event loop.
// Call after the application object exists and before any window shows.
void WatchFirstPaint(std::function<void()> then);

struct ProcessTimes
{
    double cpuMs = 0.0; // user + system, all threads
    double peakRssKib = 0.0;
};
ProcessTimes ReadProcessTimes();

// One "key value" line on standard output, flushed.
void PrintFigure(const char* key, double value);

// The figures of a stretch of play from start to now, scaled to 10 s where
// they are rates.
void PrintPlayFigures(const ProcessTimes& start, std::int64_t startNs);

// The lateness of one timer's ticks: "<timer>_late_median_ms",
// "<timer>_late_p99_ms" and "<timer>_gaps", the number of gaps measured.
void PrintPacing(const char* timer, const TickPacing& pacing);

// Where start-up went, for the line under the table: "main_ns" (the loader
// is done), "toolkit_ns" (the application object exists) and "window_ns"
// (the window is built, not yet shown).
void PrintStartUpPhases(std::int64_t mainNs, std::int64_t toolkitNs, std::int64_t windowNs);
