#include "Exceptions.h"
#include "FontFile.h"
#include "Win32.h"

namespace platform {

namespace {

// Our pixel font, handed to GDI from the program's bytes once and kept for
// the program's life; private to the process, so nothing is installed.
void LoadPixelFont()
{
    static const bool loaded = [] {
        const std::span<const std::uint8_t> file = FixedFontFile();
        DWORD fonts = 0;
        if (!AddFontMemResourceEx(
                const_cast<std::uint8_t*>(file.data()), static_cast<DWORD>(file.size()), nullptr, &fonts)
            || fonts == 0) {
            throw Exception("The program's own font cannot be loaded");
        }
        return true;
    }();
    (void)loaded;
}

} // namespace

TextFace DefaultFont()
{
    return TextFace {};
}

TextFace ResolveFont(const TFontDesc& desc, const TextFace& parent)
{
    if (!desc.name) {
        return parent;
    }
    if (lstrcmpiA(desc.name, "Fixedsys") == 0) {
        // Here, as the control is made, rather than in a paint, where no
        // exception may pass through the system's window procedure.
        LoadPixelFont();
        return TextFace {true, FixedFontFamily, -FontPixelsPerEm * FixedFontMultiple(desc.height)};
    }
    return TextFace {false, desc.name, desc.height == 0 ? -11 : desc.height};
}

HFONT CreateFace(const TextFace& face)
{
    if (!face.pixel) {
        return CreateFontA(ToDevice(face.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.name);
    }
    // Whole pixels to the em at a whole scale, and no smoothing: every glyph
    // is its art's squares, as in the other backend.
    return CreateFontA(ToDevice(face.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, face.name);
}

SIZE MeasureText(const TextFace& face, const std::string& text)
{
    const HDC dc = GetDC(nullptr);
    const HFONT font = CreateFace(face);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICA metrics {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    const int s = Scale();
    return SIZE {(size.cx + s - 1) / s, (metrics.tmHeight + s - 1) / s};
}

void DrawFaceText(HDC dc, const RECT& area, const TextFace& face, const std::string& text, UINT format)
{
    const HFONT font = CreateFace(face);
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT box = area;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace platform
