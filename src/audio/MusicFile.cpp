#include "MusicFile.h"

#include "Exceptions.h"
#include "Resources.h"
#include "Stream.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

namespace {

// Enough for any honest clash (two starts in one millisecond); past that
// someone is squatting on the names and the error says so.
constexpr int alternativeNames = 20;

std::string TwoDigits(int value)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

std::string AlternativeName(const std::string& path, int attempt)
{
    const std::string extension = ".mp3";
    const bool hasExtension = path.size() >= extension.size()
        && path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
    const std::string stem = hasExtension ? path.substr(0, path.size() - extension.size()) : path;
    return stem + "-" + std::to_string(attempt) + (hasExtension ? extension : "");
}

} // namespace

std::string GetTempDir()
{
    return GetTempPath();
}

std::string MusicPath(const std::string& dir, const TLocalTime& time)
{
    char milliseconds[8];
    std::snprintf(milliseconds, sizeof milliseconds, "%03d", time.millisecond % 1000);
    return dir + PathSeparator() + TwoDigits(time.year) + TwoDigits(time.month) + TwoDigits(time.day)
        + TwoDigits(time.hour) + TwoDigits(time.minute) + TwoDigits(time.second) + milliseconds + ".mp3";
}

void WriteTuneFile(std::string& musicPath)
{
    const std::unique_ptr<TStream> tune = OpenResStream("bgm");
    WriteTuneFile(musicPath, *tune);
    // The tune lies in the program's own read-only pages: once it is written
    // out they are only a cost, and the system reads them in again should
    // anything touch them.
    const std::span<const std::uint8_t> bytes = ResourceBytes("bgm");
    ReleaseProgramBytes(bytes.data(), bytes.size());
}

void WriteTuneFile(std::string& musicPath, TStream& tune)
{
    // The bytes are read once, before the file is made. A stream over bytes in
    // memory (every resource is one) is read in place, where they lie; any
    // other into a buffer of their size, which nothing needs filled first.
    const std::size_t wantedBytes = tune.Size() > tune.Position() ? tune.Size() - tune.Position() : 0;
    std::unique_ptr<std::uint8_t[]> buffer;
    std::span<const std::uint8_t> bytes;
    if (auto* const inMemory = dynamic_cast<TBytesStream*>(&tune)) {
        bytes = {inMemory->Data() + inMemory->Position(), wantedBytes};
        inMemory->SetPosition(inMemory->Size());
    } else {
        // Default-initialised (not zeroed), as make_unique_for_overwrite
        // would give, which not every standard library has yet.
        buffer.reset(new std::uint8_t[wantedBytes]);
        std::size_t filled = 0;
        while (filled < wantedBytes) {
            const std::size_t read = tune.Read(buffer.get() + filled, wantedBytes - filled);
            if (read == 0) {
                break;
            }
            filled += read;
        }
        bytes = {buffer.get(), filled};
    }

    const std::string wanted = musicPath;
    for (int attempt = 0;; ++attempt) {
        const std::string path = attempt == 0 ? wanted : AlternativeName(wanted, attempt);
        musicPath = path;
        try {
            TNewFile file(path);
            // Whatever way the program ends, the file goes with it.
            DeleteFileAtExit(path);
            file.Write(bytes.data(), bytes.size());
            return;
        } catch (const EFCreateError& error) {
            if (!error.NameTaken() || attempt == alternativeNames) {
                throw;
            }
        }
    }
}
