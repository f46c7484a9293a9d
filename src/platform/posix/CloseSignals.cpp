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
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

CloseSignalPipe::CloseSignalPipe()
{
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : closeSignals) {
        sigaction(signal, &action, nullptr);
    }
}

CloseSignalPipe::~CloseSignalPipe()
{
    if (!IsOpen()) {
        return;
    }
    for (const int signal : closeSignals) {
        std::signal(signal, SIG_DFL);
    }
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

bool CloseSignalPipe::IsOpen() const
{
    return signalPipe[0] >= 0;
}

int CloseSignalPipe::ReadEnd() const
{
    return signalPipe[0];
}

void CloseSignalPipe::Drain() const
{
    char buffer[16];
    while (read(signalPipe[0], buffer, sizeof buffer) > 0) { }
}

} // namespace platform
