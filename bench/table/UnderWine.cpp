#include "UnderWine.h"

#include "Child.h"
#include "Stats.h"
#include "XWatch.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// The peak resident memory of a running process so far, KiB; what Windows
// calls the peak working set, here of the Wine process that runs the .exe.
std::optional<double> PeakResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr);
        }
    }
    return std::nullopt;
}

// Lets go of the key held down to play, however the measurement ends: a key
// left down in the X server would reach the next program.
class HeldKey
{
public:
    HeldKey(const char* key, const std::string& log)
        : key(key)
        , log(log)
    {
    }
    ~HeldKey()
    {
        try {
            Child({"xdotool", "keyup", key}, log).Finish();
        } catch (const std::exception&) {
        }
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    const char* key;
    std::string log;
};

} // namespace

void MeasureUnderWine(MapWatch& watch, const std::string& wine, const WineProgram& program,
    const std::string& log, Samples& into)
{
    constexpr int kRunMs = 8000;
    constexpr int kFramesFromMs = 3000;
    constexpr int kMotionIntervalMs = 10;
    watch.Drain();
    Child child({wine, program.exe}, log);
    const std::optional<std::int64_t> mapped = watch.NextMap(kMapTimeoutMs * 3);
    if (!mapped) {
        throw std::runtime_error(program.exe + " showed no window under Wine");
    }
    into["wine_startup_ms"].push_back(static_cast<double>(*mapped - child.SpawnNs()) / 1e6);

    std::optional<HeldKey> up;
    std::vector<std::string> drive = {"xdotool", "search", "--sync", "--onlyvisible", "--name", program.title,
        "windowactivate", "--sync", "%1"};
    if (program.playsAGame) {
        // The start button's middle, then the key that starts the run.
        up.emplace("Up", log);
        drive.insert(drive.end(),
            {"mousemove", "--window", "%1", "168", "152", "click", "1", "sleep", "1", "keydown", "Up"});
    }
    drive.push_back("getactivewindow");
    // A window replaced under xdotool's feet makes it fail; once more then.
    std::optional<xcb_window_t> window;
    for (int attempt = 0; attempt < 2 && !window; ++attempt) {
        try {
            const std::vector<std::string> printed = Words(Child(drive, log).Finish());
            if (!printed.empty()) {
                window = static_cast<xcb_window_t>(std::stoul(printed.back()));
            }
        } catch (const std::exception&) {
        }
    }
    if (!window) {
        into["wine_not_driven"].push_back(1);
        return;
    }

    TickPacing pacing;
    FrameWatch(*window).Collect(child.SpawnNs() + std::int64_t {kFramesFromMs} * 1'000'000,
        child.SpawnNs() + std::int64_t {kRunMs} * 1'000'000, kMotionIntervalMs, pacing);
    const std::optional<double> peak = PeakResidentKib(child.Pid());
    if (!child.Running() || !peak) {
        throw std::runtime_error(program.exe + " ended under Wine before its figures were taken");
    }
    into["wine_peak_kib"].push_back(*peak);
    if (!pacing.LatenessMs().empty()) {
        into["wine_late_median_ms"].push_back(Median(pacing.LatenessMs()));
        into["wine_late_p99_ms"].push_back(Percentile(pacing.LatenessMs(), 99));
        into["wine_frames"].push_back(static_cast<double>(pacing.LatenessMs().size()));
    }
    child.Stop();
}
