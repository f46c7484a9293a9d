// A picture as a canvas of its drawn size (PictureFit.h) in device pixels,
// which Page.js fills from the picture's nearest pixels, so its two colours
// stay two at every device pixel ratio.
#include "Page.h"
#include "PictureFit.h"

#include <cstdint>
#include <vector>

using namespace platform;

namespace {

struct ImageImpl final : TControl::Impl
{
    ImageImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc, ElementKind::Picture)
    {
    }

    void TakePicture(const TBitmap& bitmap) override
    {
        const int width = bitmap.Width();
        const int height = bitmap.Height();
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        // Straight from the rows' bits: this runs for every picture before
        // the first frame.
        const std::uint8_t* bits = bitmap.Bits();
        const TRgb see = bitmap.TransparentColour();
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = bits + static_cast<std::size_t>(y) * bitmap.Stride();
            std::uint8_t* pixel = &rgba[static_cast<std::size_t>(y) * width * 4];
            for (int x = 0; x < width; ++x, pixel += 4) {
                const TRgb colour = bitmap.Colour((row[x >> 3] >> (7 - (x & 7))) & 1);
                if (transparent && colour == see) {
                    continue;
                }
                pixel[0] = colour.red;
                pixel[1] = colour.green;
                pixel[2] = colour.blue;
                pixel[3] = 255;
            }
        }
        pictureWidth = width;
        pictureHeight = height;
        page_pixels(element, rgba.data(), width, height);
        ShowDrawn();
    }

    void SetBounds(int left, int top, int width, int height) override
    {
        const bool resized = width != bounds.width || height != bounds.height;
        Impl::SetBounds(left, top, width, height);
        if (resized) {
            ShowDrawn();
        }
    }

    // The canvas takes the drawn size at the control's top left.
    void ShowDrawn()
    {
        const TFit fit
            = FitPicture(pictureWidth, pictureHeight, bounds.width, bounds.height, stretch, proportional);
        page_bounds(element, bounds.left, bounds.top, fit.width, fit.height);
    }

    std::vector<std::uint8_t> rgba;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateImage(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<ImageImpl>(form, desc);
}
