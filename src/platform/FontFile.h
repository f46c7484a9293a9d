#pragma once
// Our fixed-pitch pixel font as a TrueType file, made at build time from the
// art in assets/font.txt (tools/font) and carried in the program, so that
// every backend can hand it to the system's font machinery from memory.

#include <cstdint>
#include <cstdlib>
#include <span>

namespace platform {

// At this many pixels to the em one pixel of the art is one device pixel: the
// font is drawn crisp at whole multiples of it. Its cell is 8 x 15 pixels,
// the baseline under the twelfth row.
constexpr int FontPixelsPerEm = 16;

// The family name the font file carries.
constexpr char FixedFontFamily[] = "Gondravi Pixel";

// The stored layout asks for the old fixed font by height; -32 was 16 x 30 a
// character: our 8 x 15 cell at the nearest whole multiple, so its pixels stay square.
inline int FixedFontMultiple(int height)
{
    const int multiple = (std::abs(height) + FontPixelsPerEm / 2) / FontPixelsPerEm;
    return multiple < 1 ? 1 : multiple;
}

std::span<const std::uint8_t> FixedFontFile();

} // namespace platform
