#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

class QPainter;

// Drawing straight into the image a painter paints on, where it paints one to
// one and plainly into 32-bit pixels, as the window's backing store usually
// is: the same pixels as the toolkit writes, without its general machinery,
// for what the field repaints every 10 ms. Anything else is left to the
// painter.
namespace platform {

// Fills rect (in the painter's coordinates, within its clip) with an opaque
// colour straight into the image, as Paint below draws; false, drawing
// nothing, where that cannot be done. For thin lines, which the toolkit fills
// a row at a time at some fifty instructions a row.
bool FillOpaque(QPainter& painter, const QRect& rect, QRgb colour);

// A picture whose every pixel is opaque or wholly see-through, kept as the
// runs of its opaque pixels row by row. Drawn by filling those runs straight
// into the image the painter paints on, which writes the same pixels as the
// toolkit's source-over blend without reading the see-through ones: the
// field's pictures are mostly see-through and are drawn every 10 ms.
class PixelRuns
{
public:
    PixelRuns() = default;
    // From a picture in any format; holds nothing (IsUsable false) when a
    // pixel is partly see-through, which only the blend draws right.
    explicit PixelRuns(const QImage& picture);

    bool IsUsable() const { return usable; }

    // Fills the runs within area, the picture's top left at origin (both in
    // the painter's coordinates). Draws nothing and returns false unless the
    // painter draws one to one, plainly, into an image of 32-bit pixels.
    bool Paint(QPainter& painter, const QPoint& origin, const QRect& area) const;

private:
    struct Run
    {
        int left;
        int right; // one past the last pixel
        QRgb colour;
    };

    std::vector<Run> runs; // row by row, left to right within a row
    std::vector<int> rowStarts; // a row's first run; one more entry than rows
    bool usable = false;
};

} // namespace platform
