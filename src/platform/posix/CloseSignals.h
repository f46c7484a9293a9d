#pragma once
// The signals that ask a program to end (SIGTERM, SIGHUP, SIGINT), turned
// into bytes on a pipe that the GUI thread watches: a handler may only write.

#include <memory>

namespace platform {

class CloseSignalPipe
{
public:
    // Installs the handlers, for as long as the object lives; nothing is
    // installed when no pipe could be made.
    CloseSignalPipe();

    // Readable when a signal has come; -1 without a pipe.
    int ReadEnd() const;
    // Takes the bytes that are there, without waiting.
    void Drain() const;

private:
    // Restores the default actions and closes the pipe.
    struct Uninstall
    {
        void operator()(int* pipe) const;
    };
    std::unique_ptr<int, Uninstall> installed; // the process's one pipe
};

} // namespace platform
