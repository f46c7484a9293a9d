/*
 * Unpacks one row-major ARGB word into a colour, dropping alpha.
 */
#include "Grab.h"

TRgb TPixels::At(int x, int y) const
{
    // at() throws std::out_of_range past the buffer's end.
    const std::uint32_t pixel = argb.at(
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return TRgb {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
        static_cast<std::uint8_t>(pixel)};
}
