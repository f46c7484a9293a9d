/*
 * Prints the game's main table: for each row of kRows it takes the median of one sample key in
 * every program, scales it, sets the game against the floor the row names and checks the row's
 * limit. It then notes how instructions were counted, adds the before-and-now lines when a fifth
 * program is given, breaks down start-up, and reports counts from the game's runs. Programs are
 * used by position: 0 the bare window, 1 the text floor, 2 the text and audio floor, 3 the game, 4
 * the game before.
 */
#include "GameTable.h"

#include "Instructions.h"
#include "TablePrint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Eight string fields, one per column; the two header lines and each row go through PrintLine,
// which pads missing cells with empty strings.
constexpr const char* kRowFormat = "%-36s %6s %6s %7s %7s %8s  %-25s %s";

// How the game stands against its floor.
enum class Against
{
    Nothing, // an absolute target
    TextRatio, // game / text floor
    AudioRatio, // game / text and audio floor
    AudioExcess, // game - text and audio floor
};

struct Row
{
    const char* label;
    const char* key; // in every program's samples
    double scale; // from the sample's unit to the table's
    Against against;
    const char* target;
    double limit; // of the ratio, the excess or the game's own figure; none when 0
};

// 1e-6 turns instruction counts into millions and 1.0/1024 turns KiB into MiB; a limit of 0 leaves
// the met column blank and keeps the row out of the final verdict.
const Row kRows[] = {
    {"start-up, M instructions", "startup_ir", 1e-6, Against::TextRatio, "<= 1.05 x text floor", 1.05},
    {"10 s of play, M instructions", "play_ir", 1e-6, Against::AudioRatio, "<= 1.10 x text+audio floor",
        1.10},
    {"start-up to complete first frame, ms", "startup_ms", 1, Against::TextRatio, "", 0},
    {"peak resident memory, MiB", "peak_rss_kib", 1.0 / 1024, Against::AudioExcess,
        "<= text+audio floor + 1.0", 1.0},
    {"CPU per 10 s of play, ms", "cpu_ms_per_10s", 1, Against::AudioRatio, "", 0},
    {"motion tick lateness, median, ms", "t0_late_median_ms", 1, Against::Nothing, "<= 1 ms", 1},
    {"motion tick lateness, 99th pct, ms", "t0_late_p99_ms", 1, Against::Nothing, "<= 3 ms", 3},
    {"score tick lateness, median, ms", "t1_late_median_ms", 1, Against::Nothing, "", 0},
    {"score tick lateness, 99th pct, ms", "t1_late_p99_ms", 1, Against::Nothing, "", 0},
    {"t0Timer per call, us", "handler_t0Timer", 1, Against::Nothing, "<= 20 us", 20},
    {"t1Timer per call (no pump), us", "handler_t1Timer", 1, Against::Nothing, "<= 20 us", 20},
    {"FormKeyUp per call, us", "handler_FormKeyUp", 1, Against::Nothing, "<= 20 us", 20},
};

// None when the key has no samples; otherwise the median in the table's unit.
std::optional<double> ScaledMedian(const Samples& samples, const char* key, double scale)
{
    std::optional<double> value = MedianOf(samples, key);
    if (value) {
        *value *= scale;
    }
    return value;
}

// The row's figure for each program, and the game against its floor; whether
// the target, if it has one, is met.
bool PrintRow(const Row& row, const std::vector<Program>& programs)
{
    std::vector<std::optional<double>> cells;
    for (const Program& program : programs) {
        cells.push_back(ScaledMedian(program.samples, row.key, row.scale));
    }
    // Absent cells count as 0, and the largest magnitude sets one precision for the whole row.
    double largest = 0;
    for (const auto& cell : cells) {
        largest = std::max(largest, std::abs(cell.value_or(0)));
    }
    // Scales below 1e-3, which means the instruction rows and also the memory row's 1/1024, always
    // show one decimal; other rows follow the largest cell, so 42.3 gives one decimal.
    const int decimals = row.scale < 1e-3 ? 1 : Decimals(largest); // millions of instructions
    // Index 3 is the game, so at least four programs are needed; the floor is the text floor for
    // TextRatio rows and the text and audio floor for the others.
    const std::optional<double> g = cells[3];
    const std::optional<double> floor = row.against == Against::TextRatio ? cells[1] : cells[2];
    std::optional<double> compared; // what the limit applies to
    std::string versus = "-";
    char number[32];
    // Absolute rows hold the game's own figure to the limit and leave the versus column as "-".
    if (g && row.against == Against::Nothing) {
        compared = g;
    } else if (g && floor && row.against == Against::AudioExcess) {
        compared = *g - *floor;
        std::snprintf(number, sizeof number, "%+.2f", *compared);
        versus = number;
    } else if (g && floor && *floor > 0) {
        compared = *g / *floor;
        std::snprintf(number, sizeof number, "%.2f x", *compared);
        versus = number;
    }
    std::string verdict;
    bool met = true;
    // Rows without a limit count as met and print no verdict.
    if (row.limit > 0) {
        met = compared && *compared <= row.limit;
        verdict = met ? "yes" : "NO";
    }
    PrintLine(kRowFormat,
        {row.label, Cell(cells[0], decimals), Cell(cells[1], decimals), Cell(cells[2], decimals),
            Cell(cells[3], decimals), versus, row.target, verdict});
    return met;
}

