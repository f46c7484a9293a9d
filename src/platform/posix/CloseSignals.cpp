/*
 * Turns close signals into bytes on one process-wide, non-blocking pipe. The owner watches ReadEnd
 * and calls Drain; the deleter restores the default actions and closes the pipe.
 */
#include "CloseSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// One pipe for the process: the handler can reach no object.
int signalPipe[2] = {-1, -1};
constexpr std::array<int, 3> closeSignals = {SIGTERM, SIGHUP, SIGINT};

extern "C" void OnCloseSignal(int)
{
    // Saved and restored so the interrupted code sees its own errno.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

CloseSignalPipe::CloseSignalPipe()
{
    // Non-blocking, so a handler never stalls on a full pipe and Drain stops once the pipe is
    // empty.
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    installed.reset(signalPipe);
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : closeSignals) {
        sigaction(signal, &action, nullptr);
    }
}

void CloseSignalPipe::Uninstall::operator()(int* pipe) const
{
    for (const int signal : closeSignals) {
        std::signal(signal, SIG_DFL);
    }
    close(pipe[0]);
    close(pipe[1]);
    pipe[0] = pipe[1] = -1;
}

int CloseSignalPipe::ReadEnd() const
{
    return installed ? installed.get()[0] : -1;
}

void CloseSignalPipe::Drain() const
{
    char buffer[16];
    // Ends when read returns 0 or fails, as it does on an empty pipe.
    while (read(ReadEnd(), buffer, sizeof buffer) > 0) { }
}

} // namespace platform
