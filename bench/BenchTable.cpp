// Runs the baselines and the game run many times, interleaved in a shuffled
// order so that a change of machine load hits all alike, then the handler
// benchmark and the peers, and prints the tables: medians, the game against
// its floor, and whether each target is met. Start-up is timed from here: the
// clock is read just before the child is spawned and the child reports its
// complete first frame on the same clock.
#include "Clock.h"
#include "Stats.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The process environment, copied into each child so that only its TMPDIR differs; posix_spawnp is
// given that copy as an explicit envp.
extern char** environ;

namespace {

using Figures = std::map<std::string, double>;
using Samples = std::map<std::string, std::vector<double>>;

// Finish throws when a child's standard output has not reached end of file within this many
// seconds, counted from the start of the call.
constexpr int kChildTimeoutSeconds = 300;
// A peer that shows no window in this time is reported as not measured.
constexpr int kMapTimeoutMs = 20'000;

// A peer's command words are spawned as they stand; posix_spawnp looks the first word up in PATH.
struct Peer
{
    std::string name;
    std::vector<std::string> command;
};

// Defaults apply to what is not given; the five program paths checked at the end of ParseOptions
// must be given, the rest may stay empty.
struct Options
{
    // runs sets both the play runs per program and the handler benchmark's repetitions; startUps
    // the start-up rounds; peerRuns the rounds of the window-mapped and Wine measurements.
    int runs = 5;
    int startUps = 21;
    int peerRuns = 5;
    double seconds = 10.0;
    // Paths of the programs to measure, each started with --first-frame, --play SECONDS or --ticks
    // N.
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
    // Sizes in bytes, shown in MiB; 0 means not given, and then the size target reads as missed,
    // since it needs a size above 0.
    double exeBytes = 0; // as built
    double exeStrippedBytes = 0;
    // Every child's standard error is appended to this file, so /dev/null discards it and a real
    // file collects the output of all runs in order.
    std::string log = "/dev/null";
    // Instruction counts: valgrind's command, none to leave them out.
    std::string valgrind;
    // With valgrind given, each program's start-up is counted this many times, while its play is
    // counted once.
    int countRuns = 3; // start-ups counted per program; play is counted once
};

// Splits on any whitespace with no quoting, so "calc --mode x" gives three words and no word can
// hold a space.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Reads name-value pairs; every numeric value is parsed leniently, so a non-number becomes 0 and
// the clamps below decide what is kept.
Options ParseOptions(int argc, char** argv)
{
    Options options;
    // Steps two at a time; a last name with no value after it is not read at all.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--runs") {
            // atoi gives 0 for text that is not a number; the max keeps at least one run.
            options.runs = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--start-ups") {
            options.startUps = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--peer-runs") {
            options.peerRuns = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--seconds") {
            // Not clamped here: a zero or negative duration is refused by the usage check below.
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
            // The first '=' splits, so the command may itself contain '='; "calc=prog --a=b" names
            // "calc" and runs "prog --a=b". An empty name is refused.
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
    // The bare window, both floors, the game and the handler benchmark are required, and play
    // needs a positive length; anything else falls back to its default.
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

// A directory of the child's own for TMPDIR, gone with this object.
class TempDir
{
public:
    // mkdtemp replaces the trailing XXXXXX in place and creates the directory, so pattern holds
    // the real path afterwards.
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "gondravi-bench.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
        }
        path = pattern;
    }
    // The error_code overload keeps the destructor from throwing, even when the child left files
    // it cannot remove.
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // Copies are deleted: two owners would remove the same directory twice.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

// Owns one descriptor and closes it exactly once; -1 means it holds none.
class Fd
{
public:
    // Takes over a descriptor that was already opened; the default -1 owns nothing.
    explicit Fd(int fd = -1)
        : fd(fd)
    {
    }
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd; }
    // Closes what it holds and forgets it, so the destructor closes nothing twice.
    void reset()
    {
        if (fd >= 0) {
            close(fd);
        }
        fd = -1;
    }

private:
    int fd;
};

// A started program with a TMPDIR of its own, its standard output on a pipe
// and its standard error appended to the log. Killed if still running when
// the object goes.
class Child
{
public:
    // args.at(0) throws on an empty command. tempDir is the first member, so the directory exists
    // before the body puts its path in TMPDIR.
    Child(const std::vector<std::string>& args, const std::string& log)
        : program(args.at(0))
    {
        // Copies the environment without any TMPDIR entry, then adds the child's own, so exactly
        // one TMPDIR reaches the child.
        std::vector<std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (std::strncmp(*entry, "TMPDIR=", 7) != 0) {
                env.emplace_back(*entry);
            }
        }
        env.push_back("TMPDIR=" + tempDir.path.string());
        // envp and argv point into env and argCopy, which must live until posix_spawnp has
        // returned.
        std::vector<char*> envp;
        for (std::string& entry : env) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        // A copy is made because argv needs writable char pointers, while args is const.
        std::vector<std::string> argCopy = args;
        std::vector<char*> argv;
        for (std::string& arg : argCopy) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);

        int pipeFds[2];
        // Both ends are close-on-exec, so no child inherits them except through the dup2 below,
        // which gives the child a plain standard output.
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        }
        readEnd = std::make_unique<Fd>(pipeFds[0]);
        // The parent's write end closes when the constructor returns; if it stayed open, the read
        // end would never reach end of file and Finish would wait for its deadline.
        const Fd writeEnd(pipeFds[1]);
        // The log is opened in append mode, so each child's standard error follows the last one's.
        const Fd logFd(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
        if (logFd.get() < 0) {
            throw std::runtime_error("cannot open " + log);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, logFd.get(), STDERR_FILENO);
        // The clock is read just before the spawn, so start-up includes process creation and
        // loading.
        spawnNs = MonotonicNs();
        // posix_spawnp returns an error number rather than setting errno, hence strerror(spawned)
        // below.
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid = 0;
            throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
        }
    }

    // A child still running here, for instance after Finish threw on its deadline, is killed and
    // reaped, so no child outlives its object.
    ~Child()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Everything it prints until it ends; it must end well and in time.
    std::string Finish()
    {
        // One deadline covers all the reads, so a child that keeps printing still has 300 s in
        // total.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kChildTimeoutSeconds);
        std::string output;
        char buffer[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd waiting = {readEnd->get(), POLLIN, 0};
            // poll returning 0 means nothing arrived before the deadline; a deadline already
            // passed throws without polling.
            if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) == 0) {
                throw std::runtime_error(program + " did not finish in time");
            }
            const ssize_t got = read(readEnd->get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // A read of 0 is end of file: every holder of the write end, the child and anything it
            // passed its standard output to, has closed it. Other read errors also end the loop.
            if (got <= 0) {
                break;
            }
            output.append(buffer, static_cast<std::size_t>(got));
        }
        int status = 0;
        // The child is reaped after its output ends; pid goes to 0 so the destructor leaves it
        // alone.
        waitpid(pid, &status, 0);
        pid = 0;
        // A non-zero exit or a death by signal throws; the raw wait status is shown as is.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            throw std::runtime_error(program + " failed (status " + std::to_string(status) + ")");
        }
        return output;
    }

    // Asks it to end, and makes sure it has.
    void Stop()
    {
        if (pid <= 0) {
            return;
        }
        // SIGTERM, then up to 100 checks 20 ms apart, about 2 s; one still running then keeps its
        // pid and the destructor kills it.
        kill(pid, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                return;
            }
            usleep(20'000);
        }
    }

    // Whether it still runs; one that ended is reaped.
    bool Running()
    {
        // WNOHANG reaps a child that has ended without waiting on one that still runs.
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
        }
        return pid > 0;
    }

    std::int64_t SpawnNs() const { return spawnNs; }
    pid_t Pid() const { return pid; }

