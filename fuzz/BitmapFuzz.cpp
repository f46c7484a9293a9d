// Feeds arbitrary bytes to the bitmap decoder. Beyond the sanitizers'
// checks: a rejected input must leave the previous picture untouched, and an
// accepted one can never claim more pixels than its bytes could carry.

#include "Bitmap.h"
#include "Exceptions.h"
#include "Stream.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Kept across inputs, as a picture control keeps its bitmap across loads.
    static TBitmap bitmap;
    const int oldWidth = bitmap.Width();
    const int oldHeight = bitmap.Height();
    const int oldCorner = bitmap.Empty() ? -1 : bitmap.PixelIndex(bitmap.Width() - 1, bitmap.Height() - 1);

    TBytesStream stream(data, size);
    try {
        bitmap.LoadFromStream(stream);
    } catch (const EInvalidGraphic&) {
        const int corner = bitmap.Empty() ? -1 : bitmap.PixelIndex(bitmap.Width() - 1, bitmap.Height() - 1);
        if (bitmap.Width() != oldWidth || bitmap.Height() != oldHeight || corner != oldCorner) {
            std::abort();
        }
        return 0;
    }

    const std::uint64_t stride = (static_cast<std::uint64_t>(bitmap.Width()) + 31) / 32 * 4;
    if (bitmap.Empty() || stride * static_cast<std::uint64_t>(bitmap.Height()) > size) {
        std::abort();
    }
    int black = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            black += bitmap.PixelIndex(x, y) == 0 ? 1 : 0;
        }
    }
    return black < 0; // keeps the loop from being optimised away; never true
}
