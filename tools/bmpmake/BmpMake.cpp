// Writes a one-bit bitmap file from text art ('#' black, '.' white, top row
// first). The two header layouts differ only in a few fields, exactly as the
// game's files have always carried them:
//   gondravi_bmpmake small <art.txt> <out.bmp>
//   gondravi_bmpmake strip <art.txt> <out.bmp> [turned]
// "turned" writes the picture rotated by half a turn, so the ceiling is the
// ground drawn once.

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

std::vector<std::uint8_t> Encode(const Art& art, bool strip)
{
    const std::uint32_t width = static_cast<std::uint32_t>(art.front().size());
    const std::uint32_t height = static_cast<std::uint32_t>(art.size());
    const std::uint32_t stride = (width + 31) / 32 * 4;
    const std::uint32_t pixelBytes = stride * height;
    const std::uint32_t offset = 14 + 40 + 8;
    const std::uint8_t reserved = strip ? 255 : 0;

    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + pixelBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, 0);
    Put32(out, strip ? 0 : pixelBytes);
    Put32(out, 3780);
    Put32(out, 3780);
    Put32(out, strip ? 2 : 0);
    Put32(out, strip ? 2 : 0);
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

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        const bool shapeOk = (args.size() == 3 && (args[0] == "small" || args[0] == "strip"))
            || (args.size() == 4 && args[0] == "strip" && args[3] == "turned");
        if (!shapeOk) {
            std::cerr << "usage: gondravi_bmpmake small|strip <art.txt> <out.bmp> [turned]\n";
            return 2;
        }
        Art art = ReadTextArt(args[1]);
        if (args.size() == 4) {
            art = TurnedHalf(art);
        }
        const std::vector<std::uint8_t> bytes = Encode(art, args[0] == "strip");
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
