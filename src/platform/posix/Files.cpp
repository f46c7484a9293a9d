#include "Files.h"

#include "Exceptions.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

std::string GetTempPath()
{
    // $TMPDIR as the user set it, else /tmp. Not resolved further: a directory
    // that is missing must fail at the file's creation, where the player is
    // told, rather than quietly turn into the root directory.
    const char* tmpdir = std::getenv("TMPDIR");
    std::string path = tmpdir != nullptr && tmpdir[0] != '\0' ? tmpdir : "/tmp";
    if (path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string PathSeparator()
{
    return "/";
}

void ReleaseProgramBytes(const void* const data, const std::size_t size)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (first + page - 1) / page * page;
    const std::uintptr_t end = (first + size) / page * page;
    if (end > begin) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
}

TNewFile::TNewFile(const std::string& path)
{
    // The temporary directory is shared and the name predictable: never
    // follow a planted link and never take over someone else's file.
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    handle = fd;
    if (fd < 0) {
        const int error = errno;
        throw EFCreateError("Cannot create file \"" + path + "\". " + std::generic_category().message(error),
            error == EEXIST || error == ELOOP);
    }
}

TNewFile::~TNewFile()
{
    ::close(static_cast<int>(handle));
}

void TNewFile::Write(const void* data, std::size_t size)
{
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(static_cast<int>(handle), next, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw EWriteError("Stream write error");
        }
        next += written;
        size -= static_cast<std::size_t>(written);
    }
}

bool DeleteFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

TLocalTime Now()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local {};
    ::localtime_r(&now.tv_sec, &local);
    TLocalTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    time.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return time;
}
