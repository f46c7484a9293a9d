// Writes a one-bit bitmap file from text art ('#' black, '.' white, top row
// first). The two header layouts differ only in a few fields, exactly as the
// game's files have always carried them:
//   gondravi_bmpmake small <art.txt> <out.bmp>
//   gondravi_bmpmake strip <art.txt> <out.bmp> [turned]
// "turned" writes the picture rotated by half a turn, so the ceiling is the
// ground drawn once.
//   gondravi_bmpmake glyph <art.txt> <out.bmp>
// writes a button's glyph, up to sixteen colours named in the art, as a
// four-bit bitmap whose colour table follows the art's order.

#include "TextArt.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Art = TextArt;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The file and information headers of a bottom-up bitmap of bits a pixel,
// whose colour table of tableColours entries follows them; imageSize and
// coloursUsed as the file records them (0 lets a reader work them out).
void PutHeaders(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height, std::uint16_t bits,
    std::uint32_t tableColours, std::uint32_t pixelBytes, std::uint32_t imageSize, std::uint32_t coloursUsed)
{
    const std::uint32_t offset = 14 + 40 + 4 * tableColours;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + pixelBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 3780); // 96 dpi
    Put32(out, 3780);
    Put32(out, coloursUsed);
    Put32(out, coloursUsed);
}

std::vector<std::uint8_t> Encode(const Art& art, bool strip)
{
    const std::uint32_t width = static_cast<std::uint32_t>(art.front().size());
    const std::uint32_t height = static_cast<std::uint32_t>(art.size());
    const std::uint32_t stride = (width + 31) / 32 * 4;
    const std::uint32_t pixelBytes = stride * height;
    const std::uint8_t reserved = strip ? 255 : 0;

    std::vector<std::uint8_t> out;
    PutHeaders(out, width, height, 1, 2, pixelBytes, strip ? 0 : pixelBytes, strip ? 2 : 0);
    for (const std::uint8_t grey : {std::uint8_t {0}, std::uint8_t {255}}) {
        out.insert(out.end(), {grey, grey, grey, reserved});
    }
    for (auto row = art.rbegin(); row != art.rend(); ++row) {
        std::vector<std::uint8_t> bits(stride, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            if ((*row)[x] == '.') {
                bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), bits.begin(), bits.end());
    }
    return out;
}

std::vector<std::uint8_t> EncodeColours(const Art& art, const std::vector<ArtColour>& colours)
{
    if (colours.empty() || colours.size() > 16) {
        throw std::runtime_error("a glyph names one to sixteen colours");
    }
    const std::uint32_t width = static_cast<std::uint32_t>(art.front().size());
    const std::uint32_t height = static_cast<std::uint32_t>(art.size());
    const std::uint32_t stride = (width * 4 + 31) / 32 * 4;
    const std::uint32_t pixelBytes = stride * height;
    const std::uint32_t count = static_cast<std::uint32_t>(colours.size());

    std::vector<std::uint8_t> out;
    PutHeaders(out, width, height, 4, count, pixelBytes, pixelBytes, count);
    for (const ArtColour& colour : colours) {
        out.insert(out.end(),
            {static_cast<std::uint8_t>(colour.rgb), static_cast<std::uint8_t>(colour.rgb >> 8),
                static_cast<std::uint8_t>(colour.rgb >> 16), 0});
    }
    for (auto row = art.rbegin(); row != art.rend(); ++row) {
        std::vector<std::uint8_t> nibbles(stride, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t index = 0;
            while (colours[index].key != (*row)[x]) {
                ++index;
            }
            nibbles[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), nibbles.begin(), nibbles.end());
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        const bool shapeOk
            = (args.size() == 3 && (args[0] == "small" || args[0] == "strip" || args[0] == "glyph"))
            || (args.size() == 4 && args[0] == "strip" && args[3] == "turned");
        if (!shapeOk) {
            std::cerr << "usage: gondravi_bmpmake small|strip|glyph <art.txt> <out.bmp> [turned]\n";
            return 2;
        }
        std::vector<ArtColour> colours;
        Art art = ReadTextArt(args[1], args[0] == "glyph" ? &colours : nullptr);
        if (args.size() == 4) {
            art = TurnedHalf(art);
        }
        const std::vector<std::uint8_t> bytes
            = args[0] == "glyph" ? EncodeColours(art, colours) : Encode(art, args[0] == "strip");
        std::ofstream out(args[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw std::runtime_error("cannot write " + args[2]);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "gondravi_bmpmake: " << error.what() << '\n';
        return 1;
    }
}