private:
    TempDir tempDir;
    std::string program;
    std::unique_ptr<Fd> readEnd;
    pid_t pid = 0;
    std::int64_t spawnNs = 0;
};

// "key value" lines; with a prefix word ("handler name value") the key is the name.
Figures ParseFigures(const std::string& output)
{
    Figures figures;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> parts = Words(line);
        if (parts.size() >= 2) {
            figures[parts[parts.size() - 2]] = std::strtod(parts.back().c_str(), nullptr);
        }
    }
    return figures;
}

// A figure the child did not print is an error naming the program, so a run with missing output
// fails the table instead of showing a gap.
double Require(const Figures& figures, const std::string& key, const std::string& program)
{
    const auto found = figures.find(key);
    if (found == figures.end()) {
        throw std::runtime_error(program + " printed no " + key);
    }
    return found->second;
}

// The X server's word that a top-level window was mapped: the peers say
// nothing of their start-up, so their windows are watched from outside.
class MapWatch
{
public:
    // Connects to the display in DISPLAY; screenNumber picks the screen whose root window is
    // watched.
    MapWatch()
    {
        int screenNumber = 0;
        connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection) != 0) {
            xcb_disconnect(connection);
            throw std::runtime_error("cannot connect to the X server");
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&screens);
        }
        root = screens.data->root;
        // SUBSTRUCTURE_NOTIFY on the root reports maps of the root's children, which are the
        // top-level windows or, under a window manager, their frames.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        // Flushed at once, so the event mask is in place before any child is spawned.
        xcb_flush(connection);
    }
    ~MapWatch() { xcb_disconnect(connection); }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // Forgets what came before.
    void Drain()
    {
        // Frees every queued event without looking at it, so NextMap sees only maps that come
        // after the call.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::free(event);
        }
    }

    // The time of the next map of a managed top-level window (with a window
    // manager, the frame it puts the window in), or none by the deadline.
    std::optional<std::int64_t> NextMap(int timeoutMs)
    {
        // The deadline is on the same monotonic clock as Child::SpawnNs, so a map time minus the
        // spawn time is a duration.
        const std::int64_t deadline = MonotonicNs() + std::int64_t {timeoutMs} * 1'000'000;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                // The time is when this process reads the event, not the server's timestamp, so
                // the measure includes the event's delivery.
                const std::int64_t at = MonotonicNs();
                bool mapped = false;
                // Masking with 0x7f clears the bit that marks events sent through SendEvent, so
                // those count as maps too.
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                    // Only maps of the root's own children count, and override-redirect windows
                    // such as menus or tooltips are left out.
                    mapped = map->event == root && map->override_redirect == 0;
                }
                std::free(event);
                if (mapped) {
                    return at;
                }
            }
            if (xcb_connection_has_error(connection) != 0) {
                throw std::runtime_error("lost the X server");
            }
            // The remaining time in milliseconds; poll then wakes on new data from the server or
            // when the deadline passes.
            const std::int64_t left = (deadline - MonotonicNs()) / 1'000'000;
            if (left <= 0) {
                return std::nullopt;
            }
            pollfd waiting = {xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&waiting, 1, static_cast<int>(left));
        }
    }

private:
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
};

// The pointer to the screen's bottom right corner, where no program's window
// lies: the game centres its window and the baselines do not, and a window
// under the pointer loads the cursor theme of the control there.
void ParkPointer()
{
    // Moves the pointer to (width - 1, height - 1) of the default screen; with no X connection
    // nothing moves, and the failed connection is still freed by xcb_disconnect.
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) == 0) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&screens);
        }
        const xcb_screen_t* screen = screens.data;
        xcb_warp_pointer(connection, XCB_NONE, screen->root, 0, 0, 0, 0,
            static_cast<std::int16_t>(screen->width_in_pixels - 1),
            static_cast<std::int16_t>(screen->height_in_pixels - 1));
        // The input-focus reply is a round trip, so the warp has been processed by the server
        // before the connection closes.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
}

// name heads the table's rows; samples holds, under each key, one value per run.
struct Program
{
    const char* name;
    std::string path;
    Samples samples;
};

// Start-up is the child's first_frame_ns minus the spawn time; each phase runs from the end of the
// one before it. With main at 30 ms after spawn, toolkit at 50, window at 55, paint start at 60
// and first frame at 70, start-up is 70 ms and the phases are 30, 20, 5, 5 and 10.
void MeasureStartUp(Program& program, const std::string& log)
{
    Child child({program.path, "--first-frame"}, log);
    const Figures figures = ParseFigures(child.Finish());
    const double spawnNs = static_cast<double>(child.SpawnNs());
    const double frameNs = Require(figures, "first_frame_ns", program.path);
    program.samples["startup_ms"].push_back((frameNs - spawnNs) / 1e6);
    // The phases, each from the end of the one before.
    double phaseStart = spawnNs;
    for (const char* phase : {"main", "toolkit", "window", "paint_start", "first_frame"}) {
        const double at = Require(figures, std::string(phase) + "_ns", program.path);
        program.samples[std::string("startup_") + phase + "_ms"].push_back((at - phaseStart) / 1e6);
        phaseStart = at;
    }
}

