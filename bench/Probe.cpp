/*
 * Implements the probes declared in Probe.h: command-line parsing, a one-shot paint watcher, the
 * callgrind play loop with its audio hold, and the figures printed as "key value" lines. CountPlay
 * drives a zero-delay timer that, once warm-up ends, builds a HeldOutput. HeldOutput finds the
 * mixer's open output, hooks CountBlock into each mixed block and keeps the device locked. At the
 * end MixAndDump unlocks it and sleeps on a semaphore until CountBlock has counted the expected
 * blocks and dumped the counters. The remaining functions read process usage or format order
 * statistics from Stats.
 */
#include "Probe.h"

#include "Stats.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <valgrind/callgrind.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <semaphore>
#include <string>
#include <sys/resource.h>
#include <utility>

BenchMode ParseBenchMode(int argc, char** argv)
{
    BenchMode mode;
    if (argc == 2 && std::strcmp(argv[1], "--first-frame") == 0) {
        mode.firstFrame = true;
        return mode;
    }
    if (argc == 3 && std::strcmp(argv[1], "--play") == 0) {
        mode.playSeconds = std::atof(argv[2]);
        if (mode.playSeconds > 0) {
            return mode;
        }
    }
    if (argc == 3 && std::strcmp(argv[1], "--ticks") == 0) {
        mode.ticks = std::atoi(argv[2]);
        if (mode.ticks > 0) {
            return mode;
        }
    }
    // Reached with no arguments, an unknown flag, a wrong count, or a number that is not positive;
    // atof and atoi return 0 for text that is not a number, so "--ticks abc" ends here too.
    std::fprintf(stderr, "usage: %s --first-frame | --play <seconds> | --ticks <count>\n", argv[0]);
    std::exit(2);
}

namespace {

// Watches every event the application dispatches until the first paint of a top-level window, then
// schedules the first-frame report.
class FirstFrameFilter final : public QObject
{
public:
    FirstFrameFilter(QObject* parent, std::function<void()> then)
        : QObject(parent)
        , then(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // done makes the filter one-shot: once set, every later event passes straight through at
        // the cost of this one test.
        if (done || event->type() != QEvent::Paint) {
            return false;
        }
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Paints of child widgets belong to their window's paint, so only a top-level window's
        // paint starts the frame.
        if (widget == nullptr || !widget->isWindow()) {
            return false;
        }
        done = true;
        PrintFigure("paint_start_ns", static_cast<double>(MonotonicNs()));
        // then is moved into the queued lambda and the member is left empty, which is harmless
        // because done already blocks any second use.
        QTimer::singleShot(0, [then = std::move(then)] {
            CALLGRIND_DUMP_STATS_AT("first frame");
            PrintFigure("first_frame_ns", static_cast<double>(MonotonicNs()));
            then();
        });
        // Returning false lets the paint go on to its widget; the filter only observes.
        return false;
    }

private:
    std::function<void()> then;
    bool done = false;
};

} // namespace

void WatchFirstFrame(std::function<void()> then)
{
    // Owned by the application, which outlives every window.
    QCoreApplication* application = QCoreApplication::instance();
    // A filter on the application object sees events for all objects before they are delivered,
    // and parenting it to the application frees it with the application.
    application->installEventFilter(new FirstFrameFilter(application, std::move(then)));
}

namespace {

constexpr int kWarmUpTicks = 100;
constexpr int kTickMs = 10;
constexpr int kBlockFrames = 2048; // as the game and the floor open the output
constexpr int kOutputRate = 44100;

// SDL's and the mixer's own, declared here so that the probe needs neither's
// headers: the library is only looked for, never loaded.
using DeviceStatusFunction = int (*)(std::uint32_t device);
using DeviceLockFunction = void (*)(std::uint32_t device);
using PostMixFunction = void (*)(void (*)(void*, std::uint8_t*, int), void*);

// Armed by MixAndDump and counted down on the audio thread by CountBlock; zero means unarmed.
std::atomic<int> blocksLeft {0};
std::binary_semaphore blocksMixed {0};

void CountBlock(void*, std::uint8_t*, int)
{
    // Only the call that takes the count from 1 to 0 dumps and releases, and the load test keeps
    // an unarmed count at 0 instead of going negative.
    if (blocksLeft.load() > 0 && blocksLeft.fetch_sub(1) == 1) {
        CALLGRIND_DUMP_STATS_AT("play");
        blocksMixed.release();
    }
}

// The output the mixer opened, if the program has loaded the mixer.
class HeldOutput
{
public:
    HeldOutput()
    {
        // RTLD_NOLOAD returns a handle only when the library is already in the process, so a
        // program without the mixer gets nullptr and no device.
        void* const mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (mixer == nullptr) {
            return;
        }
        // A lookup through a library's handle also searches the libraries loaded with it, so SDL's
        // own functions resolve through the mixer's handle.
        const auto status = reinterpret_cast<DeviceStatusFunction>(dlsym(mixer, "SDL_GetAudioDeviceStatus"));
        lock = reinterpret_cast<DeviceLockFunction>(dlsym(mixer, "SDL_LockAudioDevice"));
        unlock = reinterpret_cast<DeviceLockFunction>(dlsym(mixer, "SDL_UnlockAudioDevice"));
        const auto postMix = reinterpret_cast<PostMixFunction>(dlsym(mixer, "Mix_SetPostMix"));
        if (status == nullptr || lock == nullptr || unlock == nullptr || postMix == nullptr) {
            return;
        }
        // Stopped is also the answer for an identifier never given out.
        for (std::uint32_t id = 1; id <= 8 && device == 0; ++id) {
            // The loop stops at the first of ids 1 to 8 whose status is not stopped; if none
            // qualifies, device stays 0 and neither the hook nor the lock is set.
            device = status(id) != 0 ? id : 0;
        }
        if (device != 0) {
            postMix(CountBlock, nullptr);
            // The audio thread waits for this lock before each block it mixes.
            lock(device);
        }
    }

