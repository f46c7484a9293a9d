#include "Bitmap.h"

#include "Exceptions.h"
#include "Stream.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::size_t FileHeaderBytes = 14;
constexpr std::size_t InfoHeaderBytes = 40;
constexpr std::size_t PaletteBytes = 8;

[[noreturn]] void Invalid()
{
    throw EInvalidGraphic("Bitmap image is not valid");
}

std::uint32_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t U32(const std::uint8_t* p)
{
    return U16(p) | U16(p + 2) << 16;
}

std::int32_t S32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(U32(p));
}

// Reads exactly count bytes at position or rejects the picture: a stream that
// delivers less than its size promised is as broken as a truncated file.
void ReadAt(TStream& stream, std::size_t position, void* buffer, std::size_t count)
{
    stream.SetPosition(position);
    if (stream.Position() != position || stream.Read(buffer, count) != count) {
        Invalid();
    }
}

} // namespace

void TBitmap::LoadFromStream(TStream& stream)
{
    const std::size_t start = stream.Position();
    const std::size_t available = stream.Size() > start ? stream.Size() - start : 0;

    std::uint8_t header[FileHeaderBytes + InfoHeaderBytes];
    if (available < 2) {
        Invalid();
    }
    ReadAt(stream, start, header, 2);
    if (header[0] != 'B' || header[1] != 'M') {
        Invalid();
    }
    if (available < sizeof header) {
        Invalid();
    }
    ReadAt(stream, start + 2, header + 2, sizeof header - 2);

    const std::uint8_t* info = header + FileHeaderBytes;
    const std::uint32_t pixelOffset = U32(header + 10);
    const std::uint32_t infoSize = U32(info);
    const std::int32_t fileWidth = S32(info + 4);
    const std::int32_t fileHeight = S32(info + 8);
    const std::uint32_t planes = U16(info + 12);
    const std::uint32_t depth = U16(info + 14);
    const std::uint32_t compression = U32(info + 16);
    const std::uint32_t imageSize = U32(info + 20);
    const std::uint32_t coloursUsed = U32(info + 32);

    // The later header versions only append fields that mean nothing to an
    // uncompressed two-colour picture.
    if (infoSize != InfoHeaderBytes && infoSize != 108 && infoSize != 124) {
        Invalid();
    }
    if (planes != 1 || depth != 1 || compression != 0 || (coloursUsed != 0 && coloursUsed != 2)) {
        Invalid();
    }
    if (fileWidth <= 0 || fileHeight == 0 || fileHeight == INT32_MIN) {
        Invalid();
    }

    // 64-bit sums: every header number is at most 32 bits, so nothing wraps,
    // and the pixel bytes are bounded by what the stream really holds before
    // anything is allocated.
    const std::uint64_t paletteOffset = FileHeaderBytes + std::uint64_t {infoSize};
    const std::uint64_t newStride = (std::uint64_t {static_cast<std::uint32_t>(fileWidth)} + 31) / 32 * 4;
    const bool bottomUp = fileHeight > 0;
    const std::uint64_t rowCount = bottomUp ? fileHeight : -std::int64_t {fileHeight};
    const std::uint64_t pixelBytes = newStride * rowCount;
    if (pixelOffset < paletteOffset + PaletteBytes || pixelOffset > available
        || pixelBytes > available - pixelOffset) {
        Invalid();
    }
    if (imageSize != 0 && imageSize < pixelBytes) {
        Invalid();
    }

    std::uint8_t table[PaletteBytes];
    ReadAt(stream, start + paletteOffset, table, sizeof table);

    // Decode into the spare buffer so that a failure leaves the picture as it
    // was; the two buffers trade places, keeping both capacities.
    const std::size_t strideBytes = static_cast<std::size_t>(newStride);
    const std::size_t rowsHigh = static_cast<std::size_t>(rowCount);
    spare.resize(strideBytes * rowsHigh);
    stream.SetPosition(start + pixelOffset);
    for (std::size_t fileRow = 0; fileRow < rowsHigh; ++fileRow) {
        const std::size_t row = bottomUp ? rowsHigh - 1 - fileRow : fileRow;
        if (stream.Read(spare.data() + row * strideBytes, strideBytes) != strideBytes) {
            Invalid();
        }
    }

    rows.swap(spare);
    width = fileWidth;
    height = static_cast<int>(rowCount);
    stride = static_cast<int>(strideBytes);
    for (int i = 0; i < 2; ++i) {
        palette[i] = TRgb {table[i * 4 + 2], table[i * 4 + 1], table[i * 4]};
    }
    if (OnChange) {
        OnChange();
    }
}

int TBitmap::PixelIndex(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("TBitmap::PixelIndex outside the picture");
    }
    const std::uint8_t byte = rows[static_cast<std::size_t>(y) * stride + x / 8];
    return (byte >> (7 - x % 8)) & 1;
}
