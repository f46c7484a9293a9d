/*
 * Reads the command line as name and value pairs into Options, starting from the defaults in
 * Options.h, and throws on an unknown name, a malformed peer, or a missing program path.
 */
#include "Options.h"

#include "Figures.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

Options ParseOptions(int argc, char** argv)
{
    Options options;
    // Arguments are taken in pairs from argv[1], and a trailing name with no value is dropped; a
    // repeated option keeps its last value, except --peer and --peer-note, which accumulate.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--runs") {
            // Counts go through atoi and are raised to at least 1, so "0" or a non-number gives 1.
            options.runs = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--start-ups") {
            options.startUps = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--peer-runs") {
            options.peerRuns = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--seconds") {
            // Seconds are not clamped: a zero, negative or unreadable value fails the check after
            // the loop.
            options.seconds = std::atof(value.c_str());
        } else if (name == "--bare") {
            options.bare = value;
        } else if (name == "--text") {
            options.text = value;
        } else if (name == "--text-audio") {
            options.textAudio = value;
        } else if (name == "--game") {
            options.game = value;
        } else if (name == "--before") {
            options.before = value;
        } else if (name == "--handlers") {
            options.handlers = value;
        } else if (name == "--peer") {
            // name=command words
            const std::size_t equals = value.find('=');
            // The name must be non-empty. "foo=bar --x" becomes peer foo with the command words
            // bar and --x, split at white space with no quoting.
            if (equals == std::string::npos || equals == 0) {
                throw std::runtime_error("--peer wants name=command, not " + value);
            }
            options.peers.push_back({value.substr(0, equals), Words(value.substr(equals + 1))});
        } else if (name == "--peer-note") {
            options.peerNotes.push_back(value);
        } else if (name == "--wine") {
            options.wine = value;
        } else if (name == "--wine-game") {
            options.wineGame = value;
        } else if (name == "--wine-bare") {
            options.wineBare = value;
        } else if (name == "--wine-bare-tune") {
            options.wineBareTune = value;
        } else if (name == "--wine-note") {
            options.wineNote = value;
        } else if (name == "--exe-bytes") {
            // An unreadable or absent size stays 0, which PrintWineTable counts as the size target
            // missed.
            options.exeBytes = std::atof(value.c_str());
        } else if (name == "--exe-stripped-bytes") {
            options.exeStrippedBytes = std::atof(value.c_str());
        } else if (name == "--log") {
            options.log = value;
        } else if (name == "--valgrind") {
            options.valgrind = value;
        } else if (name == "--count-runs") {
            options.countRuns = std::max(1, std::atoi(value.c_str()));
        } else {
            throw std::runtime_error("unknown option " + name);
        }
    }
    // Only the four programs, --handlers and positive seconds are required; everything else keeps
    // its default.
    if (options.bare.empty() || options.text.empty() || options.textAudio.empty() || options.game.empty()
        || options.handlers.empty() || options.seconds <= 0) {
        throw std::runtime_error(
            "usage: bench_table --bare P --text P --text-audio P --game P --handlers P "
            "[--runs N] [--start-ups N] [--seconds S] [--peer NAME=COMMAND]... "
            "[--peer-note TEXT]... [--peer-runs N] [--wine CMD --wine-game EXE --wine-bare EXE "
            "--wine-bare-tune EXE] [--wine-note TEXT] [--exe-bytes N] [--exe-stripped-bytes N] [--log FILE] "
            "[--valgrind CMD [--count-runs N]]");
    }
    return options;
}
