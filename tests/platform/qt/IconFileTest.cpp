// The icon the Linux build embeds as PNG images, and the Windows icon file
// that the Windows build links in as "MAINICON".
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a little-endian value of 1 to 4 bytes, starting from the highest byte; b must hold at +
// bytes bytes. Example: bytes 0x10 0x00 at at, width 2, give 0x0010 = 16.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | b[at + i];
    }
    return value;
}

} // namespace

// The six-byte ICO header holds reserved 0, type 1 and the image count; 16-byte directory entries
// follow from offset 6.
TEST(IconFile, NineImagesLargestAsPngTheRestAs32BitBitmaps)
{
    const std::vector<std::uint8_t> ico = ReadFile(GONDRAVI_SOURCE_DIR "/assets/icon/gondravi.ico");
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(Le(ico, 0, 2), 0u);
    EXPECT_EQ(Le(ico, 2, 2), 1u) << "an icon, not a cursor";
    const std::vector<TIconImage> images = MainIconImages();
    ASSERT_EQ(Le(ico, 4, 2), images.size());

    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].size;
        SCOPED_TRACE(size);
        const std::size_t entry = 6 + 16 * i;
        // A width or height byte of 0 stands for 256.
        EXPECT_EQ(ico[entry], size == 256 ? 0 : size);
        EXPECT_EQ(ico[entry + 1], size == 256 ? 0 : size);
        EXPECT_EQ(Le(ico, entry + 6, 2), 32u) << "bits a pixel";
        const std::uint32_t bytes = Le(ico, entry + 8, 4);
        const std::uint32_t offset = Le(ico, entry + 12, 4);
        // Summed in 64 bits so a large offset cannot wrap past the end check.
        ASSERT_LE(std::uint64_t {offset} + bytes, ico.size());
        if (size == 256) {
            // The very PNG the window icon uses.
            ASSERT_EQ(bytes, images[i].bytes);
            EXPECT_TRUE(std::equal(images[i].png, images[i].png + bytes, ico.begin() + offset));
        } else {
            // The one-bit mask rows are padded to whole 32-bit words: size 20 gives 4 bytes a row,
            // size 40 gives 8.
            const std::uint32_t maskStride = (size + 31) / 32 * 4;
            EXPECT_EQ(Le(ico, offset, 4), 40u);
            EXPECT_EQ(Le(ico, offset + 4, 4), static_cast<std::uint32_t>(size));
            EXPECT_EQ(Le(ico, offset + 8, 4), static_cast<std::uint32_t>(2 * size)) << "colour and mask";
            EXPECT_EQ(Le(ico, offset + 14, 2), 32u);
            // Header, 32-bit colour pixels and mask; for size 16 that is 40 + 1024 + 64 = 1128
            // bytes.
            EXPECT_EQ(bytes, 40 + size * size * 4 + maskStride * size);
        }
    }
}

TEST(IconFile, MainIconHoldsNinePngImagesLargestFirst)
{
    const std::vector<TIconImage> images = MainIconImages();
    const int sizes[] = {256, 128, 64, 48, 40, 32, 24, 20, 16};
    ASSERT_EQ(images.size(), std::size(sizes));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const TIconImage& image = images[i];
        SCOPED_TRACE(image.size);
        EXPECT_EQ(image.size, sizes[i]);
        ASSERT_GT(image.bytes, 24u);
        const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        EXPECT_TRUE(std::equal(signature, signature + 8, image.png));
        // The header chunk's width and height, big-endian at 16 and 20.
        const auto be32 = [&](std::size_t at) {
            return image.png[at] << 24 | image.png[at + 1] << 16 | image.png[at + 2] << 8 | image.png[at + 3];
        };
        EXPECT_EQ(std::string(image.png + 12, image.png + 16), "IHDR");
        EXPECT_EQ(be32(16), image.size);
        EXPECT_EQ(be32(20), image.size);
        EXPECT_EQ(image.png[24], 8) << "8 bits a channel";
        EXPECT_EQ(image.png[25], 6) << "colour with alpha";
    }
}
