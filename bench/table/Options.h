#pragma once
// The table maker's command line, as scripts/bench.sh writes it: a name and a
// value for each option.

#include <string>
#include <vector>

struct Peer
{
    std::string name;
    std::vector<std::string> command;
};

struct Options
{
    int runs = 5;
    int startUps = 21;
    int peerRuns = 5;
    double seconds = 10.0;
    std::string bare;
    std::string text;
    std::string textAudio;
    std::string game;
    std::string before; // the game as it was, measured beside it for comparison
    std::string handlers;
    std::vector<Peer> peers;
    std::vector<std::string> peerNotes;
    // The Windows build under Wine, when there is one.
    std::string wine = "wine"; // the command that starts a Windows program
    std::string wineGame; // the .exe as the packages ship it, without symbols
    std::string wineBare;
    std::string wineBareTune;
    std::string wineNote;
    double exeBytes = 0; // as built
    double exeStrippedBytes = 0;
    std::string log = "/dev/null";
    // Instruction counts: valgrind's command, none to leave them out.
    std::string valgrind;
    int countRuns = 3; // start-ups counted per program; play is counted once
};

// Throws when an option is unknown or malformed, and with the usage when a
// program is missing.
Options ParseOptions(int argc, char** argv);
