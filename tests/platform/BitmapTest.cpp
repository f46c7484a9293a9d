/*
 * Builds one-bit bitmap files in memory with MakeBmp, loads them into TBitmap through a
 * TBytesStream and reads the indices back with Pixels. Pixels uses the same '#'/'.' mapping, so
 * equality with the art proves the decoding. The tests cover both row orders and the palette,
 * loading from a stream's current position, and rejection of malformed headers with the picture
 * kept and OnChange silent. They also cover fields writers omit and out-of-range pixel reads.
 */
#include "Bitmap.h"
#include "Exceptions.h"
#include "Stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits little-endian.
void Set16(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Set32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    Set16(bytes, at, value & 0xFFFF);
    Set16(bytes, at + 2, value >> 16);
}

// A one-bit bitmap file of the given art ('#' index 0, '.' index 1), rows
// stored bottom-up unless topDown; colour 0 red, colour 1 blue so that the
// table's byte order shows.
Bytes MakeBmp(const std::vector<std::string>& art, bool topDown = false)
{
    const std::uint32_t width = static_cast<std::uint32_t>(art.front().size());
    const std::uint32_t height = static_cast<std::uint32_t>(art.size());
    // Rows are padded to whole 32-bit words: 33 pixels need 2 words, 8 bytes.
    const std::uint32_t stride = (width + 31) / 32 * 4;
    // 62 bytes: the 14-byte file header, the 40-byte info header and two 4-byte palette entries;
    // fields left unset stay 0, meaning no compression.
    Bytes bytes(62 + stride * height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Set32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Set32(bytes, 10, 62);
    Set32(bytes, 14, 40);
    Set32(bytes, 18, width);
    // A negative height marks top-down rows, stored as its two's complement.
    Set32(bytes, 22, topDown ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(height)) : height);
    Set16(bytes, 26, 1);
    Set16(bytes, 28, 1);
    // Written little-endian this is bytes 00 00 FF 00, so the red byte is third.
    Set32(bytes, 54, 0x00FF0000); // B G R x: red
    Set32(bytes, 58, 0x000000FF); // blue
    for (std::uint32_t y = 0; y < height; ++y) {
        // Bottom-up files store the art's last row first.
        const std::uint32_t fileRow = topDown ? y : height - 1 - y;
        for (std::uint32_t x = 0; x < width; ++x) {
            if (art[y][x] == '.') {
                // The leftmost pixel is the high bit: x = 9 sets mask 0x40 in byte 1 of the row.
                bytes[62 + fileRow * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return bytes;
}

std::vector<std::string> Pixels(const TBitmap& bitmap)
{
    std::vector<std::string> art;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            row += bitmap.PixelIndex(x, y) == 0 ? '#' : '.';
        }
        art.push_back(row);
    }
    return art;
}

void Load(TBitmap& bitmap, const Bytes& bytes)
{
    TBytesStream stream(bytes.data(), bytes.size());
    bitmap.LoadFromStream(stream);
}

// 33 wide so that a row needs two 32-bit words and the padding is exercised.
const std::vector<std::string> sample = {
    "#...............................#",
    ".#.............................#.",
    "..##########################....#",
};

} // namespace

TEST(Bitmap, DecodesRowsInEitherOrderWithPalette)
{
    for (const bool topDown : {false, true}) {
        TBitmap bitmap;
        Load(bitmap, MakeBmp(sample, topDown));
        EXPECT_EQ(bitmap.Width(), 33);
        EXPECT_EQ(bitmap.Height(), 3);
        EXPECT_EQ(Pixels(bitmap), sample) << "topDown " << topDown;
        EXPECT_EQ(bitmap.Colour(0), (TRgb {255, 0, 0}));
        EXPECT_EQ(bitmap.Colour(1), (TRgb {0, 0, 255}));
    }
}

TEST(Bitmap, ReadsFromTheStreamPositionAndReplacesTheOldPicture)
{
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    Load(bitmap, MakeBmp(sample));

    const std::vector<std::string> small = {"#.", ".#"};
    Bytes shifted = {'x', 'y', 'z'};
    const Bytes file = MakeBmp(small);
    shifted.insert(shifted.end(), file.begin(), file.end());
    TBytesStream stream(shifted.data(), shifted.size());
    // Skipping the three leading bytes shows the loader starts at the stream's position, not at 0.
    stream.SetPosition(3);
    bitmap.LoadFromStream(stream);

    // One change per successful load.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Pixels(bitmap), small);
}

TEST(Bitmap, RejectsMalformedDataAndKeepsThePicture)
{
    const Bytes good = MakeBmp(sample);
    const auto with32 = [&](std::size_t at, std::uint32_t value) {
        Bytes bytes = good;
        Set32(bytes, at, value);
        return bytes;
    };
    const auto with16 = [&](std::size_t at, std::uint32_t value) {
        Bytes bytes = good;
        Set16(bytes, at, value);
        return bytes;
    };
    // cut(53) ends inside the 54 header bytes, cut(60) inside the palette, size - 1 inside the
    // last row.
    const auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + size); };

    // Each case changes one field of a good file or cuts it. For instance, offset 58 puts the rows
    // inside the palette, which ends at 62, and image size 8 is below the 3 rows of 8 bytes.
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"one byte", {'B'}},
        {"not BM", with16(0, 'B' | 'A' << 8)},
        {"header cut short", cut(53)},
        {"palette cut short", cut(60)},
        {"last row cut short", cut(good.size() - 1)},
        {"core header size", with32(14, 12)},
        {"unknown header size", with32(14, 41)},
        {"zero width", with32(18, 0)},
        {"negative width", with32(18, static_cast<std::uint32_t>(-5))},
        {"zero height", with32(22, 0)},
        {"most negative height", with32(22, 0x80000000u)},
        {"two planes", with16(26, 2)},
        {"eight bits", with16(28, 8)},
        {"24 bits", with16(28, 24)},
        {"run-length compression", with32(30, 1)},
        {"bit fields", with32(30, 3)},
        {"three colours", with32(46, 3)},
        {"one colour", with32(46, 1)},
        {"rows overlap the palette", with32(10, 58)},
        {"rows start past the end", with32(10, static_cast<std::uint32_t>(good.size() + 1))},
        {"rows start far past the end", with32(10, 0xFFFFFFFFu)},
        {"image size too small", with32(34, 8)},
        {"absurd width", with32(18, 0x7FFFFFFFu)},
        {"absurd height", with32(22, 0x7FFFFFFFu)},
        {"absurd top-down height", with32(22, static_cast<std::uint32_t>(-0x7FFFFFFF))},
    };

    const std::vector<std::string> old = {"#.", ".#"};
    for (const auto& c : cases) {
        TBitmap bitmap;
        // Each case loads over a fresh 2x2 picture, which must survive the failure.
        Load(bitmap, MakeBmp(old));
        bool changed = false;
        bitmap.OnChange = [&] { changed = true; };
        try {
            // Reaching the next line means the bad data was accepted.
            Load(bitmap, c.bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const EInvalidGraphic& error) {
            EXPECT_STREQ(error.what(), "Bitmap image is not valid") << c.what;
        }
        EXPECT_FALSE(changed) << c.what;
        EXPECT_EQ(Pixels(bitmap), old) << c.what;
    }
}