// Every figure the play run prints becomes a sample under its own key, so peak_rss_kib,
// cpu_ms_per_10s and the lateness keys gather here without being named. std::to_string gives six
// decimals, as in "10.000000".
void MeasurePlay(Program& program, double seconds, const std::string& log)
{
    Child child({program.path, "--play", std::to_string(seconds)}, log);
    for (const auto& [key, value] : ParseFigures(child.Finish())) {
        program.samples[key].push_back(value);
    }
}

// What the program prints, and as "instructions" what callgrind counts, all
// threads together, from the start of the program to its dump of the given
// name (Probe.cpp), or from the zeroing before it.
Figures CountInstructions(const std::string& valgrind, const std::vector<std::string>& program,
    const std::string& dump, const std::string& log)
{
    // callgrind writes into a directory of its own; each file in it is read below, and the one
    // whose description names the dump's trigger supplies the count.
    const TempDir dumps;
    std::vector<std::string> command
        = {valgrind, "--tool=callgrind", "--dump-line=no", "--callgrind-out-file=" + (dumps.path / "out").string()};
    command.insert(command.end(), program.begin(), program.end());
    // Finish waits for the program under callgrind to end, so its dump files are complete before
    // they are read.
    Figures figures = ParseFigures(Child(command, log).Finish());
    const std::string trigger = "desc: Trigger: Client Request: " + dump;
    for (const auto& entry : std::filesystem::directory_iterator(dumps.path)) {
        std::ifstream file(entry.path());
        bool ours = false;
        for (std::string line; std::getline(file, line);) {
            // Once the trigger line has been seen, the first line after it that starts with
            // "totals:" holds the instruction count; rfind(…, 0) == 0 is a starts-with test, and
            // the seven characters of "totals:" are skipped.
            ours = ours || line == trigger;
            if (ours && line.rfind("totals:", 0) == 0) {
                figures["instructions"] = std::strtod(line.c_str() + 7, nullptr);
                return figures;
            }
        }
    }
    // No dump file naming the trigger is an error, which the main loop may turn into a note for
    // the game before.
    throw std::runtime_error(program.at(0) + " made no callgrind dump \"" + dump + "\"");
}

// From spawning to the window mapped, as the peers are measured; none when no
// window came in time.
std::optional<double> MeasureMapped(
    MapWatch& watch, const std::vector<std::string>& command, bool endsByItself, const std::string& log)
{
    // Drained first so that a map left over from the previous program is not counted; after that,
    // the first top-level map counts, whichever program it belongs to.
    watch.Drain();
    Child child(command, log);
    const std::optional<std::int64_t> mapped = watch.NextMap(kMapTimeoutMs);
    // Runs with --first-frame quit by themselves and must exit well; peers keep running and are
    // asked to stop.
    if (endsByItself) {
        child.Finish();
    } else {
        child.Stop();
    }
    if (!mapped) {
        return std::nullopt;
    }
    return static_cast<double>(*mapped - child.SpawnNs()) / 1e6;
}

// The peak resident memory of a running process so far, KiB; what Windows
// calls the peak working set, here of the Wine process that runs the .exe.
std::optional<double> PeakResidentKib(pid_t pid)
{
    // /proc/PID/status has a line such as "VmHWM:   51234 kB"; strtod skips the blanks and stops
    // at " kB", giving 51234. A process already gone has no such file, which gives none.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr);
        }
    }
    return std::nullopt;
}

// The frames a window shows, watched from outside through the X server's
// DAMAGE extension: each time Wine puts a Windows program's painting on the
// screen, the server reports the rectangles drawn into the window. A frame of
// the moving field redraws the play area's whole width; the score's digits
// or the runner's legs alone never do, so they are not taken for frames.
class FrameWatch
{
public:
    // A second X connection of its own, so its DAMAGE events do not mix with MapWatch's map
    // events.
    explicit FrameWatch(xcb_window_t window)
        : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection) != 0) {
            xcb_disconnect(connection);
            throw std::runtime_error("cannot connect to the X server");
        }
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
        if (extension == nullptr || extension->present == 0) {
            xcb_disconnect(connection);
            throw std::runtime_error("the X server has no DAMAGE extension");
        }
        // Extension events are numbered from the extension's first event, so the notify's type is
        // known only at run time.
        notifyEvent = extension->first_event + XCB_DAMAGE_NOTIFY;
        // The DAMAGE version is asked for before the damage object is created; the reply is only
        // freed.
        std::free(
            xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        // RAW_RECTANGLES reports each drawn rectangle as it comes instead of accumulating the
        // damaged region, so each paint produces its own events.
        const xcb_damage_damage_t damage = xcb_generate_id(connection);
        if (xcb_generic_error_t* error = xcb_request_check(connection,
                xcb_damage_create_checked(
                    connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES))) {
            std::free(error);
            xcb_disconnect(connection);
            throw std::runtime_error("cannot watch the window's frames");
        }
        // Creating the watch reports the whole window once; the check was a
        // round trip, so that report has come and goes here.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::free(event);
        }
    }
    ~FrameWatch() { xcb_disconnect(connection); }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Times each frame as it arrives from fromNs until untilNs, a tick of a
    // timer of intervalMs. A drawing clipped by another window comes as
    // several rectangles, the last without the "more" flag: one frame.
    void Collect(std::int64_t fromNs, std::int64_t untilNs, int intervalMs, TickPacing& pacing)
    {
        // A notify at least this wide is a frame of the moving field; narrower ones are score
        // digits or the runner alone.
        constexpr int kPlayAreaWidth = 318; // inside its bevel
        constexpr std::uint8_t kMore = 0x80;
        bool continued = false;
        bool counted = false;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                const std::int64_t at = MonotonicNs();
                if ((event->response_type & 0x7f) == notifyEvent) {
                    const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                    // counted survives only while notifies continue one drawing: a full-width
                    // rectangle with the more flag ticks once, the rest of that drawing are
                    // skipped, and the first notify after a rectangle without the flag starts
                    // afresh.
                    counted = continued && counted;
                    // Drawings before fromNs are not timed, but they still update continued, so a
                    // drawing split across fromNs is not counted twice.
                    if (!counted && at >= fromNs && notify->area.width >= kPlayAreaWidth) {
                        pacing.Tick(at, intervalMs, 1);
                        counted = true;
                    }
                    continued = (notify->level & kMore) != 0;
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection) != 0) {
                throw std::runtime_error("lost the X server");
            }
            // Stops at untilNs; otherwise poll wakes on the next event or at the end time.
            const std::int64_t left = (untilNs - MonotonicNs()) / 1'000'000;
            if (left <= 0) {
                return;
            }
            pollfd waiting = {xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&waiting, 1, static_cast<int>(left));
        }
    }

