// The system's push button, drawn by us as a classic bitmap button is: the
// face as the system draws a push button's, then the glyph (ButtonGlyph.h)
// and the caption where the shared code places them, the glyph's see-through
// pixels leaving the face to show.
#include "ButtonGlyph.h"
#include "Win32.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <cstdint>

using namespace platform;

namespace {

// The focus rectangle sits this many layout pixels inside the face.
constexpr int FocusInset = 3;
constexpr COLORREF SeeThrough = RGB(255, 0, 255); // never a colour of the glyph's

// The glyph at the current scale, each of its pixels a square of whole
// device pixels, the see-through ones in SeeThrough.
HBITMAP ScaledGlyph(const TGlyphImage& glyph)
{
    const int s = Scale();
    const int width = glyph.width * s;
    const int height = glyph.height * s;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so row 0 is the top row, as the pixels[y *
    // width + x] index below expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        return nullptr;
    }
    auto* pixels = static_cast<std::uint32_t*>(bits);
    // The same 0x00RRGGBB layout as a 32-bit BI_RGB pixel, so the fill matches what
    // GdiTransparentBlt later compares with SeeThrough.
    const std::uint32_t clear = static_cast<std::uint32_t>(
        GetRValue(SeeThrough) << 16 | GetGValue(SeeThrough) << 8 | GetBValue(SeeThrough));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each device pixel reads the glyph pixel it covers, e.g. at scale 2 device pixel (5,
            // 3) reads glyph pixel (2, 1).
            const std::uint32_t pixel = glyph.argb[static_cast<std::size_t>((y / s) * glyph.width + x / s)];
            // Only a pixel with zero alpha becomes see-through; any other keeps its colour and
            // loses its alpha.
            pixels[y * width + x] = (pixel >> 24) == 0 ? clear : pixel & 0xFFFFFFu;
        }
    }
    return bitmap;
}

struct BitBtnImpl final : TControl::Impl
{
    BitBtnImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
        , hasGlyph(desc.buttonKind == TBitBtnKind::Retry)
    {
        // BS_OWNERDRAW leaves all painting to Draw, which Notify calls on WM_DRAWITEM.
        const HWND created = CreateWindowExA(0, "BUTTON", desc.caption, WS_CHILD | WS_TABSTOP | BS_OWNERDRAW,
            ToDevice(bounds.left), ToDevice(bounds.top), ToDevice(bounds.width), ToDevice(bounds.height),
            ParentWindow(), nullptr, Instance(), nullptr);
        tabStop = true;
        AdoptWindow(created, desc);
        // Kept for the button's whole life and deleted in the destructor; Draw makes a face of its
        // own for each paint.
        buttonFont = CreateFace(font);
        SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont), FALSE);
    }

    ~BitBtnImpl() override
    {
        for (const HBITMAP glyph : glyphs) {
            if (glyph) {
                DeleteObject(glyph);
            }
        }
        DeleteObject(buttonFont);
    }
    BitBtnImpl(const BitBtnImpl&) = delete;
    BitBtnImpl& operator=(const BitBtnImpl&) = delete;

    LRESULT Notify(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            Clicked();
        }
        if (message == WM_DRAWITEM) {
            // TRUE tells the system the item has been drawn.
            Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return 0;
    }

    void DrawFace(HDC dc, const RECT& area, UINT state) const
    {
        const bool pushed = (state & ODS_SELECTED) != 0;
        const bool disabled = (state & ODS_DISABLED) != 0;
        // With visual styles the themed push button is drawn, its look chosen in this order:
        // disabled, pressed, hot, then focused. Otherwise the classic frame is drawn, showing only
        // pressed.
        if (const HTHEME theme = OpenThemeData(hwnd, L"BUTTON")) {
            int part = PBS_NORMAL;
            if (disabled) {
                part = PBS_DISABLED;
            } else if (pushed) {
                part = PBS_PRESSED;
            } else if (SendMessageA(hwnd, BM_GETSTATE, 0, 0) & BST_HOT) {
                part = PBS_HOT;
            } else if (state & ODS_FOCUS) {
                part = PBS_DEFAULTED; // as the system's own button shows the focus
            }
            RECT behind = area;
            // Paints what lies behind the button first, so the parent shows through the themed
            // face's rounded corners.
            DrawThemeParentBackground(hwnd, dc, &behind);
            DrawThemeBackground(theme, dc, BP_PUSHBUTTON, part, &area, nullptr);
            CloseThemeData(theme);
            return;
        }
        RECT face = area;
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    }

    void Draw(const DRAWITEMSTRUCT& item)
    {
        const HDC dc = item.hDC;
        const RECT area = item.rcItem;
        // Face, glyph, caption and focus rectangle are drawn in that order, each over the last.
        DrawFace(dc, area, item.itemState);

        const bool enabled = (item.itemState & ODS_DISABLED) == 0;
        const std::string caption = Text();
        const SIZE captionSize = platform::MeasureText(font, caption);
        const TButtonContent content
            = PlaceButtonContent(bounds.width, bounds.height, captionSize.cx, hasGlyph);
        // A pressed button shifts its glyph and caption right and down by one layout pixel.
        const int shift = (item.itemState & ODS_SELECTED) ? ToDevice(1) : 0;
        if (hasGlyph) {
            const TGlyphImage& glyph = RetryGlyph(enabled);
            HBITMAP& bitmap = glyphs[enabled ? 0 : 1];
            // An empty slot or a changed scale frees both slots, so neither keeps a bitmap at an
            // old scale; only the one needed now is rebuilt, and the other waits for its own first
            // use. A failed build leaves the slot null, and the next paint tries again.
            if (!bitmap || glyphScale != Scale()) {
                for (HBITMAP& old : glyphs) {
                    if (old) {
                        DeleteObject(old);
                        old = nullptr;
                    }
                }
                glyphScale = Scale();
                bitmap = ScaledGlyph(glyph);
            }
            const HDC source = CreateCompatibleDC(dc);
            const HGDIOBJ old = SelectObject(source, bitmap);
            // Source pixels equal to SeeThrough are skipped, leaving the face as drawn.
            GdiTransparentBlt(dc, area.left + ToDevice(content.glyphLeft) + shift,
                area.top + ToDevice(content.glyphTop) + shift, ToDevice(glyph.width), ToDevice(glyph.height),
                source, 0, 0, ToDevice(glyph.width), ToDevice(glyph.height), SeeThrough);
            SelectObject(source, old);
            DeleteDC(source);
        }
        RECT text = area;
        // Only the left edge follows the placement; DT_VCENTER with DT_SINGLELINE centres the
        // caption over the full height, and DT_NOPREFIX shows an ampersand as it stands.
        text.left += ToDevice(content.captionLeft) + shift;
        text.top += shift;
        text.bottom += shift;
        // A fresh face for this paint, deleted once the previous font is selected back.
        const HFONT textFont = CreateFace(font);
        const HGDIOBJ oldFont = SelectObject(dc, textFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, oldFont);
        DeleteObject(textFont);
        if (item.itemState & ODS_FOCUS) {
            RECT focus = area;
            InflateRect(&focus, -ToDevice(FocusInset), -ToDevice(FocusInset));
            DrawFocusRect(dc, &focus);
        }
    }

    bool hasGlyph = false;
    HBITMAP glyphs[2] = {}; // enabled, greyed; at glyphScale
    int glyphScale = 0;
    HFONT buttonFont = nullptr;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateBitBtn(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<BitBtnImpl>(form, desc);
}