TEST(Bitmap, AcceptsWhatWritersCommonlyLeaveOut)
{
    // No image size, no colour count, a larger header version, trailing bytes.
    Bytes bytes = MakeBmp(sample);
    // Zero image size and colour count, left for the reader to derive.
    Set32(bytes, 34, 0);
    Set32(bytes, 46, 0);
    bytes.push_back(0xAB);
    TBitmap bitmap;
    Load(bitmap, bytes);
    EXPECT_EQ(Pixels(bitmap), sample);

    // A 124-byte header moves the palette and the rows back by 84 bytes.
    Bytes v5 = MakeBmp(sample);
    // 84 zero bytes after the 40-byte header grow it to 124, so the palette moves to offset 138
    // and the rows to 146.
    v5.insert(v5.begin() + 54, 84, 0);
    Set32(v5, 10, 62 + 84);
    Set32(v5, 14, 124);
    Load(bitmap, v5);
    EXPECT_EQ(Pixels(bitmap), sample);
    EXPECT_EQ(bitmap.Colour(0), (TRgb {255, 0, 0}));
}

TEST(Bitmap, PixelIndexOutsideThePictureThrows)
{
    TBitmap bitmap;
    Load(bitmap, MakeBmp(sample));
    // Column 33 is one past the last; a default TBitmap has no pixels at all.
    EXPECT_THROW(bitmap.PixelIndex(33, 0), std::out_of_range);
    EXPECT_THROW(bitmap.PixelIndex(0, -1), std::out_of_range);
    EXPECT_THROW(TBitmap().PixelIndex(0, 0), std::out_of_range);
}
