/*
 * Runs one measured program as a child process. Its standard output goes to a pipe that Finish
 * reads to the end, and its standard error is appended to the log. Its TMPDIR points at a private
 * TempDir, which is removed when the Child is destroyed. spawnNs is read on the monotonic clock
 * just before the spawn. A Child still running at destruction is killed and reaped.
 */
#include "Child.h"

#include "Clock.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kChildTimeoutSeconds = 300;

} // namespace

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "gondravi-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    }
    path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Errors are ignored so that a destructor never throws.
    std::filesystem::remove_all(path, ignored);
}

void Fd::reset()
{
    if (fd >= 0) {
        close(fd);
    }
    fd = -1;
}

// args.at(0) throws std::out_of_range for an empty argument list before anything is spawned.
Child::Child(const std::vector<std::string>& args, const std::string& log)
    : program(args.at(0))
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // Any inherited TMPDIR is dropped so that the child sees exactly one, pointing at its own
        // directory.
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
    // O_CLOEXEC keeps both pipe ends out of the exec'd child; dup2 onto stdout makes a copy
    // without the flag, so the child keeps only that copy.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    readEnd = std::make_unique<Fd>(pipeFds[0]);
    // The parent's write end closes when the constructor returns, which is what lets Finish see
    // end-of-file once the child's stdout closes.
    const Fd writeEnd(pipeFds[1]);
    const Fd logFd(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (logFd.get() < 0) {
        throw std::runtime_error("cannot open " + log);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, logFd.get(), STDERR_FILENO);
    // Read right before the spawn, so start-up timings include process creation and loading.
    spawnNs = MonotonicNs();
    // posix_spawnp searches PATH for argv[0] and returns an error number instead of setting errno,
    // hence strerror(spawned).
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // Cleared so that the destructor does not signal an unstarted process.
        pid = 0;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    }
}

Child::~Child()
{
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

std::string Child::Finish()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kChildTimeoutSeconds);
    std::string output;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting = {readEnd->get(), POLLIN, 0};
        // left is recomputed on each pass, so the 300 s bound covers the whole read and not each
        // chunk.
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) == 0) {
            throw std::runtime_error(program + " did not finish in time");
        }
        const ssize_t got = read(readEnd->get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero is end-of-file; any other read error also ends the read, and the exit status then
        // decides the outcome.
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    pid = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " failed (status " + std::to_string(status) + ")");
    }
    return output;
}

void Child::Stop()
{
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    // The loop waits at most 100 × 20 ms = 2 s; a child still running keeps its pid, so the
    // destructor sends SIGKILL.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
            return;
        }
        usleep(20'000);
    }
}

bool Child::Running()
{
    // Reaps a child that has exited so that later Stop and destructor calls do not signal a reused
    // pid.
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = 0;
    }
    return pid > 0;
}
