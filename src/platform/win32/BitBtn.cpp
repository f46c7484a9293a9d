// The system's push button with our Retry glyph beside the caption. The glyph
// is two green arrows chasing each other round a circle, drawn here into a
// bitmap with its own edge smoothing, so that the button draws it as it draws
// any image.
#include "Win32.h"

#include <cmath>
#include <numbers>
#include <vector>

using namespace platform;

namespace {

constexpr int GlyphSize = 18;
constexpr double Centre = GlyphSize / 2.0;
constexpr double Radius = 5.5;
constexpr double HalfPen = 1.1;
constexpr int ArcDegrees = 125;
constexpr int ArcStarts[] = {20, 200};
constexpr int Samples = 4; // per pixel and axis

struct Point
{
    double x;
    double y;
};

double Cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Point p, Point a, Point b, Point c)
{
    const double d1 = Cross(a, b, p);
    const double d2 = Cross(b, c, p);
    const double d3 = Cross(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// Whether a point of the 18 x 18 glyph is inked.
bool Inked(Point p)
{
    const double dx = p.x - Centre;
    const double dy = Centre - p.y; // angles count counter-clockwise, y up
    const double distance = std::hypot(dx, dy);
    double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    if (angle < 0) {
        angle += 360.0;
    }
    for (const int start : ArcStarts) {
        double from = angle - start;
        if (from < 0) {
            from += 360.0;
        }
        if (from <= ArcDegrees && std::abs(distance - Radius) <= HalfPen) {
            return true;
        }
        const double end = (start + ArcDegrees) * std::numbers::pi / 180.0;
        const Point tip {Centre + Radius * std::cos(end), Centre - Radius * std::sin(end)};
        const Point along {-std::sin(end), -std::cos(end)};
        const Point outward {std::cos(end), -std::sin(end)};
        const Point head {tip.x + along.x * 3.5, tip.y + along.y * 3.5};
        const Point wingA {tip.x + outward.x * 3.2 - along.x * 0.6, tip.y + outward.y * 3.2 - along.y * 0.6};
        const Point wingB {tip.x - outward.x * 3.2 - along.x * 0.6, tip.y - outward.y * 3.2 - along.y * 0.6};
        if (InTriangle(p, head, wingA, wingB)) {
            return true;
        }
    }
    return false;
}

// The glyph at the current scale, its smoothed edges blended into the
// button's face, since not every button draws an image's own transparency.
HBITMAP RetryGlyph()
{
    const int size = ToDevice(GlyphSize);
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
                    const Point p {
                        (x + (sx + 0.5) / Samples) / Scale(), (y + (sy + 0.5) / Samples) / Scale()};
                    covered += Inked(p) ? 1 : 0;
                }
            }
            const std::uint32_t alpha = static_cast<std::uint32_t>(covered * 255 / (Samples * Samples));
            const auto blend = [alpha](std::uint32_t ink, std::uint32_t face) {
                return (ink * alpha + face * (255 - alpha)) / 255;
            };
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            pixels[y * size + x] = 0xFF000000u | blend(0, GetRValue(face)) << 16
                | blend(140, GetGValue(face)) << 8 | blend(0, GetBValue(face));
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
