#pragma once
// What the X server reports of other programs' windows: their maps, and the
// frames drawn into them. The peers and the programs under Wine say nothing
// of themselves, so they are watched from outside.

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

class TickPacing;

// A peer that shows no window in this time is reported as not measured; a
// program under Wine gets three times as long.
constexpr int kMapTimeoutMs = 20'000;

// The X server's word that a top-level window was mapped.
class MapWatch
{
public:
    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // Forgets what came before.
    void Drain();

    // The time of the next map of a managed top-level window (with a window
    // manager, the frame it puts the window in), or none by the deadline.
    std::optional<std::int64_t> NextMap(int timeoutMs);

private:
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
};

// The frames a window shows, watched through the X server's DAMAGE
// extension: each time Wine puts a Windows program's painting on the screen,
// the server reports the rectangles drawn into the window. A frame of the
// moving field redraws the play area's whole width; the score's digits or the
// runner's legs alone never do, so they are not taken for frames.
class FrameWatch
{
public:
    explicit FrameWatch(xcb_window_t window);
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Times each frame as it arrives from fromNs until untilNs, a tick of a
    // timer of intervalMs. A drawing clipped by another window comes as
    // several rectangles, the last without the "more" flag: one frame.
    void Collect(std::int64_t fromNs, std::int64_t untilNs, int intervalMs, TickPacing& pacing);

private:
    xcb_connection_t* connection;
    std::uint8_t notifyEvent = 0;
};

// The pointer to the screen's bottom right corner, where no program's window
// lies: the game centres its window and the baselines do not, and a window
// under the pointer loads the cursor theme of the control there.
void ParkPointer();
