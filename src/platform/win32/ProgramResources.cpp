#include "ProgramResources.h"

#include "Win32.h"

std::optional<std::span<const std::uint8_t>> FindProgramResource(const std::string& name)
{
    // The system compares text names without regard to case; a name with a
    // NUL in it names nothing the system could hold.
    if (name.empty() || name.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const HRSRC found = FindResourceA(nullptr, name.c_str(), MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!found) {
        return std::nullopt;
    }
    const HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) {
        return std::nullopt;
    }
    return std::span<const std::uint8_t>(
        static_cast<const std::uint8_t*>(bytes), SizeofResource(nullptr, found));
}
