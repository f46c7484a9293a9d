// The system's push button with our Retry glyph (RetryGlyph.h) beside the
// caption, rasterised here into a bitmap with its own edge smoothing, so that
// the button draws it as it draws any image.
#include "RetryGlyph.h"
#include "Win32.h"

#include <cstdint>

using namespace platform;

namespace {

constexpr int Samples = 4; // per pixel and axis

// The glyph at the current scale, its smoothed edges blended into the
// button's face, since not every button draws an image's own transparency.
HBITMAP RetryGlyph()
{
    const int size = ToDevice(RetryGlyphSize);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        return nullptr;
    }
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const TGlyphPoint p {
                        (x + (sx + 0.5) / Samples) / Scale(), (y + (sy + 0.5) / Samples) / Scale()};
                    covered += RetryGlyphInked(p) ? 1 : 0;
                }
            }
            const std::uint32_t alpha = static_cast<std::uint32_t>(covered * 255 / (Samples * Samples));
            const auto blend = [alpha](std::uint32_t ink, std::uint32_t face) {
                return (ink * alpha + face * (255 - alpha)) / 255;
            };
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            pixels[y * size + x] = 0xFF000000u | blend(RetryGlyphRed, GetRValue(face)) << 16
                | blend(RetryGlyphGreen, GetGValue(face)) << 8 | blend(RetryGlyphBlue, GetBValue(face));
        }
    }
    return bitmap;
}

struct BitBtnImpl final : TControl::Impl
{
    BitBtnImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
        const HWND created = CreateWindowExA(0, "BUTTON", desc.caption, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON,
            ToDevice(left), ToDevice(top), ToDevice(width), ToDevice(height), ParentWindow(), nullptr,
            Instance(), nullptr);
        tabStop = true;
        AdoptWindow(created, desc);
        buttonFont = CreateFace(font);
        SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont), FALSE);
        if (desc.buttonKind == TBitBtnKind::Retry) {
            glyph = RetryGlyph();
            SendMessageA(created, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph));
        }
    }

    ~BitBtnImpl() override
    {
        if (glyph) {
            DeleteObject(glyph);
        }
        DeleteObject(buttonFont);
    }
    BitBtnImpl(const BitBtnImpl&) = delete;
    BitBtnImpl& operator=(const BitBtnImpl&) = delete;

    LRESULT Notify(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            Clicked();
        }
        return 0;
    }

    HBITMAP glyph = nullptr;
    HFONT buttonFont = nullptr;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateBitBtn(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<BitBtnImpl>(form, desc);
}