private:
    xcb_connection_t* connection;
    std::uint8_t notifyEvent = 0;
};

// A Windows program under Wine, with what drives it.
struct WineProgram
{
    // title is the pattern xdotool matches against window names; only the .exe has playsAGame set,
    // which adds the clicks and the held key.
    const char* name;
    std::string exe;
    std::string title; // its main window's name, as xdotool searches for it
    bool playsAGame; // the .exe
    Samples samples;
};

// Lets go of the key held down to play, however the measurement ends: a key
// left down in the X server would reach the next program.
class HeldKey
{
public:
    // Holds only the key name and the log; the key is pressed by the xdotool command in
    // MeasureUnderWine.
    HeldKey(const char* key, const std::string& log)
        : key(key)
        , log(log)
    {
    }
    // The keyup's failure is swallowed, because a destructor that throws while an exception
    // unwinds ends the process.
    ~HeldKey()
    {
        try {
            Child({"xdotool", "keyup", key}, log).Finish();
        } catch (const std::exception&) {
        }
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    const char* key;
    std::string log;
};

// A Windows program under Wine, measured from outside: spawn to its window
// mapped; its window activated, as a player's would be, and the .exe's game
// prepared (MULAI) and started with Up held, so that the runner clears every
// cactus and the game runs with its tune to the end; the frames its 10 ms
// timer paints from 3 s after the start; its peak memory at 8 s. A program
// xdotool could not drive is counted and its figures left out.
void MeasureUnderWine(MapWatch& watch, const std::string& wine, const WineProgram& program,
    const std::string& log, Samples& into)
{
    // Frames are timed from 3 s to 8 s after the spawn, and the peak memory is read at about 8 s,
    // as ticks of a 10 ms timer.
    constexpr int kRunMs = 8000;
    constexpr int kFramesFromMs = 3000;
    constexpr int kMotionIntervalMs = 10;
    watch.Drain();
    Child child({wine, program.exe}, log);
    // Waits three times kMapTimeoutMs, 60 s, for the first window under Wine.
    const std::optional<std::int64_t> mapped = watch.NextMap(kMapTimeoutMs * 3);
    if (!mapped) {
        throw std::runtime_error(program.exe + " showed no window under Wine");
    }
    into["wine_startup_ms"].push_back(static_cast<double>(*mapped - child.SpawnNs()) / 1e6);

    // The key is put in HeldKey before the keydown is sent, so it is released even when the drive
    // fails or a measurement throws.
    std::optional<HeldKey> up;
    // search --sync waits until a visible window matches the title, and windowactivate --sync
    // waits until it is active; %1 is the first match.
    std::vector<std::string> drive = {"xdotool", "search", "--sync", "--onlyvisible", "--name", program.title,
        "windowactivate", "--sync", "%1"};
    if (program.playsAGame) {
        // The start button's middle, then the key that starts the run.
        up.emplace("Up", log);
        // Clicks at (168, 152) in the window's coordinates, waits 1 s and then holds Up down.
        drive.insert(drive.end(),
            {"mousemove", "--window", "%1", "168", "152", "click", "1", "sleep", "1", "keydown", "Up"});
    }
    // getactivewindow prints the active window's id as the last word, which becomes the window
    // whose frames are watched.
    drive.push_back("getactivewindow");
    // A window replaced under xdotool's feet makes it fail; once more then.
    std::optional<xcb_window_t> window;
    // At most two tries; any failure in a try, including a non-numeric id from stoul, only leads
    // to the next one.
    for (int attempt = 0; attempt < 2 && !window; ++attempt) {
        try {
            const std::vector<std::string> printed = Words(Child(drive, log).Finish());
            if (!printed.empty()) {
                window = static_cast<xcb_window_t>(std::stoul(printed.back()));
            }
        } catch (const std::exception&) {
        }
    }
    if (!window) {
        // The run is marked as not driven and keeps only its start-up sample; the table counts
        // these marks.
        into["wine_not_driven"].push_back(1);
        return;
    }

    TickPacing pacing;
    // Collect blocks until 8 s after the spawn, and frames before 3 s after the spawn are not
    // timed.
    FrameWatch(*window).Collect(child.SpawnNs() + std::int64_t {kFramesFromMs} * 1'000'000,
        child.SpawnNs() + std::int64_t {kRunMs} * 1'000'000, kMotionIntervalMs, pacing);
    // Read after the frames, so this is the peak so far at about 8 s; a program already gone gives
    // none and fails the table.
    const std::optional<double> peak = PeakResidentKib(child.Pid());
    if (!child.Running() || !peak) {
        throw std::runtime_error(program.exe + " ended under Wine before its figures were taken");
    }
    into["wine_peak_kib"].push_back(*peak);
    // The lateness figures are taken only when at least one frame was timed; an empty run leaves
    // those keys without a sample.
    if (!pacing.LatenessMs().empty()) {
        into["wine_late_median_ms"].push_back(Median(pacing.LatenessMs()));
        into["wine_late_p99_ms"].push_back(Percentile(pacing.LatenessMs(), 99));
        into["wine_frames"].push_back(static_cast<double>(pacing.LatenessMs().size()));
    }
    // Asks Wine to end; one that lingers is killed by Child's destructor.
    child.Stop();
}

// None when the key was never sampled or has no values, which Cell shows as "-".
std::optional<double> MedianOf(const Samples& samples, const std::string& key)
{
    const auto found = samples.find(key);
    if (found == samples.end() || found->second.empty()) {
        return std::nullopt;
    }
    return Median(found->second);
}

// The first two fields of /proc/loadavg are the one-minute and five-minute averages.
std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    std::string five;
    file >> one >> five;
    return one + " (5 min " + five + ")";
}

