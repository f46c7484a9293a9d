#pragma once
// A two-colour bitmap read from a bitmap file in a stream. Plain C++: the
// toolkit side (TImage) only asks it for its size and pixels.

#include <cstdint>
#include <functional>
#include <vector>

class TStream;

struct TRgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const TRgb&) const = default;
};

class TBitmap
{
public:
    // Reads a bitmap file from the stream's position to its end and replaces
    // this bitmap with it. The data must begin with "BM"; anything malformed
    // (truncated, wrong sizes, absurd dimensions, other depths or compression)
    // raises EInvalidGraphic "Bitmap image is not valid" and leaves this bitmap
    // as it was. Calls OnChange after a successful load.
    void LoadFromStream(TStream& stream);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    // Colour-table index of the pixel at (x, y), top row 0: 0 or 1.
    int PixelIndex(int x, int y) const;
    // All rows at once, top row first, Stride() bytes each, one bit a pixel
    // with the leftmost in the top bit; null when empty.
    const std::uint8_t* Bits() const { return rows.empty() ? nullptr : rows.data(); }
    int Stride() const { return stride; }
    TRgb Colour(int index) const { return palette[index]; }
    // The colour drawn as see-through when the picture is transparent: white
    // for a one-bit picture.
    TRgb TransparentColour() const { return TRgb{255, 255, 255}; }

    // Raised after the picture changed; the owning control resizes and repaints.
    std::function<void()> OnChange;

private:
    int width = 0;
    int height = 0;
    TRgb palette[2];
    int stride = 0;                   // bytes per row, a multiple of 4
    std::vector<std::uint8_t> rows;   // top row first, one bit a pixel, MSB leftmost
    std::vector<std::uint8_t> spare;  // the next load decodes here, then swaps with rows
};
