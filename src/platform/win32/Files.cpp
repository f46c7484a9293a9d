#include "Files.h"

#include "Exceptions.h"
#include "Win32.h"

#include <cstdlib>

namespace {

std::string SystemText(DWORD error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "Error " + std::to_string(error);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

} // namespace

std::string GetTempPath()
{
    // A directory whose name does not fit the system's path length has no
    // place in a path built from it: then the text is empty, as when the
    // call fails.
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof path, path);
    return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
}

std::string PathSeparator()
{
    return "\\";
}

// The program file's pages are the system's to drop when memory is short.
void ReleaseProgramBytes(const void*, std::size_t) { }

TNewFile::TNewFile(const std::string& path)
{
    // The temporary directory is shared and the name predictable: never take
    // over a file that is already there.
    const HANDLE file
        = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        throw EFCreateError("Cannot create file \"" + path + "\". " + SystemText(error),
            error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
    }
    handle = reinterpret_cast<std::intptr_t>(file);
}

TNewFile::~TNewFile()
{
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

void TNewFile::Write(const void* data, std::size_t size)
{
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(handle), next, chunk, &written, nullptr) || written == 0) {
            throw EWriteError("Stream write error");
        }
        next += written;
        size -= written;
    }
}

bool DeleteFile(const std::string& path)
{
    return DeleteFileA(path.c_str()) != FALSE;
}

TLocalTime Now()
{
    SYSTEMTIME local {};
    GetLocalTime(&local);
    TLocalTime time;
    time.year = local.wYear;
    time.month = local.wMonth;
    time.day = local.wDay;
    time.hour = local.wHour;
    time.minute = local.wMinute;
    time.second = local.wSecond;
    time.millisecond = local.wMilliseconds;
    return time;
}