// None prints "-", and a value prints with the given decimals: 12.345 with 1 prints "12.3".
std::string Cell(std::optional<double> value, int decimals)
{
    if (!value) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

// 250 takes 0 decimals, 42.1 takes 1 and 3.14159 takes 2, so each row keeps about three
// significant figures.
int Decimals(double value)
{
    const double size = std::abs(value);
    return size >= 100 ? 0 : size >= 10 ? 1 : 2;
}

// Columns without trailing blanks, so the table can be pasted as it is.
void PrintLine(const char* format, const std::vector<std::string>& cells)
{
    // Cells past the eighth are dropped and missing ones become empty strings, because the format
    // takes exactly eight.
    std::string text(512, '\0');
    std::vector<const char*> c;
    for (const std::string& cell : cells) {
        c.push_back(cell.c_str());
    }
    c.resize(8, "");
    const int length
        = std::snprintf(text.data(), text.size(), format, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    // snprintf returns the full length even when it truncates, so the size is capped at the 511
    // characters written.
    text.resize(static_cast<std::size_t>(std::max(0, std::min(length, 511))));
    // A line of blanks gives npos, and npos + 1 wraps to 0, so the whole line is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    std::printf("%s\n", text.c_str());
}

// Label, the four program columns, the comparison, the target and the verdict; an empty verdict
// leaves nothing behind after the blanks are trimmed.
constexpr const char* kRowFormat = "%-36s %6s %6s %7s %7s %8s  %-25s %s";

// How the game stands against its floor.
enum class Against
{
    Nothing, // an absolute target
    TextRatio, // game / text floor
    AudioRatio, // game / text and audio floor
    AudioExcess, // game - text and audio floor
};

// One table row: the median of key in each program's samples, scaled, then compared as the against
// field says.
struct Row
{
    const char* label;
    const char* key; // in every program's samples
    double scale; // from the sample's unit to the table's
    Against against;
    const char* target;
    // limit bounds the compared figure; a limit of 0 prints no verdict and leaves allMet alone.
    double limit; // of the ratio, the excess or the game's own figure; none when 0
};

// The spread of a figure: quartiles and extremes.
std::string Spread(const std::vector<double>& values)
{
    if (values.empty()) {
        return "-";
    }
    char text[128];
    std::snprintf(text, sizeof text, "median %.1f, quartiles %.1f-%.1f, range %.1f-%.1f, %zu samples",
        Median(values), Percentile(values, 25), Percentile(values, 75),
        *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()),
        values.size());
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = ParseOptions(argc, argv);
        // The load average read before and after is printed with the table, so a busy machine
        // shows beside its figures.
        const std::string loadBefore = LoadAverage();
        // The pointer is moved only when there is an X display to move it on.
        if (std::getenv("DISPLAY") != nullptr) {
            ParkPointer();
        }
        // The order is fixed: index 1 is the text floor, 2 the text and audio floor, 3 the game
        // and 4 the game before, and the table's columns and comparisons rely on these indexes.
        std::vector<Program> programs = {
            {"bare window", options.bare, {}},
            {"text floor", options.text, {}},
            {"text+audio floor", options.textAudio, {}},
            {"game", options.game, {}},
        };
        if (!options.before.empty()) {
            programs.push_back({"game before", options.before, {}});
        }
        // Taken after the last push_back, so the vector does not reallocate under this reference.
        Program& game = programs[3];
        std::vector<Program*> order;
        for (Program& program : programs) {
            order.push_back(&program);
        }
        // Seeded from random_device, so each invocation shuffles differently.
        std::mt19937 shuffle(std::random_device {}());

        std::fprintf(stderr, "start-up: %d rounds of the %zu programs in shuffled order\n", options.startUps,
            programs.size());
        // Each round shuffles the order again, so a change of load spreads over all the programs
        // instead of one.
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
        // 1000 ticks of 10 ms make 10 s of motion.
        constexpr int kCountedTicks = 1000; // 10 s of 10 ms motion ticks
        std::string beforeNotCounted;
        if (!options.valgrind.empty()) {
            for (Program& program : programs) {
                std::fprintf(stderr, "callgrind: %d start-ups and %d ticks of play of the %s\n",
                    options.countRuns, kCountedTicks, program.name);
                Samples counted;
                try {
                    // Start-up is counted countRuns times and play once; any failure drops this
                    // program's partial counts, since counted is merged only at the end.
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
                        // Only the game before, when it is last and was given, may fail to be
                        // counted; any other failure ends the whole table.
                        throw;
                    }
                    beforeNotCounted = error.what();
                    continue;
                }
                // merge moves the keys that samples lacks and leaves in counted those already
                // present.
                program.samples.merge(counted);
            }
        }
        std::fprintf(stderr, "handlers: %d repetitions\n", options.runs);
        {
            // Each line the handler benchmark prints gives a name and a figure by its last two
            // words, stored for the game as handler_<name>.
            Child handlers({options.handlers, "--benchmark_repetitions=" + std::to_string(options.runs),
                               "--benchmark_report_aggregates_only=true", "--benchmark_color=false"},
                options.log);
            for (const auto& [name, microseconds] : ParseFigures(handlers.Finish())) {
                game.samples["handler_" + name].push_back(microseconds);
            }
        }

        // Context: the peers beside the game and the bare window, all measured
        // from outside to the window mapped.
        struct Mapped
        {
            std::string name;
            std::vector<std::string> command;
            bool endsByItself;
            std::vector<double> ms;
            int missed = 0;
        };
        std::vector<Mapped> mapped;
        std::vector<std::string> peerNotes = options.peerNotes;
        // The peers are measured only on an X display with no platform chosen through
        // QT_QPA_PLATFORM.
        const bool onX = std::getenv("DISPLAY") != nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr;
        if (onX) {
            // The game and the bare window are measured the same way as the peers, spawn to window
            // mapped, so the peers have a reference; they quit after their first frame and are
            // finished rather than stopped.
            mapped.push_back({"game", {options.game, "--first-frame"}, true, {}, 0});
            mapped.push_back({"bare window", {options.bare, "--first-frame"}, true, {}, 0});
            for (const Peer& peer : options.peers) {
                mapped.push_back({peer.name, peer.command, false, {}, 0});
            }
            MapWatch watch;
            std::fprintf(
                stderr, "window mapped: %d rounds of %zu programs\n", options.peerRuns, mapped.size());
            std::vector<Mapped*> mapOrder;
            for (Mapped& entry : mapped) {
                mapOrder.push_back(&entry);
            }
            for (int round = 0; round < options.peerRuns; ++round) {
                std::shuffle(mapOrder.begin(), mapOrder.end(), shuffle);
                for (Mapped* entry : mapOrder) {
                    // A run that showed no window adds to missed instead of adding a sample.
                    if (const auto ms
                        = MeasureMapped(watch, entry->command, entry->endsByItself, options.log)) {
                        entry->ms.push_back(*ms);
                    } else {
                        entry->missed += 1;
                    }
                }
            }
        } else {
            peerNotes.push_back("peers not measured: no X server");
        }

        // The title patterns are regular expressions for xdotool; "\\+" matches a literal plus
        // sign.
        std::vector<WineProgram> wine = {
            {"bare", options.wineBare, "^bare$", false, {}},
            {"bare + tune", options.wineBareTune, "^bare \\+ tune$", false, {}},
            {".exe", options.wineGame, "^Gondravi v", true, {}},
        };
        // The Wine table needs the X display and all three .exe paths.
        const bool underWine
            = onX && !options.wineGame.empty() && !options.wineBare.empty() && !options.wineBareTune.empty();
        if (underWine) {
            MapWatch watch;
            std::fprintf(stderr,
                "under Wine: %d rounds of the .exe, the bare Win32 window and the bare window "
                "with the tune\n",
                options.peerRuns);
            // Round 0 only warms Wine up: its first start of each program loads
            // what later starts find ready, GStreamer's plug-in list included.
            std::vector<WineProgram*> wineOrder = {&wine[0], &wine[1], &wine[2]};
            // peerRuns + 1 rounds: round 0's samples go into warmUp and are dropped at the end of
            // the round.
            for (int round = 0; round <= options.peerRuns; ++round) {
                Samples warmUp;
                std::shuffle(wineOrder.begin(), wineOrder.end(), shuffle);
                for (WineProgram* program : wineOrder) {
                    MeasureUnderWine(
                        watch, options.wine, *program, options.log, round == 0 ? warmUp : program->samples);
                }
            }
        }
        const std::string loadAfter = LoadAverage();

        // The instruction rows scale by 1e-6 into millions and the memory row by 1/1024 from KiB
        // into MiB.
        const std::vector<Row> rows = {
            {"start-up, M instructions", "startup_ir", 1e-6, Against::TextRatio, "<= 1.05 x text floor",
                1.05},
            {"10 s of play, M instructions", "play_ir", 1e-6, Against::AudioRatio,
                "<= 1.10 x text+audio floor", 1.10},
            {"start-up to complete first frame, ms", "startup_ms", 1, Against::TextRatio, "", 0},
            {"peak resident memory, MiB", "peak_rss_kib", 1.0 / 1024, Against::AudioExcess,
                "<= text+audio floor + 1.0", 1.0},
            {"CPU per 10 s of play, ms", "cpu_ms_per_10s", 1, Against::AudioRatio, "", 0},
            {"motion tick lateness, median, ms", "t0_late_median_ms", 1, Against::Nothing, "<= 1 ms", 1},
            {"motion tick lateness, 99th pct, ms", "t0_late_p99_ms", 1, Against::Nothing, "<= 3 ms", 3},
            {"score tick lateness, median, ms", "t1_late_median_ms", 1, Against::Nothing, "", 0},
            {"score tick lateness, 99th pct, ms", "t1_late_p99_ms", 1, Against::Nothing, "", 0},
            {"t0Timer per call, us", "handler_t0Timer", 1, Against::Nothing, "<= 20 us", 20},
            {"t1Timer per call (no pump), us", "handler_t1Timer", 1, Against::Nothing, "<= 20 us", 20},
            {"FormKeyUp per call, us", "handler_FormKeyUp", 1, Against::Nothing, "<= 20 us", 20},
        };

        const char* qpa = std::getenv("QT_QPA_PLATFORM");
        const char* display = std::getenv("DISPLAY");
        std::printf("Gondravi benchmarks: medians of %d start-ups and %d runs of %.0f s of play per program, "
                    "interleaved in shuffled order; %ld cores; QPA %s%s%s\n",
            options.startUps, options.runs, options.seconds, sysconf(_SC_NPROCESSORS_ONLN), qpa ? qpa : "xcb",
            display ? " on display " : "", display ? display : "");
        std::printf("load average before %s, after %s\n\n", loadBefore.c_str(), loadAfter.c_str());
        PrintLine(kRowFormat, {"figure", "bare", "text", "text+", "game", "game vs", "target", "met"});
        PrintLine(kRowFormat, {"", "window", "floor", "audio", "", "floor", "", ""});
        bool allMet = true;
        for (const Row& row : rows) {
            std::vector<std::optional<double>> cells;
            for (const Program& program : programs) {
                std::optional<double> value = MedianOf(program.samples, row.key);
                if (value) {
                    *value *= row.scale;
                }
                cells.push_back(value);
            }
            double largest = 0;
            for (const auto& cell : cells) {
                largest = std::max(largest, std::abs(cell.value_or(0)));
            }
            // Only the instruction rows scale below 1e-3 and keep one decimal; other rows choose
            // by their largest cell, so a largest cell of 123.4 gives 0 decimals.
            const int decimals = row.scale < 1e-3 ? 1 : Decimals(largest); // millions of instructions
            const std::optional<double> g = cells[3];
            // TextRatio compares with the text floor, every other kind with the text and audio
            // floor.
            const std::optional<double> floor = row.against == Against::TextRatio ? cells[1] : cells[2];
            std::optional<double> compared; // what the limit applies to
            std::string versus = "-";
            char number[32];
            // Nothing judges the game's own figure; AudioExcess the difference, so 40.3 MiB
            // against 39.8 prints +0.50; a ratio needs a floor above 0, so 110 against a floor of
            // 100 prints 1.10 x and misses a 1.05 limit.
            if (g && row.against == Against::Nothing) {
                compared = g;
            } else if (g && floor && row.against == Against::AudioExcess) {
                compared = *g - *floor;
                std::snprintf(number, sizeof number, "%+.2f", *compared);
                versus = number;
            } else if (g && floor && *floor > 0) {
                compared = *g / *floor;
                std::snprintf(number, sizeof number, "%.2f x", *compared);
                versus = number;
            }
            std::string verdict;
            if (row.limit > 0) {
                // A figure that could not be compared counts as missed.
                const bool met = compared && *compared <= row.limit;
                allMet = allMet && met;
                verdict = met ? "yes" : "NO";
            }
            PrintLine(kRowFormat,
                {row.label, Cell(cells[0], decimals), Cell(cells[1], decimals), Cell(cells[2], decimals),
                    Cell(cells[3], decimals), versus, row.target, verdict});
        }
        if (options.valgrind.empty()) {
            std::printf("instructions not counted: no valgrind here\n");
        } else {
            std::printf("instructions: callgrind's, all threads; start-up to the complete first frame, "
                        "median of %d; 10 s of play: %d motion ticks of 10 ms after 100 to warm up, each "
                        "dispatched by the loop with its paint (the game's timers on a clock the ticks "
                        "advance), the tune's %s blocks of 2048 frames (9.99 s) mixed beside them\n",
                options.countRuns, kCountedTicks,
                Cell(MedianOf(programs[2].samples, "audio_blocks"), 0).c_str());
        }

        // The game before is present only when --before was given, which makes it the fifth
        // program.
        if (programs.size() > 4) {
            // The same rows for the game as it was, against the same floors.
            const Samples& was = programs[4].samples;
            // The median of a key, scaled; none stays none.
            const auto median = [](const Samples& samples, const char* key, double scale) {
                std::optional<double> value = MedianOf(samples, key);
                if (value) {
                    *value *= scale;
                }
                return value;
            };
            const auto line
                = [&](const char* label, const char* key, double scale, const Samples& floor, bool ratio) {
                      const std::optional<double> before = median(was, key, scale);
                      const std::optional<double> now = median(game.samples, key, scale);
                      const std::optional<double> base = median(floor, key, scale);
                      char text[160] = "-";
                      // Needs all three medians and a positive floor; otherwise the line shows
                      // "-".
                      if (before && now && base && *base > 0) {
                          if (ratio) {
                              std::snprintf(text, sizeof text, "%.1f -> %.1f (%.2f x -> %.2f x its floor)",
                                  *before, *now, *before / *base, *now / *base);
                          } else {
                              std::snprintf(text, sizeof text, "%.1f -> %.1f (floor %+.2f -> %+.2f)", *before,
                                  *now, *before - *base, *now - *base);
                          }
                      }
                      std::printf("  %-36s %s\n", label, text);
                  };
            std::printf("\nthe game before -> now (%s), in the same run:\n", options.before.c_str());
            if (!beforeNotCounted.empty()) {
                std::printf("  its instructions not counted (%s): build it with this tree's bench/ folder\n",
                    beforeNotCounted.c_str());
            }
            // The same floors as the main table: the text floor for start-up, the text and audio
            // floor for play, memory and CPU.
            line("start-up, M instructions", "startup_ir", 1e-6, programs[1].samples, true);
            line("10 s of play, M instructions", "play_ir", 1e-6, programs[2].samples, true);
            line("start-up to complete first frame, ms", "startup_ms", 1, programs[1].samples, true);
            line("peak resident memory, MiB", "peak_rss_kib", 1.0 / 1024, programs[2].samples, false);
            line("CPU per 10 s of play, ms", "cpu_ms_per_10s", 1, programs[2].samples, true);
        }

        std::printf("\nstart-up to the complete first frame, ms:\n");
        for (const Program& program : programs) {
            // Every start-up sample per program, spread out, so the outliers show beside the
            // medians.
            const auto found = program.samples.find("startup_ms");
            std::printf("  %-17s %s\n", program.name,
                found == program.samples.end() ? "-" : Spread(found->second).c_str());
        }
        std::printf("where it went (medians, ms): to main, application object, window built, shown until "
                    "its paint starts, painting to the complete frame\n");
        // The phases come from MeasureStartUp; a phase never sampled shows "-".
        for (const Program& program : programs) {
            std::printf("  %-17s %s, %s, %s, %s, %s\n", program.name,
                Cell(MedianOf(program.samples, "startup_main_ms"), 1).c_str(),
                Cell(MedianOf(program.samples, "startup_toolkit_ms"), 1).c_str(),
                Cell(MedianOf(program.samples, "startup_window_ms"), 1).c_str(),
                Cell(MedianOf(program.samples, "startup_paint_start_ms"), 1).c_str(),
                Cell(MedianOf(program.samples, "startup_first_frame_ms"), 1).c_str());
        }
        // These figures come from the game's play runs; a baseline that never prints them leaves
        // nothing for them here.
        std::printf("game runs (medians): %s jumps, %s games ended early, %s error boxes; gaps measured: "
                    "motion %s, score %s\n",
            Cell(MedianOf(game.samples, "jumps"), 0).c_str(),
            Cell(MedianOf(game.samples, "games_ended"), 0).c_str(),
            Cell(MedianOf(game.samples, "error_boxes"), 0).c_str(),
            Cell(MedianOf(game.samples, "t0_gaps"), 0).c_str(),
            Cell(MedianOf(game.samples, "t1_gaps"), 0).c_str());
        std::printf("%s\n", allMet ? "every target met" : "some targets missed");

        std::printf(
            "\nPeers a player might choose instead, for context: spawn to the window mapped, as the X "
            "server reports it (no target)\n");
        // A peer with no sample shows "no window"; misses are counted after its spread.
        for (const Mapped& entry : mapped) {
            std::string line = entry.ms.empty() ? std::string("no window") : Spread(entry.ms);
            if (entry.missed > 0) {
                line += "; " + std::to_string(entry.missed) + " showed no window in time";
            }
            std::printf("  %-17s %s\n", entry.name.c_str(), line.c_str());
        }
        for (const std::string& note : peerNotes) {
            std::printf("  %s\n", note.c_str());
        }

        std::printf(
            "\nThe Windows build under Wine, against a bare Win32 window of the same size, all started "
            "as \"wine program.exe\", and the bare window playing the tune through MCI as the .exe does, "
            "the floor of the start-up and memory targets. Wine is not Windows: these are Wine's "
            "figures.\n");
        // Without the Wine measurements the table ends here; the exit status is 0 whether or not
        // the targets were met.
        if (!underWine) {
            std::printf("  not measured: %s\n",
                options.wineNote.empty() ? "no .exe or no X server" : options.wineNote.c_str());
            return 0;
        }
        // One more column than the main table: the comparison with bare and tune comes after the
        // verdict.
        constexpr const char* kWineFormat = "%-36s %6s %6s %7s %8s  %-22s %-4s %s";
        PrintLine(
            kWineFormat, {"figure", "bare", "bare+", ".exe", "vs bare", "target", "met", "vs bare+tune"});
        PrintLine(kWineFormat, {"", "", "tune", "", "", "", "", ""});
        const Samples& wineBare = wine[0].samples;
        const Samples& wineBareTune = wine[1].samples;
        const Samples& wineGame = wine[2].samples;
        bool wineMet = true;
        // The .exe's figure as a ratio to a floor, as the excess over it, or on
        // its own. The targets with a floor take the bare window playing the
        // tune: MCI's MP3 playback alone costs Wine tens of MiB, which the
        // .exe cannot play without.
        enum class Compare
        {
            Ratio,
            Excess,
            Own,
        };
        // Judged against the bare window playing the tune: with a start-up of 400 ms there and 460
        // ms for the .exe, 1.15 x meets the 1.2 limit. The comparison with the bare window alone
        // is printed but not judged.
        const auto wineRow = [&](const char* label, const char* key, double scale, Compare compare,
                                 double limit, const char* target) {
            const auto median = [&](const Samples& samples) {
                std::optional<double> value = MedianOf(samples, key);
                if (value) {
                    *value *= scale;
                }
                return value;
            };
            const std::optional<double> b = median(wineBare);
            const std::optional<double> t = median(wineBareTune);
            const std::optional<double> g = median(wineGame);
            const auto versus = [&](const std::optional<double>& floor) -> std::optional<double> {
                if (!g || !floor || compare == Compare::Own) {
                    return std::nullopt;
                }
                return compare == Compare::Ratio ? *g / *floor : *g - *floor;
            };
            const auto text = [&](const std::optional<double>& value) {
                if (!value) {
                    return std::string("-");
                }
                char number[32];
                std::snprintf(number, sizeof number, compare == Compare::Ratio ? "%.2f x" : "%+.2f", *value);
                return std::string(number);
            };
            // Own rows compare the .exe's figure itself with the limit; the other rows compare it
            // with the tune's window.
            const std::optional<double> compared = compare == Compare::Own ? g : versus(t);
            const bool met = compared && *compared <= limit;
            wineMet = wineMet && met;
            // The decimals follow the largest of the three medians, as in the main table.
            const int decimals = Decimals(
                std::max({std::abs(b.value_or(0)), std::abs(t.value_or(0)), std::abs(g.value_or(0))}));
            PrintLine(kWineFormat,
                {label, Cell(b, decimals), Cell(t, decimals), Cell(g, decimals), text(versus(b)), target,
                    met ? "yes" : "NO", text(versus(t))});
        };
        wineRow("start-up to window mapped, ms", "wine_startup_ms", 1, Compare::Ratio, 1.2,
            "<= 1.2 x bare+tune");
        wineRow("peak working set, MiB", "wine_peak_kib", 1.0 / 1024, Compare::Excess, 1.5,
            "<= bare+tune + 1.5 MiB");
        wineRow("motion tick lateness, median, ms", "wine_late_median_ms", 1, Compare::Own, 1, "<= 1 ms");
        wineRow("motion tick lateness, 99th pct, ms", "wine_late_p99_ms", 1, Compare::Own, 3, "<= 3 ms");
        char sizes[64];
        // 2,621,440 bytes is 2.50 MiB, which still meets the 2.5 MiB target; with no size given,
        // exeMib is 0 and the target is missed.
        const double exeMib = options.exeBytes / 1048576.0;
        std::snprintf(sizes, sizeof sizes, "%.2f", exeMib);
        const bool sizeMet = exeMib > 0 && exeMib <= 2.5;
        wineMet = wineMet && sizeMet;
        PrintLine(kWineFormat,
            {".exe size as built, MiB", "", "", sizes, "", "<= 2.5 MiB", sizeMet ? "yes" : "NO"});
        // The size without symbols is shown for comparison, with no target and no verdict.
        std::snprintf(sizes, sizeof sizes, "%.2f", options.exeStrippedBytes / 1048576.0);
        PrintLine(kWineFormat, {".exe size without symbols, MiB", "", "", sizes, "", "", ""});
        // Runs that xdotool could not drive are counted per program; their figures are absent from
        // the medians above.
        for (const WineProgram& program : wine) {
            if (const auto found = program.samples.find("wine_not_driven"); found != program.samples.end()) {
                std::printf(
                    "  %s: xdotool could not drive it in %zu of its runs, whose figures are left out\n",
                    program.name, found->second.size());
            }
        }
        std::printf(
            "  the .exe runs without symbols, as the packages ship it. Each window is activated; the "
            ".exe's game is prepared (MULAI) and started with Up held, so that the runner clears every "
            "cactus and the tune plays to the end of the run\n");
        std::printf(
            "  start-up ends at the window mapped, which the X server reports, not at a painted frame; "
            "the peak working set is the Wine process's peak resident memory 8 s after the start\n");
        std::printf(
            "  motion tick lateness: the gaps between the frames each window shows from 3 s to 8 s after "
            "the start, less the 10 ms interval, timed here as the X server reports them (DAMAGE): they "
            "include Wine's timer, the paint, Wine's copy to the X server, the server and this watcher's "
            "own wake-up; frames per run (medians): bare %s, bare + tune %s, .exe %s\n",
            Cell(MedianOf(wineBare, "wine_frames"), 0).c_str(),
            Cell(MedianOf(wineBareTune, "wine_frames"), 0).c_str(),
            Cell(MedianOf(wineGame, "wine_frames"), 0).c_str());
        std::printf("%s\n", wineMet ? "every Windows target met" : "some Windows targets missed");
        return 0;
    } catch (const std::exception& error) {
        // Any failure, an option, a child or the X server, ends the program with its message and
        // status 1.
        std::fprintf(stderr, "bench_table: %s\n", error.what());
        return 1;
    }
}
