#include "FontFile.h"

#include <cstddef>

// Written by gondravi_embed at build time.
extern const std::uint8_t gondraviFixedFont[];
extern const std::size_t gondraviFixedFontSize;

namespace platform {

std::span<const std::uint8_t> FixedFontFile()
{
    return {gondraviFixedFont, gondraviFixedFontSize};
}

} // namespace platform
