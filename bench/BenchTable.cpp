// Runs the bare window and the game run several times, interleaved so that a
// change of machine load hits both alike, then the handler benchmark, and
// prints one table of medians with the ratio to the bare window and whether
// each target is met. Start-up is timed from here: the clock is read just
// before the child is spawned and the child reports the end of its first
// paint on the same clock.
#include "Clock.h"
#include "Stats.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Figures = std::map<std::string, double>;
using Samples = std::map<std::string, std::vector<double>>;

constexpr int kChildTimeoutSeconds = 300;
// Start-ups take milliseconds and scatter most with the machine's load, so
// each run takes a few of them.
constexpr int kStartUpsPerRun = 3;

struct Options
{
    int runs = 5;
    double seconds = 10.0;
    std::string bare;
    std::string game;
    std::string handlers;
    std::string log = "/dev/null";
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--runs") {
            options.runs = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--seconds") {
            options.seconds = std::atof(value.c_str());
        } else if (name == "--bare") {
            options.bare = value;
        } else if (name == "--game") {
            options.game = value;
        } else if (name == "--handlers") {
            options.handlers = value;
        } else if (name == "--log") {
            options.log = value;
        } else {
            throw std::runtime_error("unknown option " + name);
        }
    }
    if (options.bare.empty() || options.game.empty() || options.handlers.empty() || options.seconds <= 0) {
        throw std::runtime_error(
            "usage: bench_table --bare P --game P --handlers P [--runs N] [--seconds S] [--log FILE]");
    }
    return options;
}

// A directory of the child's own for TMPDIR, gone with this object.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "gondravi-bench.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
        }
        path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

class Fd
{
public:
    explicit Fd(int fd = -1)
        : fd(fd)
    {
    }
    ~Fd()
    {
        if (fd >= 0) {
            close(fd);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd; }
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

struct ChildResult
{
    std::int64_t spawnNs = 0;
    std::string output;
};

// Runs the program to its end with the log as standard error, and returns
// what it printed on standard output.
ChildResult RunChild(const std::vector<std::string>& args, const std::string& log)
{
    TempDir tempDir;
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "TMPDIR=", 7) != 0) {
            env.emplace_back(*entry);
        }
    }
    env.push_back("TMPDIR=" + tempDir.path.string());
    std::vector<char*> envp;
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = args;
    std::vector<char*> argv;
    for (std::string& arg : argCopy) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    Fd readEnd(pipeFds[0]);
    Fd writeEnd(pipeFds[1]);
    const Fd logFd(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (logFd.get() < 0) {
        throw std::runtime_error("cannot open " + log);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, logFd.get(), STDERR_FILENO);
    ChildResult result;
    pid_t pid = 0;
    result.spawnNs = MonotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(spawned));
    }
    writeEnd.reset();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kChildTimeoutSeconds);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting = {readEnd.get(), POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            throw std::runtime_error(args[0] + " did not finish in time");
        }
        const ssize_t got = read(readEnd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(args[0] + " failed (status " + std::to_string(status) + "), see " + log);
    }
    return result;
}

// "key value" lines; with a prefix word ("handler name value") the key is the name.
Figures ParseFigures(const std::string& output)
{
    Figures figures;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        if (parts.size() >= 2) {
            figures[parts[parts.size() - 2]] = std::strtod(parts.back().c_str(), nullptr);
        }
    }
    return figures;
}

double Require(const Figures& figures, const std::string& key, const std::string& program)
{
    const auto found = figures.find(key);
    if (found == figures.end()) {
        throw std::runtime_error(program + " printed no " + key);
    }
    return found->second;
}

void MeasureStartUp(const std::string& program, const std::string& log, Samples& into)
{
    const ChildResult child = RunChild({program, "--first-paint"}, log);
    const Figures figures = ParseFigures(child.output);
    const double spawnNs = static_cast<double>(child.spawnNs);
    const double paintedNs = Require(figures, "first_paint_ns", program);
    into["startup_ms"].push_back((paintedNs - spawnNs) / 1e6);
    // The phases, each from the end of the one before.
    double phaseStart = spawnNs;
    for (const char* phase : {"main", "toolkit", "window"}) {
        const double at = Require(figures, std::string(phase) + "_ns", program);
        into[std::string("startup_") + phase + "_ms"].push_back((at - phaseStart) / 1e6);
        phaseStart = at;
    }
    into["startup_paint_ms"].push_back((paintedNs - phaseStart) / 1e6);
}

void MeasurePlay(const std::string& program, double seconds, const std::string& log, Samples& into)
{
    const ChildResult child = RunChild({program, "--play", std::to_string(seconds)}, log);
    for (const auto& [key, value] : ParseFigures(child.output)) {
        into[key].push_back(value);
    }
}

std::optional<double> MedianOf(const Samples& samples, const std::string& key)
{
    const auto found = samples.find(key);
    if (found == samples.end() || found->second.empty()) {
        return std::nullopt;
    }
    return Median(found->second);
}

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    std::string five;
    file >> one >> five;
    return one + " (5 min " + five + ")";
}

struct Row
{
    const char* label;
    const char* key; // in the bare window's and the game's samples
    double scale; // from the sample's unit to the table's
    const char* target;
    // Whether the game's figure meets the target, given the bare window's (may be absent).
    std::function<bool(double game, std::optional<double> bare)> met;
};

