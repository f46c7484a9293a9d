// A push button as a <button>: the glyph (ButtonGlyph.h) drawn into a canvas
// of device pixels beside the caption.
#include "ButtonGlyph.h"
#include "Page.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace platform;

namespace {

// Only the Retry kind gets a glyph; any other kind shows its caption alone.
struct BitBtnImpl final : TControl::Impl
{
    BitBtnImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc, ElementKind::Button)
        , glyph(desc.buttonKind == TBitBtnKind::Retry)
    {
        page_set_text(element, text.c_str());
        Redraw();
    }

    void SetText(const std::string& newText) override
    {
        Impl::SetText(newText);
        // Impl keeps the text for the core, while the page element is updated separately.
        page_set_text(element, newText.c_str());
    }

    // The glyph's own pixels at the screen's scale, each device pixel taking
    // the nearest one: whole blocks at whole ratios, never smoothed.
    void Redraw() override
    {
        if (!glyph) {
            return;
        }
        const TGlyphImage& image = RetryGlyph(true);
        const double scale = emscripten_get_device_pixel_ratio();
        // A 16-pixel glyph at a ratio of 1.5 becomes 24 device pixels.
        const int width = static_cast<int>(std::lround(image.width * scale));
        const int height = static_cast<int>(std::lround(image.height * scale));
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            // Each device row samples at its centre, (y+0.5)/scale, clamped to the last row. At
            // 1.5, device row 2 reads glyph row int(2.5/1.5), which is 1.
            const int from = std::min(image.height - 1, static_cast<int>((y + 0.5) / scale));
            for (int x = 0; x < width; ++x) {
                const int across = std::min(image.width - 1, static_cast<int>((x + 0.5) / scale));
                const std::uint32_t argb = image.argb[static_cast<std::size_t>(from * image.width + across)];
                std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                // The ARGB value is split into the canvas's byte order: red, green, blue, then
                // alpha.
                pixel[0] = static_cast<std::uint8_t>(argb >> 16);
                pixel[1] = static_cast<std::uint8_t>(argb >> 8);
                pixel[2] = static_cast<std::uint8_t>(argb);
                pixel[3] = static_cast<std::uint8_t>(argb >> 24);
            }
        }
        page_pixels(element, rgba.data(), width, height);
    }

    void Event(EventKind kind, int, int) override
    {
        if (kind == EventKind::Click) {
            Clicked();
        }
    }

    // Set once from the button kind and never changed afterwards.
    bool glyph;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateBitBtn(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<BitBtnImpl>(form, desc);
}
