#pragma once
// Files and the clock, as the program needs them.

#include <cstddef>
#include <cstdint>
#include <string>

// The system's temporary directory, ending with the separator ("/tmp/").
std::string GetTempPath();

// The separator of a path's parts: "/", or "\\" on Windows.
std::string PathSeparator();

// Tells the system that the bytes, read-only pages of the program's own file,
// are no longer needed; pages shared with other data are left alone.
void ReleaseProgramBytes(const void* data, std::size_t size);

// A file this process creates for itself: created exclusively (an existing
// name, or a link planted under it, is never opened or followed), readable and
// writable by its owner only, and closed when the object goes.
class TNewFile
{
public:
    // Raises EFCreateError: Cannot create file "<path>". <system text>
    explicit TNewFile(const std::string& path);
    ~TNewFile();
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    // Writes all of it; a write that falls short raises EWriteError "Stream write error".
    void Write(const void* data, std::size_t size);

private:
    std::intptr_t handle = -1; // the system's descriptor or handle
};

// Deletes the file; the result may be ignored.
bool DeleteFile(const std::string& path);

// Deletes the file also when the process ends in a way it did not choose but
// that still runs the exit handlers (the toolkit exits when the display goes).
void DeleteFileAtExit(const std::string& path);

struct TLocalTime
{
    int year = 0; // four digits
    int month = 0; // 1 to 12
    int day = 0; // 1 to 31
    int hour = 0; // 0 to 23
    int minute = 0;
    int second = 0;
    int millisecond = 0; // 0 to 999
};

TLocalTime Now();
