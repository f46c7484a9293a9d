#pragma once
// A program the table maker starts and waits for, in a TMPDIR of its own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// A directory of the child's own for TMPDIR, gone with this object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

// A file descriptor, closed with this object.
class Fd
{
public:
    explicit Fd(int fd = -1)
        : fd(fd)
    {
    }
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd; }
    void reset();

private:
    int fd;
};

// A started program with a TMPDIR of its own, its standard output on a pipe
// and its standard error appended to the log. Killed if still running when
// the object goes.
class Child
{
public:
    // The spawn time is read just before the spawn, on the clock the
    // programs report their own moments on.
    Child(const std::vector<std::string>& args, const std::string& log);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Everything it prints until it ends; it must end well and in time.
    std::string Finish();

    // Asks it to end, and makes sure it has.
    void Stop();

    // Whether it still runs; one that ended is reaped.
    bool Running();

    std::int64_t SpawnNs() const { return spawnNs; }
    pid_t Pid() const { return pid; }

private:
    TempDir tempDir;
    std::string program;
    std::unique_ptr<Fd> readEnd;
    pid_t pid = 0;
    std::int64_t spawnNs = 0;
};
