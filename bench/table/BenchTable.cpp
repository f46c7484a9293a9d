// Runs the baselines and the game run many times, interleaved in a shuffled
// order so that a change of machine load hits all alike, then the handler
// benchmark and the peers, and prints the tables: medians, the game against
// its floor, and whether each target is met. Start-up is timed from here: the
// clock is read just before the child is spawned and the child reports its
// complete first frame on the same clock.
#include "Child.h"
#include "GameTable.h"
#include "Instructions.h"
#include "Options.h"
#include "Peers.h"
#include "Program.h"
#include "UnderWine.h"
#include "WineTable.h"
#include "XWatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    std::string five;
    file >> one >> five;
    return one + " (5 min " + five + ")";
}

// Each round takes every program once in a new order, start-ups first, then
// the runs of play.
void StartUpsAndPlays(const Options& options, std::vector<Program>& programs, std::mt19937& shuffle)
{
    std::vector<Program*> order;
    for (Program& program : programs) {
        order.push_back(&program);
    }
    std::fprintf(stderr, "start-up: %d rounds of the %zu programs in shuffled order\n", options.startUps,
        programs.size());
    for (int round = 0; round < options.startUps; ++round) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (Program* program : order) {
            MeasureStartUp(*program, options.log);
        }
    }
    for (int run = 1; run <= options.runs; ++run) {
        std::fprintf(stderr, "play run %d of %d: %.0f s of each program in shuffled order\n", run,
            options.runs, options.seconds);
        std::shuffle(order.begin(), order.end(), shuffle);
        for (Program* program : order) {
            MeasurePlay(*program, options.seconds, options.log);
        }
    }
}

// Returns why the game before has no counts, or nothing when it has them.
std::string CountAllInstructions(const Options& options, std::vector<Program>& programs)
{
    std::string beforeNotCounted;
    for (Program& program : programs) {
        std::fprintf(stderr, "callgrind: %d start-ups and %d ticks of play of the %s\n", options.countRuns,
            kCountedTicks, program.name);
        Samples counted;
        try {
            for (int run = 0; run < options.countRuns; ++run) {
                counted["startup_ir"].push_back(CountInstructions(options.valgrind,
                    {program.path, "--first-frame"}, "first frame", options.log)["instructions"]);
            }
            Figures play = CountInstructions(options.valgrind,
                {program.path, "--ticks", std::to_string(kCountedTicks)}, "play", options.log);
            counted["play_ir"].push_back(play["instructions"]);
            counted["audio_blocks"].push_back(play["audio_blocks"]);
        } catch (const std::exception& error) {
            // A build before this harness knows neither the dump nor --ticks.
            if (&program != &programs.back() || options.before.empty()) {
                throw;
            }
            beforeNotCounted = error.what();
            continue;
        }
        program.samples.merge(counted);
    }
    return beforeNotCounted;
}

void MeasureHandlers(const Options& options, Program& game)
{
    std::fprintf(stderr, "handlers: %d repetitions\n", options.runs);
    Child handlers({options.handlers, "--benchmark_repetitions=" + std::to_string(options.runs),
                       "--benchmark_report_aggregates_only=true", "--benchmark_color=false"},
        options.log);
    for (const auto& [name, microseconds] : ParseFigures(handlers.Finish())) {
        game.samples["handler_" + name].push_back(microseconds);
    }
}

// The peers beside the game and the bare window, all measured from outside
// to the window mapped.
std::vector<Mapped> MeasurePeers(const Options& options, std::mt19937& shuffle)
{
    std::vector<Mapped> mapped;
    mapped.push_back({"game", {options.game, "--first-frame"}, true, {}, 0});
    mapped.push_back({"bare window", {options.bare, "--first-frame"}, true, {}, 0});
    for (const Peer& peer : options.peers) {
        mapped.push_back({peer.name, peer.command, false, {}, 0});
    }
    MapWatch watch;
    std::fprintf(stderr, "window mapped: %d rounds of %zu programs\n", options.peerRuns, mapped.size());
    std::vector<Mapped*> order;
    for (Mapped& entry : mapped) {
        order.push_back(&entry);
    }
    for (int round = 0; round < options.peerRuns; ++round) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (Mapped* entry : order) {
            if (const auto ms = MeasureMapped(watch, entry->command, entry->endsByItself, options.log)) {
                entry->ms.push_back(*ms);
            } else {
                entry->missed += 1;
            }
        }
    }
    return mapped;
}