// The same rows for the game as it was, against the same floors.
void PrintBeforeNow(
    const Options& options, const std::vector<Program>& programs, const std::string& beforeNotCounted)
{
    // Index 4 is the game before; PrintGameTable calls this only when more than four programs are
    // given.
    const Samples& was = programs[4].samples;
    const Samples& game = programs[3].samples;
    const auto line
        = [&](const char* label, const char* key, double scale, const Samples& floor, bool ratio) {
              const std::optional<double> before = ScaledMedian(was, key, scale);
              const std::optional<double> now = ScaledMedian(game, key, scale);
              const std::optional<double> base = ScaledMedian(floor, key, scale);
              char text[160] = "-";
              if (before && now && base && *base > 0) {
                  if (ratio) {
                      std::snprintf(text, sizeof text, "%.1f -> %.1f (%.2f x -> %.2f x its floor)", *before,
                          *now, *before / *base, *now / *base);
                  } else {
                      std::snprintf(text, sizeof text, "%.1f -> %.1f (floor %+.2f -> %+.2f)", *before, *now,
                          *before - *base, *now - *base);
                  }
              }
              std::printf("  %-36s %s\n", label, text);
          };
    std::printf("\nthe game before -> now (%s), in the same run:\n", options.before.c_str());
    if (!beforeNotCounted.empty()) {
        std::printf("  its instructions not counted (%s): build it with this tree's bench/ folder\n",
            beforeNotCounted.c_str());
    }
    // The floors match kRows: the text floor for start-up, and the text and audio floor for play,
    // memory and CPU.
    line("start-up, M instructions", "startup_ir", 1e-6, programs[1].samples, true);
    line("10 s of play, M instructions", "play_ir", 1e-6, programs[2].samples, true);
    line("start-up to complete first frame, ms", "startup_ms", 1, programs[1].samples, true);
    line("peak resident memory, MiB", "peak_rss_kib", 1.0 / 1024, programs[2].samples, false);
    line("CPU per 10 s of play, ms", "cpu_ms_per_10s", 1, programs[2].samples, true);
}

// Each program's start-up spread, then the medians of its phases, each measured from the end of
// the one before, as MeasureStartUp records them; a missing key prints "-".
void PrintStartUps(const std::vector<Program>& programs)
{
    std::printf("\nstart-up to the complete first frame, ms:\n");
    for (const Program& program : programs) {
        const auto found = program.samples.find("startup_ms");
        std::printf("  %-17s %s\n", program.name,
            found == program.samples.end() ? "-" : Spread(found->second).c_str());
    }
    std::printf("where it went (medians, ms): to main, application object, window built, shown until "
                "its paint starts, painting to the complete frame\n");
    for (const Program& program : programs) {
        std::printf("  %-17s %s, %s, %s, %s, %s\n", program.name,
            Cell(MedianOf(program.samples, "startup_main_ms"), 1).c_str(),
            Cell(MedianOf(program.samples, "startup_toolkit_ms"), 1).c_str(),
            Cell(MedianOf(program.samples, "startup_window_ms"), 1).c_str(),
            Cell(MedianOf(program.samples, "startup_paint_start_ms"), 1).c_str(),
            Cell(MedianOf(program.samples, "startup_first_frame_ms"), 1).c_str());
    }
}

} // namespace

void PrintGameTable(
    const Options& options, const std::vector<Program>& programs, const std::string& beforeNotCounted)
{
    PrintLine(kRowFormat, {"figure", "bare", "text", "text+", "game", "game vs", "target", "met"});
    PrintLine(kRowFormat, {"", "window", "floor", "audio", "", "floor", "", ""});
    bool allMet = true;
    for (const Row& row : kRows) {
        // PrintRow comes before && so that every row is printed even after one misses.
        allMet = PrintRow(row, programs) && allMet;
    }
    // An empty valgrind option means no instruction counts were taken.
    if (options.valgrind.empty()) {
        std::printf("instructions not counted: no valgrind here\n");
    } else {
        std::printf("instructions: callgrind's, all threads; start-up to the complete first frame, "
                    "median of %d; 10 s of play: %d motion ticks of 10 ms after 100 to warm up, each "
                    "dispatched by the loop with its paint (the game's timers on a clock the ticks "
                    "advance), the tune's %s blocks of 2048 frames (9.99 s) mixed beside them\n",
            options.countRuns, kCountedTicks, Cell(MedianOf(programs[2].samples, "audio_blocks"), 0).c_str());
    }
    if (programs.size() > 4) {
        PrintBeforeNow(options, programs, beforeNotCounted);
    }
    PrintStartUps(programs);

    const Samples& game = programs[3].samples;
    std::printf("game runs (medians): %s jumps, %s games ended early, %s error boxes; gaps measured: "
                "motion %s, score %s\n",
        Cell(MedianOf(game, "jumps"), 0).c_str(), Cell(MedianOf(game, "games_ended"), 0).c_str(),
        Cell(MedianOf(game, "error_boxes"), 0).c_str(), Cell(MedianOf(game, "t0_gaps"), 0).c_str(),
        Cell(MedianOf(game, "t1_gaps"), 0).c_str());
    std::printf("%s\n", allMet ? "every target met" : "some targets missed");
}
