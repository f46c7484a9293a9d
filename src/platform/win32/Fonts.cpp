#include "FixedFont.h"
#include "Win32.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// The stored fixed font is 16 x 30 per character at height -32: our 8 x 15
// cell at a whole multiple.
int BitmapScale(int height)
{
    return std::max(1, (std::abs(height) + FixedCellWidth) / (2 * FixedCellWidth));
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
        return TextFace {true, BitmapScale(desc.height), desc.name, desc.height};
    }
    return TextFace {false, 1, desc.name, desc.height == 0 ? -11 : desc.height};
}

HFONT CreateFace(const TextFace& face)
{
    return CreateFontA(ToDevice(face.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.name);
}

SIZE MeasureText(const TextFace& face, const std::string& text)
{
    if (face.bitmap) {
        return SIZE {
            static_cast<LONG>(text.size()) * FixedCellWidth * face.scale, FixedCellHeight * face.scale};
    }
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
    if (!face.bitmap) {
        const HFONT font = CreateFace(face);
        const HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT box = area;
        DrawTextA(
            dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        DeleteObject(font);
        return;
    }
    // Every font pixel a square block of whole device pixels: crisp at every scale.
    const int block = face.scale * Scale();
    const int width = static_cast<int>(text.size()) * FixedCellWidth * block;
    const int height = FixedCellHeight * block;
    int x = area.left;
    if (format & DT_CENTER) {
        x += (area.right - area.left - width) / 2;
    } else if (format & DT_RIGHT) {
        x = area.right - width;
    }
    int y = area.top;
    if (format & DT_VCENTER) {
        y += (area.bottom - area.top - height) / 2;
    } else if (format & DT_BOTTOM) {
        y = area.bottom - height;
    }
    const HBRUSH ink = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const char ch : text) {
        for (int row = 0; row < FixedCellHeight; ++row) {
            // Runs of inked pixels in a row, one rectangle each.
            for (int col = 0; col < FixedCellWidth;) {
                if (!FixedGlyphInked(static_cast<unsigned char>(ch), col, row)) {
                    ++col;
                    continue;
                }
                int end = col;
                while (end < FixedCellWidth && FixedGlyphInked(static_cast<unsigned char>(ch), end, row)) {
                    ++end;
                }
                const RECT run {x + col * block, y + row * block, x + end * block, y + (row + 1) * block};
                FillRect(dc, &run, ink);
                col = end;
            }
        }
        x += FixedCellWidth * block;
    }
}

} // namespace platform