void MeasureAllUnderWine(const Options& options, std::vector<WineProgram>& wine, std::mt19937& shuffle)
{
    MapWatch watch;
    std::fprintf(stderr,
        "under Wine: %d rounds of the .exe, the bare Win32 window and the bare window "
        "with the tune\n",
        options.peerRuns);
    // Round 0 only warms Wine up: its first start of each program loads what
    // later starts find ready, GStreamer's plug-in list included.
    std::vector<WineProgram*> order;
    for (WineProgram& program : wine) {
        order.push_back(&program);
    }
    for (int round = 0; round <= options.peerRuns; ++round) {
        Samples warmUp;
        std::shuffle(order.begin(), order.end(), shuffle);
        for (WineProgram* program : order) {
            MeasureUnderWine(
                watch, options.wine, *program, options.log, round == 0 ? warmUp : program->samples);
        }
    }
}

void PrintHeading(const Options& options, const std::string& loadBefore, const std::string& loadAfter)
{
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    std::printf("Gondravi benchmarks: medians of %d start-ups and %d runs of %.0f s of play per program, "
                "interleaved in shuffled order; %ld cores; QPA %s%s%s\n",
        options.startUps, options.runs, options.seconds, sysconf(_SC_NPROCESSORS_ONLN), qpa ? qpa : "xcb",
        display ? " on display " : "", display ? display : "");
    std::printf("load average before %s, after %s\n\n", loadBefore.c_str(), loadAfter.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = ParseOptions(argc, argv);
        const std::string loadBefore = LoadAverage();
        if (std::getenv("DISPLAY") != nullptr) {
            ParkPointer();
        }
        // The game is the fourth and the game before, if any, the last: the
        // tables and the instruction counts rely on these places.
        std::vector<Program> programs = {
            {"bare window", options.bare, {}},
            {"text floor", options.text, {}},
            {"text+audio floor", options.textAudio, {}},
            {"game", options.game, {}},
        };
        if (!options.before.empty()) {
            programs.push_back({"game before", options.before, {}});
        }
        std::mt19937 shuffle(std::random_device {}());

        StartUpsAndPlays(options, programs, shuffle);
        std::string beforeNotCounted;
        if (!options.valgrind.empty()) {
            beforeNotCounted = CountAllInstructions(options, programs);
        }
        MeasureHandlers(options, programs[3]);

        std::vector<Mapped> mapped;
        std::vector<std::string> peerNotes = options.peerNotes;
        const bool onX = std::getenv("DISPLAY") != nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr;
        if (onX) {
            mapped = MeasurePeers(options, shuffle);
        } else {
            peerNotes.push_back("peers not measured: no X server");
        }

        std::vector<WineProgram> wine = {
            {"bare", options.wineBare, "^bare$", false, {}},
            {"bare + tune", options.wineBareTune, "^bare \\+ tune$", false, {}},
            {".exe", options.wineGame, "^Gondravi v", true, {}},
        };
        const bool underWine
            = onX && !options.wineGame.empty() && !options.wineBare.empty() && !options.wineBareTune.empty();
        if (underWine) {
            MeasureAllUnderWine(options, wine, shuffle);
        }
        const std::string loadAfter = LoadAverage();

        PrintHeading(options, loadBefore, loadAfter);
        PrintGameTable(options, programs, beforeNotCounted);
        PrintPeerTable(mapped, peerNotes);
        PrintWineTable(options, wine, underWine);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_table: %s\n", error.what());
        return 1;
    }
}
