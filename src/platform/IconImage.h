#pragma once
// One square image of the application icon, as the program holds it.

#include <cstddef>
#include <cstdint>

struct TIconImage
{
    int size; // pixels square
    // size * size pixels 0xAARRGGBB (straight alpha), the top row first; null
    // where only the PNG is kept. Shown as they are: nothing to decode.
    const std::uint32_t* pixels;
    // The same image as a PNG file.
    const std::uint8_t* png;
    std::size_t bytes;
};
