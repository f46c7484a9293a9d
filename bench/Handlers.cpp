// The work of one call of each busy handler of the main window, on the real
// window (offscreen or in the bench's X server) with a scripted audio output.
// What a handler leaves to paint is painted between calls, off the clock.
// Besides Google Benchmark's own report (on standard error), prints
// "handler <name> <microseconds>" for each median on standard output.
#include "Application.h"
#include "Controls.h"
#include "MessageBox.h"
#include "MessageBoxResponder.h"
#include "ScriptedAudioDevice.h"
#include "Tff0.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Far right of the field: the score tick finds no collision.
constexpr int kCactusAway = 250;

void PaintPending()
{
    QCoreApplication::processEvents();
}

// A game prepared at speed 5 without a target, as the game run plays it; the
// timers stay off so that only the benchmark calls the handlers.
void PrepareGame()
{
    Tff0& form = *ff0;
    form.tb0->SetPosition(5);
    form.se0->SetValue(0);
    form.bb0->Click();
    PaintPending();
}

void BM_t0Timer(benchmark::State& state)
{
    for (auto _ : state) {
        ff0->t0Timer();
        state.PauseTiming();
        PaintPending();
        state.ResumeTiming();
    }
}

void BM_t1Timer(benchmark::State& state)
{
    Tff0& form = *ff0;
    form.ci2->SetLeft(kCactusAway);
    form.ci3->SetLeft(kCactusAway);
    form.state.jumpHeld = false; // so every call loads a leg picture
    // A terminated application's pump returns at once, which takes the score
    // tick's own final pump off the clock.
    Application->Terminate();
    for (auto _ : state) {
        form.t1Timer();
        state.PauseTiming();
        PaintPending();
        state.ResumeTiming();
    }
}

void BM_FormKeyUp(benchmark::State& state)
{
    for (auto _ : state) {
        TKey key = VK_UP;
        ff0->FormKeyUp(key, 0);
        state.PauseTiming();
        PaintPending();
        state.ResumeTiming();
    }
}

// A fixed count: the off-clock painting between calls costs far more than
// the calls, and would stretch a time-based count to minutes.
constexpr int kCalls = 2000;
BENCHMARK(BM_t0Timer)->Unit(benchmark::kMicrosecond)->Iterations(kCalls);
BENCHMARK(BM_FormKeyUp)->Unit(benchmark::kMicrosecond)->Iterations(kCalls);
// Last: it leaves the application terminated.
BENCHMARK(BM_t1Timer)->Unit(benchmark::kMicrosecond)->Iterations(kCalls);

// The console report, plus one line per median for the table maker.
class TableReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const double seconds
                = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            medians.emplace_back(run.run_name.function_name.substr(3), seconds * 1e6);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, microseconds] : medians) {
            std::printf("handler %s %.6f\n", name.c_str(), microseconds);
        }
        std::fflush(stdout);
    }

private:
    // With repetitions only the medians are kept; without, the one run is.
    std::vector<std::pair<std::string, double>> medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The tune file of FormCreate goes to a directory of our own.
    std::string pattern = (std::filesystem::temp_directory_path() / "gondravi-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path tempDir = pattern;
    setenv("TMPDIR", tempDir.c_str(), 1);

    {
        TApplication application(argc, argv);
        const TScriptedAudio audio;
        SetMessageBoxResponder([](const TMessageBoxCall&) { return int(IDYES); });
        Application->SetTitle("Gondravi");
        auto form = std::make_unique<Tff0>();
        ff0 = form.get();
        Application->CreateForm(std::move(form));
        Application->ShowMainForm();
        PaintPending();
        PrepareGame();

        TableReporter reporter;
        reporter.SetOutputStream(&std::cerr);
        reporter.SetErrorStream(&std::cerr);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();

        Application->DestroyForms();
        ff0 = nullptr;
        SetMessageBoxResponder({});
    }
    std::filesystem::remove_all(tempDir);
    return 0;
}
