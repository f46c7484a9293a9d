#pragma once
// What the game run and the baselines measure in themselves, the same way in
// all: the complete first frame, the process's CPU time and peak memory, and
// the figures they print for the table maker (table/BenchTable.cpp).

#include "Clock.h"

#include <cstdint>
#include <functional>

class TickPacing;

// What a measured program is asked to do.
struct BenchMode
{
    bool firstFrame = false; // print the first frame's times, then quit
    double playSeconds = 10.0; // else: play this long, then print the figures
    int ticks = 0; // else: drive this many motion ticks for callgrind (CountPlay)
};

// --first-frame, --play <seconds> or --ticks <count>; anything else is an
// error (exits 2).
BenchMode ParseBenchMode(int argc, char** argv);

// When the first top-level window starts its first paint, prints
// "paint_start_ns <MonotonicNs>"; once that frame is complete, prints
// "first_frame_ns <MonotonicNs>" and runs then. Complete means the window's
// own paint, its children's and the flush to the display: they all run in the
// one event that paints the window, and a zero-delay timer queued from its
// start fires only after that event has returned. Under callgrind its counters
// are dumped there too ("first frame"). Call after the application object
// exists and before any window shows.
void WatchFirstFrame(std::function<void()> then);

// Play counted in instructions under callgrind, where time runs some fifty
// times slower and differently for each program, so it is counted in ticks:
// some ticks to warm up, then callgrind's counters zeroed, then `ticks` calls
// of `tick`, each from a zero-delay timer so that the loop dispatches it and
// its paint as it would a real tick; meanwhile the sound library's output, if
// the program has opened one, is held at a block boundary, and afterwards it
// mixes the blocks of the same stretch of the tune (215 of 2048 frames, 9.99 s
// at 10 ms a tick for 1000 ticks) with the main thread asleep. The counters
// are then dumped ("play") and `then` runs.
void CountPlay(int ticks, std::function<void()> tick, std::function<void()> then);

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

// Where start-up went, for the lines under the table: "main_ns" (the loader
// is done), "toolkit_ns" (the application object exists) and "window_ns"
// (the window is built, not yet shown); WatchFirstFrame adds the rest.
void PrintStartUpPhases(std::int64_t mainNs, std::int64_t toolkitNs, std::int64_t windowNs);