std::string Cell(std::optional<double> value, int decimals)
{
    if (!value) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

// Columns without trailing blanks, so the table can be pasted as it is.
void PrintRow(const std::string& label, const std::string& bare, const std::string& game,
    const std::string& ratio, const std::string& target, const std::string& met)
{
    char line[256];
    std::snprintf(line, sizeof line, "%-36s %11s %11s %7s  %-16s %s", label.c_str(), bare.c_str(),
        game.c_str(), ratio.c_str(), target.c_str(), met.c_str());
    std::string text = line;
    text.erase(text.find_last_not_of(' ') + 1);
    std::printf("%s\n", text.c_str());
}

int Decimals(double value)
{
    const double size = std::abs(value);
    return size >= 100 ? 0 : size >= 10 ? 1 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = ParseOptions(argc, argv);
        const std::string loadBefore = LoadAverage();
        Samples bare;
        Samples game;
        for (int run = 1; run <= options.runs; ++run) {
            std::fprintf(stderr, "run %d of %d: start-up, then %.0f s of play each\n", run, options.runs,
                options.seconds);
            for (int i = 0; i < kStartUpsPerRun; ++i) {
                MeasureStartUp(options.bare, options.log, bare);
                MeasureStartUp(options.game, options.log, game);
            }
            MeasurePlay(options.bare, options.seconds, options.log, bare);
            MeasurePlay(options.game, options.seconds, options.log, game);
        }
        std::fprintf(stderr, "handlers: %d repetitions\n", options.runs);
        const ChildResult handlerRun
            = RunChild({options.handlers, "--benchmark_repetitions=" + std::to_string(options.runs),
                           "--benchmark_report_aggregates_only=true", "--benchmark_color=false"},
                options.log);
        for (const auto& [name, microseconds] : ParseFigures(handlerRun.output)) {
            game["handler_" + name].push_back(microseconds);
        }
        const std::string loadAfter = LoadAverage();

        const auto ratioAtMost = [](double limit) {
            return [limit](double g, std::optional<double> b) { return b && *b > 0 && g / *b <= limit; };
        };
        const auto atMost
            = [](double limit) { return [limit](double g, std::optional<double>) { return g <= limit; }; };
        const std::vector<Row> rows = {
            {"start-up to first paint, ms", "startup_ms", 1, "<= 1.2 x bare", ratioAtMost(1.2)},
            {"CPU per 10 s of play, ms", "cpu_ms_per_10s", 1, "<= 1.5 x bare", ratioAtMost(1.5)},
            {"motion tick lateness, median, ms", "t0_late_median_ms", 1, "<= 1 ms", atMost(1)},
            {"motion tick lateness, 99th pct, ms", "t0_late_p99_ms", 1, "<= 3 ms", atMost(3)},
            {"score tick lateness, median, ms", "t1_late_median_ms", 1, "", nullptr},
            {"score tick lateness, 99th pct, ms", "t1_late_p99_ms", 1, "", nullptr},
            {"peak resident memory, MiB", "peak_rss_kib", 1.0 / 1024, "<= bare + 8 MiB",
                [](double g, std::optional<double> b) { return b && g <= *b + 8; }},
            {"t0Timer per call, us", "handler_t0Timer", 1, "<= 50 us", atMost(50)},
            {"t1Timer per call (no pump), us", "handler_t1Timer", 1, "<= 50 us", atMost(50)},
            {"FormKeyUp per call, us", "handler_FormKeyUp", 1, "<= 50 us", atMost(50)},
        };

        std::printf("Gondravi benchmarks: medians of %d runs (%d start-ups), %.0f s of play each; %ld cores; "
                    "QPA %s%s%s\n",
            options.runs, options.runs * kStartUpsPerRun, options.seconds, sysconf(_SC_NPROCESSORS_ONLN),
            std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "xcb",
            std::getenv("DISPLAY") ? " on display " : "",
            std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        std::printf("load average before %s, after %s\n\n", loadBefore.c_str(), loadAfter.c_str());
        PrintRow("figure", "bare window", "game", "ratio", "target", "met");
        bool allMet = true;
        for (const Row& row : rows) {
            std::optional<double> b = MedianOf(bare, row.key);
            std::optional<double> g = MedianOf(game, row.key);
            if (b) {
                *b *= row.scale;
            }
            if (g) {
                *g *= row.scale;
            }
            const int decimals = Decimals(std::max(b.value_or(0), g.value_or(0)));
            std::string ratio = "-";
            // A ratio of lateness that may be negative says nothing.
            if (b && g && *b > 0 && *g > 0) {
                char text[16];
                std::snprintf(text, sizeof text, "%.2f", *g / *b);
                ratio = text;
            }
            std::string verdict;
            if (row.met && g) {
                const bool met = row.met(*g, b);
                allMet = allMet && met;
                verdict = met ? "yes" : "NO";
            }
            PrintRow(row.label, Cell(b, decimals), Cell(g, decimals), ratio, row.target, verdict);
        }
        std::printf("\ngame runs (medians): %s jumps, %s games ended early, %s error boxes; gaps measured: "
                    "motion %s, score %s\n",
            Cell(MedianOf(game, "jumps"), 0).c_str(), Cell(MedianOf(game, "games_ended"), 0).c_str(),
            Cell(MedianOf(game, "error_boxes"), 0).c_str(), Cell(MedianOf(game, "t0_gaps"), 0).c_str(),
            Cell(MedianOf(game, "t1_gaps"), 0).c_str());
        for (const auto& [name, samples] : {std::pair {"bare window", &bare}, std::pair {"game", &game}}) {
            std::printf("start-up of the %s, ms: %s to main, %s application object, %s window, %s show and "
                        "first paint\n",
                name, Cell(MedianOf(*samples, "startup_main_ms"), 1).c_str(),
                Cell(MedianOf(*samples, "startup_toolkit_ms"), 1).c_str(),
                Cell(MedianOf(*samples, "startup_window_ms"), 1).c_str(),
                Cell(MedianOf(*samples, "startup_paint_ms"), 1).c_str());
        }
        std::printf("%s\n", allMet ? "every target met" : "some targets missed");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_table: %s\n", error.what());
        return 1;
    }
}
