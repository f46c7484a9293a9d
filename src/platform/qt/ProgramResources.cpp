#include "ProgramResources.h"

// The desktop keeps no resources in a program file: the build embeds the
// program's own as byte tables instead.
std::optional<std::span<const std::uint8_t>> FindProgramResource(const std::string&)
{
    return std::nullopt;
}
