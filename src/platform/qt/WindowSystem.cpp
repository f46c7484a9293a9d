#include "WindowSystem.h"

#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Wayland's fixed objects and opcodes for the one exchange made here.
constexpr std::uint32_t DisplayObject = 1;
constexpr std::uint32_t RegistryObject = 2;
constexpr std::uint32_t CallbackObject = 3;
constexpr std::uint32_t DisplaySync = 0;
constexpr std::uint32_t DisplayGetRegistry = 1;
constexpr std::uint32_t DisplayError = 0;
constexpr std::uint32_t RegistryGlobal = 0;
constexpr std::uint32_t CallbackDone = 0;
constexpr std::size_t HeaderBytes = 8;
// A desktop announces a few dozen globals; far more is not a compositor.
constexpr std::size_t MostAnswerBytes = 1 << 16;
constexpr int WaylandAnswerMilliseconds = 2000;

std::uint32_t Word(const std::uint8_t* data)
{
    std::uint32_t word = 0;
    std::memcpy(&word, data, sizeof word);
    return word;
}

bool NonEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

class Socket
{
public:
    Socket()
        : fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
    }
    ~Socket()
    {
        if (fd >= 0) {
            close(fd);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    const int fd;
};

bool OffersTitleBars(const std::vector<std::string>& globals)
{
    return std::find(globals.begin(), globals.end(), "zxdg_decoration_manager_v1") != globals.end();
}

} // namespace

std::optional<platform::WaylandAnswer> platform::ReadWaylandAnswer(const std::uint8_t* data, std::size_t size)
{
    WaylandAnswer answer;
    std::size_t at = 0;
    while (size - at >= HeaderBytes) {
        const std::uint32_t object = Word(data + at);
        const std::uint32_t sizeAndOpcode = Word(data + at + 4);
        const std::size_t length = sizeAndOpcode >> 16;
        const std::uint32_t opcode = sizeAndOpcode & 0xFFFFu;
        if (length < HeaderBytes || length % 4 != 0) {
            return std::nullopt;
        }
        if (length > size - at) {
            break; // the rest is still on its way
        }
        const std::uint8_t* const arguments = data + at + HeaderBytes;
        const std::size_t argumentBytes = length - HeaderBytes;
        if (object == DisplayObject && opcode == DisplayError) {
            return std::nullopt;
        }
        if (object == RegistryObject && opcode == RegistryGlobal) {
            // name, interface (length with its NUL, then padded to 4), version
            if (argumentBytes < 12) {
                return std::nullopt;
            }
            const std::size_t textLength = Word(arguments + 4);
            const std::size_t padded = (textLength + 3) / 4 * 4;
            if (textLength == 0 || padded + 12 != argumentBytes || arguments[8 + textLength - 1] != 0) {
                return std::nullopt;
            }
            answer.interfaces.emplace_back(reinterpret_cast<const char*>(arguments + 8), textLength - 1);
        } else if (object == CallbackObject && opcode == CallbackDone) {
            answer.complete = true;
            return answer;
        }
        at += length;
    }
    return answer;
}

std::optional<std::vector<std::string>> platform::AskWaylandGlobals(int timeoutMilliseconds)
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) {
        name = "wayland-0";
    }
    std::string path = name;
    if (name[0] != '/') {
        if (!NonEmpty("XDG_RUNTIME_DIR")) {
            return std::nullopt;
        }
        path = std::string(std::getenv("XDG_RUNTIME_DIR")) + '/' + name;
    }
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const Socket connection;
    if (connection.fd < 0
        || connect(connection.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return std::nullopt;
    }

    const std::uint32_t request[] = {DisplayObject, 12u << 16 | DisplayGetRegistry, RegistryObject,
        DisplayObject, 12u << 16 | DisplaySync, CallbackObject};
    if (send(connection.fd, request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request)) {
        return std::nullopt;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    std::vector<std::uint8_t> received;
    for (;;) {
        std::optional<WaylandAnswer> answer = ReadWaylandAnswer(received.data(), received.size());
        if (!answer || received.size() > MostAnswerBytes) {
            return std::nullopt;
        }
        if (answer->complete) {
            return std::move(answer->interfaces);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd readable = {connection.fd, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        std::uint8_t buffer[4096];
        const ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        received.insert(received.end(), buffer, buffer + got);
    }
}

// On Wayland the title bar is the compositor's when it offers to draw one
// (the decoration manager). Otherwise Qt 6.4 draws its own, and that one
// always has minimise and maximise, which a fixed-size window cannot honour.
// The session's X server (XWayland) is preferred then: the compositor's window
// manager draws the bar of X11 windows and leaves out what the window's hints
// forbid. A choice made by the user (QT_QPA_PLATFORM, -platform) stands.
std::string platform::PreferredPlatform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return {};
        }
    }
    if (NonEmpty("QT_QPA_PLATFORM")) {
        return {};
    }
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") || (session && std::strcmp(session, "wayland") == 0);
    // A socket handed over by the parent can be used only once: Qt's.
    if (!wayland || !NonEmpty("DISPLAY") || std::getenv("WAYLAND_SOCKET")) {
        return {};
    }
    const std::optional<std::vector<std::string>> globals = AskWaylandGlobals(WaylandAnswerMilliseconds);
    if (!globals || OffersTitleBars(*globals)) {
        return {};
    }
    return "xcb;wayland";
}

bool platform::ToolkitDrawsTitleBars()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland")
        || qEnvironmentVariableIntValue("QT_WAYLAND_DISABLE_WINDOWDECORATION") != 0) {
        return false;
    }
    // Asked once: the compositor stays the same.
    static const std::optional<std::vector<std::string>> globals
        = AskWaylandGlobals(WaylandAnswerMilliseconds);
    return globals && !OffersTitleBars(*globals);
}

// Taking Qt 6.4's Wayland connection down can hang: one of its event threads
// may be left in wl_display_read_events waiting for a read that no other
// thread will complete, and the GUI thread waits for that thread for ever.
// By now everything of ours is gone (windows, tune, its file), and the
// compositor cleans up after a client whose socket closes, so the process ends
// without that teardown.
void platform::EndProcessKeepingConnection(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}