    // Lets the output mix `blocks` blocks, then dumps the counters.
    void MixAndDump(int blocks)
    {
        // With nothing held, the counters are dumped at once and no audio_blocks line is printed.
        if (device == 0) {
            CALLGRIND_DUMP_STATS_AT("play");
            return;
        }
        blocksLeft.store(blocks);
        unlock(device);
        // The main thread sleeps here, so the counted stretch holds only the audio thread's
        // mixing, until CountBlock's release.
        blocksMixed.acquire();
        PrintFigure("audio_blocks", blocks);
    }

private:
    DeviceLockFunction lock = nullptr;
    DeviceLockFunction unlock = nullptr;
    std::uint32_t device = 0;
};

} // namespace

void CountPlay(int ticks, std::function<void()> tick, std::function<void()> then)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    // One shared slot that every copy of the lambda sees; it stays empty until warm-up ends.
    auto held = std::make_shared<std::unique_ptr<HeldOutput>>();
    QObject::connect(timer, &QTimer::timeout, [=, done = 0]() mutable {
        // The lookup and lock happen before the counters are zeroed, so they are not counted, and
        // the tick still runs in this same call.
        if (done == kWarmUpTicks) {
            *held = std::make_unique<HeldOutput>();
            CALLGRIND_ZERO_STATS;
        }
        // Because ticks is positive, the HeldOutput from the warm-up branch always exists before
        // this branch dereferences it.
        if (done == kWarmUpTicks + ticks) {
            timer->stop();
            // For 500 ticks: 500 × 10 × 44100 / 2048000 = 107.67, rounded to 108 blocks.
            const int blocks = static_cast<int>(
                std::lround(double(ticks) * kTickMs * kOutputRate / (1000.0 * kBlockFrames)));
            (*held)->MixAndDump(blocks);
            PrintFigure("play_ticks", ticks);
            timer->deleteLater();
            then();
            return;
        }
        tick();
        done += 1;
    });
    // An interval of 0 fires once per pass of the event loop, so each tick is dispatched like any
    // other event.
    timer->start(0);
}

ProcessTimes ReadProcessTimes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    // On Linux ru_maxrss is in KiB; a time of 1 s and 500000 µs becomes 1500 ms.
    return {ms(usage.ru_utime) + ms(usage.ru_stime), static_cast<double>(usage.ru_maxrss)};
}

void PrintFigure(const char* key, double value)
{
    std::printf("%s %.6f\n", key, value);
    std::fflush(stdout);
}

void PrintPlayFigures(const ProcessTimes& start, std::int64_t startNs)
{
    const ProcessTimes end = ReadProcessTimes();
    const double elapsedMs = static_cast<double>(MonotonicNs() - startNs) / 1e6;
    // For example, 1200 ms of CPU over 20000 ms of wall time prints 600.
    PrintFigure("cpu_ms_per_10s", (end.cpuMs - start.cpuMs) * 10'000.0 / elapsedMs);
    PrintFigure("peak_rss_kib", end.peakRssKib);
}

void PrintPacing(const char* timer, const TickPacing& pacing)
{
    const std::string name(timer);
    PrintFigure((name + "_late_median_ms").c_str(), Median(pacing.LatenessMs()));
    PrintFigure((name + "_late_p99_ms").c_str(), Percentile(pacing.LatenessMs(), 99));
    // Counts only the gaps TickPacing kept, so first ticks, run boundaries and restarts are not
    // included.
    PrintFigure((name + "_gaps").c_str(), static_cast<double>(pacing.LatenessMs().size()));
}

void PrintStartUpPhases(std::int64_t mainNs, std::int64_t toolkitNs, std::int64_t windowNs)
{
    PrintFigure("main_ns", static_cast<double>(mainNs));
    PrintFigure("toolkit_ns", static_cast<double>(toolkitNs));
    PrintFigure("window_ns", static_cast<double>(windowNs));
}
