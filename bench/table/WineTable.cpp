/*
 * Prints the Wine table. For each row of kWineRows it takes the medians of one key for the bare
 * window, the bare window playing the tune and the .exe, and checks the .exe against the row's
 * limit. It then adds the .exe size rows, the runs xdotool could not drive, and notes on how the
 * figures were taken. The wine vector is used by position: 0 bare, 1 bare with the tune, 2 the
 * .exe.
 */
#include "WineTable.h"

#include "TablePrint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Eight fields; the met column comes before the last one, which holds the comparison with
// bare+tune.
constexpr const char* kWineFormat = "%-36s %6s %6s %7s %8s  %-22s %-4s %s";

// The .exe's figure as a ratio to a floor, as the excess over it, or on its
// own. The targets with a floor take the bare window playing the tune: MCI's
// MP3 playback alone costs Wine tens of MiB, which the .exe cannot play
// without.
enum class Compare
{
    Ratio,
    Excess,
    Own,
};

struct WineRow
{
    const char* label;
    const char* key; // in every program's samples
    double scale; // from the sample's unit to the table's
    Compare compare;
    double limit; // of the .exe's figure against the bare window playing the tune, or of its own
    const char* target;
};

// Ratio and Excess rows are judged against bare+tune and Own rows on the .exe's figure alone;
// 1.0/1024 turns KiB into MiB.
const WineRow kWineRows[] = {
    {"start-up to window mapped, ms", "wine_startup_ms", 1, Compare::Ratio, 1.2, "<= 1.2 x bare+tune"},
    {"peak working set, MiB", "wine_peak_kib", 1.0 / 1024, Compare::Excess, 1.5, "<= bare+tune + 1.5 MiB"},
    {"motion tick lateness, median, ms", "wine_late_median_ms", 1, Compare::Own, 1, "<= 1 ms"},
    {"motion tick lateness, 99th pct, ms", "wine_late_p99_ms", 1, Compare::Own, 3, "<= 3 ms"},
};

// Whether the .exe's figure meets the limit.
bool PrintWineRow(const WineRow& row, const std::vector<WineProgram>& wine)
{
    const Compare compare = row.compare;
    const auto median = [&](const Samples& samples) {
        std::optional<double> value = MedianOf(samples, row.key);
        if (value) {
            *value *= row.scale;
        }
        return value;
    };
    // wine must hold at least three programs.
    const std::optional<double> b = median(wine[0].samples);
    const std::optional<double> t = median(wine[1].samples);
    const std::optional<double> g = median(wine[2].samples);
    // None for Own rows or when either median is missing; otherwise the .exe's ratio to the given
    // floor, or its excess over it.
    const auto versus = [&](const std::optional<double>& floor) -> std::optional<double> {
        if (!g || !floor || compare == Compare::Own) {
            return std::nullopt;
        }
        return compare == Compare::Ratio ? *g / *floor : *g - *floor;
    };
    const auto text = [&](const std::optional<double>& value) {
        if (!value) {
            return std::string("-");
        }
        char number[32];
        std::snprintf(number, sizeof number, compare == Compare::Ratio ? "%.2f x" : "%+.2f", *value);
        return std::string(number);
    };
    // Only bare+tune decides the verdict, and the comparison with the bare window is shown for
    // context. An .exe at 60 ms against bare+tune at 55 ms gives 1.09 x, which meets 1.2.
    const std::optional<double> compared = compare == Compare::Own ? g : versus(t);
    // A missing figure makes the row unmet; every row here has a limit.
    const bool met = compared && *compared <= row.limit;
    // One precision for the row, from the largest of the three medians.
    const int decimals
        = Decimals(std::max({std::abs(b.value_or(0)), std::abs(t.value_or(0)), std::abs(g.value_or(0))}));
    PrintLine(kWineFormat,
        {row.label, Cell(b, decimals), Cell(t, decimals), Cell(g, decimals), text(versus(b)), row.target,
            met ? "yes" : "NO", text(versus(t))});
    return met;
}

} // namespace

void PrintWineTable(const Options& options, const std::vector<WineProgram>& wine, bool measured)
{
    std::printf("\nThe Windows build under Wine, against a bare Win32 window of the same size, all started "
                "as \"wine program.exe\", and the bare window playing the tune through MCI as the .exe does, "
                "the floor of the start-up and memory targets. Wine is not Windows: these are Wine's "
                "figures.\n");
    // Without measurements only the reason is printed: the given note, or a default one.
    if (!measured) {
        std::printf("  not measured: %s\n",
            options.wineNote.empty() ? "no .exe or no X server" : options.wineNote.c_str());
        return;
    }
    PrintLine(kWineFormat, {"figure", "bare", "bare+", ".exe", "vs bare", "target", "met", "vs bare+tune"});
    PrintLine(kWineFormat, {"", "", "tune", "", "", "", "", ""});
    bool met = true;
    for (const WineRow& row : kWineRows) {
        // PrintWineRow comes before && so that every row prints even after a miss.
        met = PrintWineRow(row, wine) && met;
    }
    char sizes[64];
    const double exeMib = options.exeBytes / 1048576.0;
    std::snprintf(sizes, sizeof sizes, "%.2f", exeMib);
    // A size of 0, as when --exe-bytes is not given, counts as missed; 2,621,440 bytes is exactly
    // 2.50 MiB and meets the target.
    const bool sizeMet = exeMib > 0 && exeMib <= 2.5;
    met = met && sizeMet;
    PrintLine(
        kWineFormat, {".exe size as built, MiB", "", "", sizes, "", "<= 2.5 MiB", sizeMet ? "yes" : "NO"});
    // The stripped size is shown with no target and does not affect met.
    std::snprintf(sizes, sizeof sizes, "%.2f", options.exeStrippedBytes / 1048576.0);
    PrintLine(kWineFormat, {".exe size without symbols, MiB", "", "", sizes, "", "", ""});
    // Each wine_not_driven sample stands for one run, so their count is the number of runs left
    // out.
    for (const WineProgram& program : wine) {
        if (const auto found = program.samples.find("wine_not_driven"); found != program.samples.end()) {
            std::printf("  %s: xdotool could not drive it in %zu of its runs, whose figures are left out\n",
                program.name, found->second.size());
        }
    }
    std::printf("  the .exe runs without symbols, as the packages ship it. Each window is activated; the "
                ".exe's game is prepared (MULAI) and started with Up held, so that the runner clears every "
                "cactus and the tune plays to the end of the run\n");
    std::printf("  start-up ends at the window mapped, which the X server reports, not at a painted frame; "
                "the peak working set is the Wine process's peak resident memory 8 s after the start\n");
    std::printf("  motion tick lateness: the gaps between the frames each window shows from 3 s to 8 s after "
                "the start, less the 10 ms interval, timed here as the X server reports them (DAMAGE): they "
                "include Wine's timer, the paint, Wine's copy to the X server, the server and this watcher's "
                "own wake-up; frames per run (medians): bare %s, bare + tune %s, .exe %s\n",
        Cell(MedianOf(wine[0].samples, "wine_frames"), 0).c_str(),
        Cell(MedianOf(wine[1].samples, "wine_frames"), 0).c_str(),
        Cell(MedianOf(wine[2].samples, "wine_frames"), 0).c_str());
    std::printf("%s\n", met ? "every Windows target met" : "some Windows targets missed");
}
