/*
 * Times a command from its spawn to the X server reporting its window mapped, and prints those
 * times per peer with the count of runs that showed no window.
 */
#include "Peers.h"

#include "Child.h"
#include "TablePrint.h"
#include "XWatch.h"

#include <cstdio>

std::optional<double> MeasureMapped(
    MapWatch& watch, const std::vector<std::string>& command, bool endsByItself, const std::string& log)
{
    // Draining first keeps a map event left from an earlier program from being taken as this
    // one's.
    watch.Drain();
    Child child(command, log);
    const std::optional<std::int64_t> mapped = watch.NextMap(kMapTimeoutMs);
    if (endsByItself) {
        child.Finish();
    } else {
        child.Stop();
    }
    if (!mapped) {
        return std::nullopt;
    }
    // The child has been ended either way before this point; the nanosecond difference is divided
    // by 1e6, so 250,000,000 ns gives 250 ms.
    return static_cast<double>(*mapped - child.SpawnNs()) / 1e6;
}

void PrintPeerTable(const std::vector<Mapped>& mapped, const std::vector<std::string>& notes)
{
    std::printf("\nPeers a player might choose instead, for context: spawn to the window mapped, as the X "
                "server reports it (no target)\n");
    for (const Mapped& entry : mapped) {
        std::string line = entry.ms.empty() ? std::string("no window") : Spread(entry.ms);
        if (entry.missed > 0) {
            line += "; " + std::to_string(entry.missed) + " showed no window in time";
        }
        std::printf("  %-17s %s\n", entry.name.c_str(), line.c_str());
    }
    for (const std::string& note : notes) {
        std::printf("  %s\n", note.c_str());
    }
}
