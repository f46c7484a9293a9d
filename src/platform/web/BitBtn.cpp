// A push button as a <button>: the Retry glyph (RetryGlyph.h) sampled into a
// canvas of device pixels beside the caption.
#include "Page.h"
#include "RetryGlyph.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace platform;

namespace {

constexpr int Samples = 4; // per device pixel and axis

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
        page_set_text(element, newText.c_str());
    }

    // The glyph at the screen's scale, its edges smoothed by coverage.
    void Redraw() override
    {
        if (!glyph) {
            return;
        }
        const double scale = emscripten_get_device_pixel_ratio();
        const int size = static_cast<int>(std::lround(RetryGlyphSize * scale));
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                int covered = 0;
                for (int sy = 0; sy < Samples; ++sy) {
                    for (int sx = 0; sx < Samples; ++sx) {
                        const TGlyphPoint p {
                            (x + (sx + 0.5) / Samples) / scale, (y + (sy + 0.5) / Samples) / scale};
                        covered += RetryGlyphInked(p) ? 1 : 0;
                    }
                }
                std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                pixel[0] = RetryGlyphRed;
                pixel[1] = RetryGlyphGreen;
                pixel[2] = RetryGlyphBlue;
                pixel[3] = static_cast<std::uint8_t>(covered * 255 / (Samples * Samples));
            }
        }
        page_pixels(element, rgba.data(), size, size);
    }

    void Event(EventKind kind, int, int) override
    {
        if (kind == EventKind::Click) {
            Clicked();
        }
    }

    bool glyph;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateBitBtn(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<BitBtnImpl>(form, desc);
}
