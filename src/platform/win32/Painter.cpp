/*
 * Implements the shared layer's painter on a GDI device context, with every layout rectangle
 * turned into device pixels by the whole scale. Each drawing call creates its brush or pen and
 * deletes it before returning. Text and Picture save the DC, clip to their rectangle and restore
 * it, so their clipping never reaches later drawing. LayoutArea goes the other way, from a device
 * rectangle to the layout pixels that cover it.
 */
#include "Painter.h"
#include "Win32.h"

namespace platform {

namespace {

// Each edge is multiplied by Scale(), so layout coordinates map onto whole device pixels.
RECT Device(const TRect& r)
{
    return RECT {ToDevice(r.left), ToDevice(r.top), ToDevice(r.Right()), ToDevice(r.Bottom())};
}

} // namespace

TRect LayoutArea(const RECT& device)
{
    const int s = Scale();
    // Left and top round down and right and bottom round up. At scale 2, device left 3 and right 8
    // give layout left 1 and right (8+1)/2 = 4, so the width is 3.
    return {device.left / s, device.top / s, (device.right + s - 1) / s - device.left / s,
        (device.bottom + s - 1) / s - device.top / s};
}

DcPainter::DcPainter(HDC dc)
    : dc(dc)
{
}

void DcPainter::Fill(const TRect& rect, TRgb colour)
{
    const RECT area = Device(rect);
    const HBRUSH brush = CreateSolidBrush(RGB(colour.red, colour.green, colour.blue));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void DcPainter::Bevel(const TRect& frame, TRgb topLeftRgb, TRgb bottomRightRgb)
{
    const COLORREF topLeft = RGB(topLeftRgb.red, topLeftRgb.green, topLeftRgb.blue);
    const COLORREF bottomRight = RGB(bottomRightRgb.red, bottomRightRgb.green, bottomRightRgb.blue);
    RECT box = Device(frame);
    // Whole device pixels at any scale: a one-pixel line per device pixel
    // of the width, each inside the one before.
    for (int i = 0; i < Scale(); ++i) {
        Line(topLeft, box.left, box.top, box.right, box.top);
        Line(topLeft, box.left, box.top, box.left, box.bottom);
        // The bottom and right lines sit one pixel inside the rectangle's outer edge, on its last
        // row and column.
        Line(bottomRight, box.left, box.bottom - 1, box.right, box.bottom - 1);
        Line(bottomRight, box.right - 1, box.top, box.right - 1, box.bottom);
        InflateRect(&box, -1, -1);
    }
}

void DcPainter::Text(const ControlCore& owner, const TRect& box, const std::string& text, TTextPlace place)
{
    const RECT area = Device(box);
    // Saving the DC first lets RestoreDC remove the clip added next.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    DrawFaceText(dc, area, static_cast<const TControl::Impl&>(owner).font, text,
        place == TTextPlace::Centre ? DT_CENTER | DT_VCENTER : DT_LEFT | DT_TOP);
    RestoreDC(dc, saved);
}

void DcPainter::Picture(const ControlCore& image, const TRect& drawn, const TRect& area)
{
    const RECT clip = Device(area);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    // The image is cast to the Win32 control implementation, which paints its picture scaled to
    // the device rectangle.
    static_cast<const TControl::Impl&>(image).PaintPicture(dc, Device(drawn));
    RestoreDC(dc, saved);
}

void DcPainter::Line(COLORREF colour, int x0, int y0, int x1, int y1) const
{
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    // The old pen goes back into the DC before the new one is deleted.
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace platform
