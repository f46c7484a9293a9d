#pragma once
// Private to the platform layer: which window system the toolkit is asked to
// open before the application object exists, and what the Wayland
// compositor offers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

// The interface names a Wayland compositor announced in answer to a registry
// request (object 2) followed by a sync (object 3), read from the bytes it
// sent. Empty until the sync's answer has arrived; nullopt when the bytes
// are not well formed or the compositor reported an error.
struct WaylandAnswer
{
    bool complete = false;
    std::vector<std::string> interfaces;
};
std::optional<WaylandAnswer> ReadWaylandAnswer(const std::uint8_t* data, std::size_t size);

// Connects to the session's compositor (WAYLAND_DISPLAY, under
// XDG_RUNTIME_DIR unless absolute) and returns the globals it announces, or
// nullopt when there is none to ask or it does not answer within the time.
std::optional<std::vector<std::string>> AskWaylandGlobals(int timeoutMilliseconds);

// The platform list to put in QT_QPA_PLATFORM while the application object
// is made, or empty to leave the choice to Qt. argv is searched for
// -platform, which also leaves the choice to Qt.
std::string PreferredPlatform(int argc, char** argv);

// True when Qt draws the title bars itself: on Wayland, when the compositor
// does not offer to. That bar has minimise and maximise whatever the window.
bool ToolkitDrawsTitleBars();

// What an X11 desktop does to a window behind the toolkit's back: destroying
// it outright, or closing it from the title bar while a modal box is open
// (the toolkit drops that close). For as long as the returned object lives,
// either calls close when it happens to the window that window() names;
// close runs later, from the event loop. Nothing on other window systems.
class DesktopCloseWatch
{
public:
    virtual ~DesktopCloseWatch() = default;
};
std::unique_ptr<DesktopCloseWatch> WatchDesktopClose(
    std::function<const QWidget*()> window, std::function<void()> close);

// Ends the process with the exit code, without taking the toolkit's
// connection to the window system down (see the definition for why).
[[noreturn]] void EndProcessKeepingConnection(int code);

} // namespace platform
