/*
 * Reads window pixels for tests. PrintDevicePixels has a window print its client area and children
 * into a memory bitmap, then reads the bitmap back as opaque ARGB. PrintClient reduces that to
 * 96-dpi pixels. Grab returns a form's pixels, or a control's; a control without its own window is
 * cut out of its parent's print.
 */
#include "DevicePixels.h"

#include "Win32.h"

#include <vector>

using namespace platform;

namespace {

// Tests count 96-dpi pixels whatever the screen's density: every Scale()-th
// device pixel, as the layout is drawn in whole blocks.
TPixels ToLayoutPixels(const TPixels& device)
{
    // Division truncates, so a partial block at the edge is dropped: 301 device pixels at Scale()
    // 2 give 150.
    TPixels pixels;
    pixels.width = device.width / Scale();
    pixels.height = device.height / Scale();
    pixels.argb.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // Each layout pixel takes the top-left device pixel of its block, so at Scale() 2
            // layout (3,1) reads device (6,2).
            const std::size_t at
                = static_cast<std::size_t>(y * Scale()) * static_cast<std::size_t>(device.width)
                + static_cast<std::size_t>(x * Scale());
            pixels.argb.push_back(device.argb[at]);
        }
    }
    return pixels;
}

TPixels PrintClient(HWND window, bool erase)
{
    return ToLayoutPixels(PrintDevicePixels(window, erase));
}

} // namespace

TPixels platform::PrintDevicePixels(HWND window, bool erase)
{
    // The client rectangle starts at 0,0, so right and bottom are the width and height.
    RECT area {};
    GetClientRect(window, &area);
    const HDC screen = GetDC(window);
    // A compatible DC and bitmap give the window somewhere to draw off screen. The bitmap is
    // selected out again before GetDIBits reads it.
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    if (erase) {
        // Erasing first makes a control whose background the erase draws show that background in
        // the print.
        SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    }
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_CHILDREN);
    SelectObject(dc, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.right;
    info.bmiHeader.biHeight = -area.bottom; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    TPixels pixels;
    pixels.width = area.right;
    pixels.height = area.bottom;
    pixels.argb.resize(static_cast<std::size_t>(area.right) * static_cast<std::size_t>(area.bottom));
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(area.bottom), pixels.argb.data(), &info, DIB_RGB_COLORS);
    // In a 32-bit BI_RGB read the top byte is not colour, so every pixel is made opaque and keeps
    // only its RGB.
    for (std::uint32_t& pixel : pixels.argb) {
        pixel = 0xFF000000u | (pixel & 0xFFFFFFu);
    }
    // The GDI objects are released in the reverse order of their creation.
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(window, screen);
    return pixels;
}

TPixels Grab(const TForm& form)
{
    return PrintClient(form.Private().hwnd, false);
}

TPixels Grab(const TControl& control)
{
    const TControl::Impl& impl = control.Private();
    // A control with its own window prints itself without erasing. A windowless control prints its
    // parent window, erased, and is then cut out of it.
    const TPixels whole = PrintClient(impl.hwnd ? impl.hwnd : impl.ParentWindow(), true);
    if (impl.hwnd) {
        return whole;
    }
    TPixels part;
    // The bounds are in layout pixels, the same units as the reduced print of the parent.
    part.width = impl.bounds.width;
    part.height = impl.bounds.height;
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            const int sx = impl.bounds.left + x;
            const int sy = impl.bounds.top + y;
            // Points of the bounds that fall outside the printed parent become 0, so part always
            // holds width times height entries.
            const bool inside = sx >= 0 && sy >= 0 && sx < whole.width && sy < whole.height;
            part.argb.push_back(inside ? whole.argb[static_cast<std::size_t>(sy * whole.width + sx)] : 0u);
        }
    }
    return part;
}
