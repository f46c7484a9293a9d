#pragma once
// The peers, other games a player might choose, beside the game and the bare
// window: all measured from outside, from the spawn to the window mapped.

#include <optional>
#include <string>
#include <vector>

class MapWatch;

struct Mapped
{
    std::string name;
    std::vector<std::string> command;
    bool endsByItself; // ours do after their first frame; a peer is stopped
    std::vector<double> ms;
    int missed = 0; // runs that showed no window in time
};

// None when no window came in time.
std::optional<double> MeasureMapped(
    MapWatch& watch, const std::vector<std::string>& command, bool endsByItself, const std::string& log);

// For context only: no target.
void PrintPeerTable(const std::vector<Mapped>& mapped, const std::vector<std::string>& notes);
