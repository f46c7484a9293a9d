/*
 * Decodes the build-embedded four-bit Retry bitmap into top-row-first ARGB pixels, with its
 * bottom-left colour made transparent, and derives a greyed copy from it. RetryGlyph builds both
 * once, on its first call, as function-local statics; the greyed one is made after the decoded one
 * and from it.
 */
#include "ButtonGlyph.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

// Written by gondravi_embed at build time from the four-bit bitmap that
// gondravi_bmpmake drew from assets/retry.txt.
extern const std::uint8_t gondraviRetryGlyph[];
extern const std::size_t gondraviRetryGlyphSize;

namespace platform {

namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;
constexpr std::uint32_t EtchedGrey = Opaque | 0x808080u;
constexpr std::uint32_t Shadow = Opaque | 0xFFFFFFu;

std::uint32_t U32(const std::uint8_t* p)
{
    // Little-endian; the top byte is widened first so the shift never reaches an int's sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Our own build's four-bit bitmap, bottom row first.
TGlyphImage Decode(const std::uint8_t* file, std::size_t size)
{
    if (size < 54 || file[0] != 'B' || file[1] != 'M' || file[28] != 4) {
        throw std::logic_error("the glyph is no four-bit bitmap");
    }
    TGlyphImage image;
    image.width = static_cast<int>(U32(file + 18));
    image.height = static_cast<int>(U32(file + 22));
    const std::uint8_t* palette = file + 14 + U32(file + 14);
    const std::uint8_t* pixels = file + U32(file + 10);
    // Rows are padded to whole 32-bit words: a width of 9 is 36 bits, so (36 + 31) / 32 * 4 gives
    // 8 bytes.
    const std::size_t stride = (static_cast<std::size_t>(image.width) * 4 + 31) / 32 * 4;
    image.argb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // File rows run bottom first.
        const std::uint8_t* row = pixels + static_cast<std::size_t>(image.height - 1 - y) * stride;
        for (int x = 0; x < image.width; ++x) {
            // The even pixel is the high nibble: x = 3 reads the low nibble of byte 1.
            const int index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15;
            const std::uint8_t* entry = palette + 4 * index;
            // Colour-table entries are stored blue, green, red, then a spare byte.
            image.argb[static_cast<std::size_t>(y * image.width + x)]
                = Opaque | entry[2] << 16 | entry[1] << 8 | entry[0];
        }
    }
    // Output row height - 1 is the bottom row, so this is the bottom-left pixel.
    const std::uint32_t clear = image.argb[static_cast<std::size_t>((image.height - 1) * image.width)];
    for (std::uint32_t& pixel : image.argb) {
        pixel = pixel == clear ? 0u : pixel;
    }
    return image;
}

// The shape is every pixel at least half inked, by its green's distance from
// the face: the faint edge shades would only blur the etching.
bool Inked(std::uint32_t pixel)
{
    const int red = static_cast<int>(pixel >> 16 & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    // Red plus blue must be at most 240: pure green (0) counts, while white (510) and transparent
    // pixels do not.
    return (pixel >> 24) != 0 && red + blue <= 2 * 0x78;
}

TGlyphImage Greyed(const TGlyphImage& glyph)
{
    TGlyphImage grey = glyph;
    std::fill(grey.argb.begin(), grey.argb.end(), 0u);
    const auto at = [&glyph](int x, int y) { return static_cast<std::size_t>(y * glyph.width + x); };
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            // Shadows go first so the etched pass overwrites them where the two overlap; any
            // shadow that would fall past the right or bottom edge is dropped.
            if (Inked(glyph.argb[at(x, y)]) && x + 1 < glyph.width && y + 1 < glyph.height) {
                grey.argb[at(x + 1, y + 1)] = Shadow;
            }
        }
    }
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (Inked(glyph.argb[at(x, y)])) {
                grey.argb[at(x, y)] = EtchedGrey;
            }
        }
    }
    return grey;
}

} // namespace

const TGlyphImage& RetryGlyph(bool enabled)
{
    static const TGlyphImage glyph = Decode(gondraviRetryGlyph, gondraviRetryGlyphSize);
    static const TGlyphImage greyed = Greyed(glyph);
    return enabled ? glyph : greyed;
}

} // namespace platform
