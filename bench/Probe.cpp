#include "Probe.h"

#include "Stats.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    std::fprintf(stderr, "usage: %s --first-frame | --play <seconds>\n", argv[0]);
    std::exit(2);
}

namespace {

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
        if (done || event->type() != QEvent::Paint) {
            return false;
        }
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow()) {
            return false;
        }
        done = true;
        PrintFigure("paint_start_ns", static_cast<double>(MonotonicNs()));
        QTimer::singleShot(0, [then = std::move(then)] {
            PrintFigure("first_frame_ns", static_cast<double>(MonotonicNs()));
            then();
        });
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
    application->installEventFilter(new FirstFrameFilter(application, std::move(then)));
}

ProcessTimes ReadProcessTimes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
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
    PrintFigure("cpu_ms_per_10s", (end.cpuMs - start.cpuMs) * 10'000.0 / elapsedMs);
    PrintFigure("peak_rss_kib", end.peakRssKib);
}

void PrintPacing(const char* timer, const TickPacing& pacing)
{
    const std::string name(timer);
    PrintFigure((name + "_late_median_ms").c_str(), Median(pacing.LatenessMs()));
    PrintFigure((name + "_late_p99_ms").c_str(), Percentile(pacing.LatenessMs(), 99));
    PrintFigure((name + "_gaps").c_str(), static_cast<double>(pacing.LatenessMs().size()));
}

void PrintStartUpPhases(std::int64_t mainNs, std::int64_t toolkitNs, std::int64_t windowNs)
{
    PrintFigure("main_ns", static_cast<double>(mainNs));
    PrintFigure("toolkit_ns", static_cast<double>(toolkitNs));
    PrintFigure("window_ns", static_cast<double>(windowNs));
}
