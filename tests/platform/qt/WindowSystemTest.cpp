// The window system asked for before the application object exists: the
// Wayland compositor's answer read from its bytes, and the choice made against
// a compositor of our own on a socket.
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using platform::ReadWaylandAnswer;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the word's four bytes in the host's own byte order, as the Wayland wire format carries
// them.
void PutWord(Bytes& out, std::uint32_t word)
{
    std::uint8_t bytes[4];
    std::memcpy(bytes, &word, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

// A message: object, opcode, then the argument words and bytes as given.
Bytes Message(std::uint32_t object, std::uint32_t opcode, const Bytes& arguments)
{
    Bytes out;
    PutWord(out, object);
    // The second header word holds the whole message size, header included, in its upper 16 bits
    // and the opcode in its lower 16. For example, Done's 4-byte argument gives 12 << 16 | 0.
    PutWord(out, static_cast<std::uint32_t>(8 + arguments.size()) << 16 | opcode);
    out.insert(out.end(), arguments.begin(), arguments.end());
    return out;
}

// A string argument: its length with the NUL, then it, padded to 4.
Bytes Text(const std::string& text, std::uint32_t declared)
{
    Bytes out;
    // The declared length is taken apart from the text so that tests can state a wrong one. For
    // example, "ab" gives the word, then 'a', 'b', NUL and one pad byte, 8 bytes in all.
    PutWord(out, declared);
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
    return out;
}

// A registry global event on object 2: the name, the interface and version 1.
Bytes Global(std::uint32_t name, const std::string& interface)
{
    Bytes arguments;
    PutWord(arguments, name);
    const Bytes text = Text(interface, static_cast<std::uint32_t>(interface.size() + 1));
    arguments.insert(arguments.end(), text.begin(), text.end());
    PutWord(arguments, 1);
    return Message(2, 0, arguments);
}

// The done event of callback 3 with serial 7.
Bytes Done()
{
    Bytes serial;
    PutWord(serial, 7);
    return Message(3, 0, serial);
}

// The display's error event on object 1, naming object 2 and code 1.
Bytes DisplayError()
{
    Bytes arguments;
    PutWord(arguments, 2);
    PutWord(arguments, 1);
    const Bytes text = Text("invalid object", 15);
    arguments.insert(arguments.end(), text.begin(), text.end());
    return Message(1, 0, arguments);
}

Bytes Join(const std::vector<Bytes>& parts)
{
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Three globals, including the decoration manager, then done, then the display's delete_id of
// object 3.
const Bytes kSway = Join({Global(1, "wl_compositor"), Global(2, "zxdg_decoration_manager_v1"),
    Global(3, "xdg_wm_base"), Done(), Message(1, 1, {3, 0, 0, 0})});

TEST(WaylandAnswer, EveryPartOfAnAnswerIsReadAsFarAsItGoesAndTheWholeIsComplete)
{
    // The trailing delete_id message is 12 bytes (an 8-byte header and one word), so Done ends 12
    // bytes before the end. Only prefixes reaching that point count as complete, while every
    // shorter prefix must still give an answer.
    const std::size_t doneEnds = kSway.size() - 12;
    for (std::size_t size = 0; size <= kSway.size(); ++size) {
        const auto answer = ReadWaylandAnswer(kSway.data(), size);
        ASSERT_TRUE(answer) << size;
        EXPECT_EQ(answer->complete, size >= doneEnds) << size;
    }
    const auto whole = ReadWaylandAnswer(kSway.data(), kSway.size());
    EXPECT_EQ(whole->interfaces,
        (std::vector<std::string> {"wl_compositor", "zxdg_decoration_manager_v1", "xdg_wm_base"}));
}

TEST(WaylandAnswer, MalformedMessagesAndErrorsAreNoAnswer)
{
    Bytes noNul = Global(1, "abc");
    // Text starts after the 8-byte header, the name word and the length word, at 16, so "abc" ends
    // at 18 and its NUL sits at 19.
    noNul[8 + 8 + 3] = 'd'; // the terminating NUL overwritten
    // The string declares 200 bytes, but the message carries only 8 bytes of text.
    Bytes textTooLong = Join({Message(2, 0, Join({Bytes(4, 0), Text("ab", 200), Bytes(4, 0)})), Done()});
    const std::map<std::string, Bytes> cases = {
        {"length below the header", {1, 0, 0, 0, 0, 0, 4, 0}},
        {"length not a multiple of 4", Join({Message(1, 1, {3, 0, 0, 0}), {0, 0, 0, 0, 0, 0, 13, 0}})},
        {"global too short", Join({Message(2, 0, Bytes(8, 0)), Done()})},
        {"empty interface", Join({Message(2, 0, Join({Bytes(4, 0), Text("", 0), Bytes(4, 0)})), Done()})},
        {"interface without its NUL", Join({noNul, Done()})},
        {"interface longer than its message", textTooLong},
        {"the compositor's error", Join({Global(1, "wl_shm"), DisplayError(), Done()})},
    };
    // Each of these must give no answer at all, not a partial one.
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(ReadWaylandAnswer(bytes.data(), bytes.size())) << name;
    }
}

// Sets environment variables for the test's length (nullptr unsets).
class Environment
{
public:
    // Only the first Set of a name saves the old value, so setting it twice still restores what
    // was there before the test.
    void Set(const char* name, const char* value)
    {
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            // nullopt records that the variable was unset, so the destructor unsets it again
            // instead of setting it empty.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment()
    {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

// A compositor on a socket in a fresh runtime directory: it reads the
// client's request and sends the answer given (nothing at all: it closes).
class FakeCompositor
{
public:
    // The process id and a per-instance counter keep each compositor's directory apart from
    // earlier ones and from other test processes.
    explicit FakeCompositor(Bytes answer)
        : directory(std::filesystem::temp_directory_path()
            / ("gondravi-wl-" + std::to_string(getpid()) + "-" + std::to_string(++count)))
    {
        std::filesystem::create_directories(directory);
        const std::string path = (directory / "wl-test").string();
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || listen(listener, 4) != 0) {
            throw std::runtime_error("cannot listen on " + path);
        }
        // The thread owns the answer and serves every connection until accept fails.
        server = std::thread([this, answer = std::move(answer)] {
            for (;;) {
                const int client = accept(listener, nullptr, nullptr);
                // accept fails once the destructor shuts the listener down.
                if (client < 0) {
                    return; // shut down
                }
                ++connections;
                std::uint8_t request[24];
                std::size_t got = 0;
                // Reads until 24 bytes have arrived or the peer closes or errs, so a short request
                // leaves got below 24.
                while (got < sizeof request) {
                    const ssize_t n = recv(client, request + got, sizeof request - got, 0);
                    if (n <= 0) {
                        break;
                    }
                    got += static_cast<std::size_t>(n);
                }
                // Two 12-byte requests: get_registry on the display (opcode 1, new id 2), then
                // sync (opcode 0, new id 3). Global and Done answer on those ids.
                const std::uint32_t expected[] = {1, 12u << 16 | 1, 2, 1, 12u << 16 | 0, 3};
                requestWellFormed = got == sizeof request && std::memcmp(request, expected, got) == 0;
                // An empty answer closes the connection unanswered, like a compositor that never
                // replies.
                if (!answer.empty()) {
                    [[maybe_unused]] const ssize_t sent
                        = send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
                }
                close(client);
            }
        });
    }
    ~FakeCompositor()
    {
        // shutdown wakes the thread blocked in accept, so join can return. Only then is the socket
        // closed and the directory removed.
        shutdown(listener, SHUT_RDWR);
        server.join();
        close(listener);
        std::filesystem::remove_all(directory);
    }

    const std::filesystem::path directory;
    // Written by the server thread and read by the test thread, hence atomic.
    std::atomic<int> connections {0};
    std::atomic<bool> requestWellFormed {false};

private:
    static inline int count = 0;
    int listener = -1;
    std::thread server;
};

// Only the first case prefers X. The compositor there offers no decoration manager, neither
// QT_QPA_PLATFORM nor -platform is given, and DISPLAY is set.
TEST(PreferredPlatform, XWaylandOnlyWhereTheCompositorLeavesTheTitleBarToQtAndTheUserChoseNothing)
{
    const Bytes weston = Join({Global(1, "wl_compositor"), Global(2, "xdg_wm_base"), Done()});
    struct Case
    {
        const char* name;
        Bytes answer;
        const char* qpa;
        const char* display;
        const char* argument;
        const char* expected;
        bool asked;
    };
    const Case cases[] = {
        {"no bar from the compositor", weston, nullptr, ":5", nullptr, "xcb;wayland", true},
        {"the compositor draws the bar", kSway, nullptr, ":5", nullptr, "", true},
        {"QT_QPA_PLATFORM stands", weston, "wayland", ":5", nullptr, "", false},
        {"-platform stands", weston, nullptr, ":5", "-platform", "", false},
        {"no X server", weston, nullptr, nullptr, nullptr, "", false},
        {"the compositor does not answer", {}, nullptr, ":5", nullptr, "", true},
        {"the compositor's error", Join({DisplayError(), Done()}), nullptr, ":5", nullptr, "", true},
    };
    for (const Case& c : cases) {
        // A fresh compositor and environment per case, both undone at the end of each iteration.
        FakeCompositor compositor(c.answer);
        Environment environment;
        // These point the client at the fake socket. WAYLAND_SOCKET is unset so that it cannot
        // take precedence.
        environment.Set("XDG_RUNTIME_DIR", compositor.directory.c_str());
        environment.Set("WAYLAND_DISPLAY", "wl-test");
        environment.Set("WAYLAND_SOCKET", nullptr);
        environment.Set("XDG_SESSION_TYPE", "wayland");
        environment.Set("QT_QPA_PLATFORM", c.qpa);
        environment.Set("DISPLAY", c.display);
        // Held in locals because argv needs writable char pointers that outlive the call.
        std::string program = "gondravi", argument = c.argument ? c.argument : "", value = "wayland";
        std::vector<char*> argv = {program.data()};
        if (c.argument) {
            argv.push_back(argument.data());
            argv.push_back(value.data());
        }
        EXPECT_EQ(platform::PreferredPlatform(static_cast<int>(argv.size()), argv.data()), c.expected)
            << c.name;
        // When the user chose a platform or no X server exists, the compositor must not be
        // contacted at all.
        EXPECT_EQ(compositor.connections > 0, c.asked) << c.name;
        if (c.asked) {
            EXPECT_TRUE(compositor.requestWellFormed) << c.name;
        }
    }
}

TEST(PreferredPlatform, NoCompositorListeningLeavesTheChoiceToQt)
{
    // No socket exists at this path, so connecting fails and the answer is empty.
    Environment environment;
    environment.Set("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str());
    environment.Set("WAYLAND_DISPLAY", "gondravi-no-such-compositor");
    environment.Set("QT_QPA_PLATFORM", nullptr);
    environment.Set("DISPLAY", ":5");
    std::string program = "gondravi";
    char* argv[] = {program.data()};
    EXPECT_EQ(platform::PreferredPlatform(1, argv), "");
}

} // namespace
