#pragma once
// The signals that ask a program to end (SIGTERM, SIGHUP, SIGINT), turned
// into bytes on a pipe that the GUI thread watches: a handler may only write.

namespace platform {

class CloseSignalPipe
{
public:
    // Installs the handlers; IsOpen is false, and nothing is installed, when
    // no pipe could be made.
    CloseSignalPipe();
    // Restores the default actions and closes the pipe.
    ~CloseSignalPipe();
    CloseSignalPipe(const CloseSignalPipe&) = delete;
    CloseSignalPipe& operator=(const CloseSignalPipe&) = delete;

    bool IsOpen() const;
    // Readable when a signal has come.
    int ReadEnd() const;
    // Takes the bytes that are there, without waiting.
    void Drain() const;
};

} // namespace platform
