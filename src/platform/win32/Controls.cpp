#include "Controls.h"

#include "Form.h"
#include "Win32.h"

#include <algorithm>

using namespace platform;

namespace {

int scale = 1;

} // namespace

int platform::Scale()
{
    return scale;
}

void platform::SetScale(int factor)
{
    scale = std::max(1, factor);
}

void Container::PaintGraphics(HDC dc, const RECT& area) const
{
    for (const TControl::Impl* graphic : graphics) {
        if (!graphic->visible) {
            continue;
        }
        const RECT bounds = graphic->DeviceBounds();
        RECT overlap;
        if (!IntersectRect(&overlap, &bounds, &area)) {
            continue;
        }
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        graphic->Paint(dc);
        RestoreDC(dc, saved);
    }
}

TPixels platform::ReadPixels(HDC dc, HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> device(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), device.data(), &info, DIB_RGB_COLORS);
    // Tests count 96-dpi pixels whatever the screen's density: every
    // Scale()-th device pixel, as the layout is drawn in whole blocks.
    TPixels pixels;
    pixels.width = width / Scale();
    pixels.height = height / Scale();
    pixels.argb.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * Scale()) * static_cast<std::size_t>(width)
                + static_cast<std::size_t>(x * Scale());
            pixels.argb.push_back(0xFF000000u | (device[at] & 0xFFFFFFu));
        }
    }
    return pixels;
}

TControl::Impl::Impl(TForm& form, const TControlDesc& desc)
    : ControlCore(form, desc)
    , left(desc.left)
    , top(desc.top)
    , width(desc.width)
    , height(desc.height)
{
    font = ResolveFont(desc.font, ParentContainer().textFont);
}

TControl::Impl& TControl::Private() const
{
    return static_cast<Impl&>(*impl);
}

TControl::Impl::~Impl()
{
    if (hwnd) {
        RemovePropA(hwnd, "GondraviControl");
        DestroyWindow(hwnd);
    } else {
        std::erase(ParentContainer().graphics, this);
        Repaint();
    }
}

HWND TControl::Impl::ParentWindow() const
{
    return parent ? Parent()->ClientWindow() : form.Private().hwnd;
}

Container& TControl::Impl::ParentContainer() const
{
    return parent ? *Parent()->AsContainer() : form.Private().container;
}

void TControl::Impl::AdoptWindow(HWND created, const TControlDesc& desc)
{
    hwnd = created;
    SetPropA(hwnd, "GondraviControl", this);
    if (desc.cursor == TCursor::HandPoint) {
        SetPropA(hwnd, "GondraviHand", reinterpret_cast<HANDLE>(1));
    }
    ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

RECT TControl::Impl::DeviceBounds() const
{
    return RECT {ToDevice(left), ToDevice(top), ToDevice(left + width), ToDevice(top + height)};
}

void TControl::Impl::SetBounds(int newLeft, int newTop, int newWidth, int newHeight)
{
    if (newLeft == left && newTop == top && newWidth == width && newHeight == height) {
        return;
    }
    const RECT old = DeviceBounds();
    left = newLeft;
    top = newTop;
    width = newWidth;
    height = newHeight;
    if (hwnd) {
        MoveWindow(hwnd, ToDevice(left), ToDevice(top), ToDevice(width), ToDevice(height), TRUE);
        return;
    }
    if (visible) {
        // Only what changed: where the picture was and where it is.
        InvalidateRect(ParentWindow(), &old, FALSE);
        const RECT now = DeviceBounds();
        InvalidateRect(ParentWindow(), &now, FALSE);
    }
}

void TControl::Impl::Repaint() const
{
    if (hwnd) {
        InvalidateRect(hwnd, nullptr, FALSE);
    } else if (visible) {
        const RECT bounds = DeviceBounds();
        InvalidateRect(ParentWindow(), &bounds, FALSE);
    }
}

void TControl::Impl::Attached()
{
    if (IsGraphic()) {
        ParentContainer().graphics.push_back(this);
        Repaint();
    }
}

void TControl::Impl::SetVisible(bool shown)
{
    if (visible == shown) {
        return;
    }
    if (!hwnd) {
        visible = shown;
        const RECT bounds = DeviceBounds();
        InvalidateRect(ParentWindow(), &bounds, FALSE);
        return;
    }
    visible = shown;
    if (shown) {
        ShowWindow(hwnd, SW_SHOWNA);
        return;
    }
    const HWND focus = GetFocus();
    const bool holdsFocus = focus && (focus == hwnd || IsChild(hwnd, focus));
    ShowWindow(hwnd, SW_HIDE);
    // The system would leave the focus nowhere; the form keeps it instead.
    if (holdsFocus) {
        ::SetFocus(form.Private().hwnd);
    }
}

bool TControl::Impl::CanFocus() const
{
    if (!hwnd || !tabStop || !IsWindowEnabled(hwnd)) {
        return false;
    }
    for (const ControlCore* at = this; at; at = at->parent) {
        if (!at->visible) {
            return false;
        }
    }
    return true;
}

bool TControl::Impl::Focused() const
{
    const HWND focus = GetFocus();
    return hwnd && focus && (focus == hwnd || focus == FocusWindow());
}

void TControl::Impl::SetFocus()
{
    if (hwnd) {
        ::SetFocus(FocusWindow());
    }
}

std::string TControl::Impl::Text() const
{
    if (!hwnd) {
        return {};
    }
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TControl::Impl::SetText(const std::string& text)
{
    if (hwnd) {
        SetWindowTextA(hwnd, text.c_str());
    }
}

TSize TControl::Impl::MeasureText(const std::string& text) const
{
    const SIZE size = platform::MeasureText(font, text);
    return {size.cx, size.cy};
}

void TControl::SendMouseClick(int x, int y)
{
    const HWND host = Private().hwnd ? Private().hwnd : Private().ParentWindow();
    POINT point {ToDevice(x), ToDevice(y)};
    if (!Private().hwnd) {
        point.x += ToDevice(Private().left);
        point.y += ToDevice(Private().top);
    }
    // The deepest visible child under the point.
    HWND target = host;
    for (;;) {
        const HWND child = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == target) {
            break;
        }
        MapWindowPoints(target, child, &point, 1);
        target = child;
    }
    // The focus moves first, to the control that takes it, as a real click would.
    TForm::Impl& form = Owner().Private();
    if (TControl* clicked = form.ControlOf(target); clicked && clicked->CanFocus()) {
        clicked->SetFocus();
    }
    const LPARAM at = MAKELPARAM(point.x, point.y);
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(target, WM_LBUTTONUP, 0, at);
}

TPixels TControl::Grab() const
{
    const HWND window = Private().hwnd ? Private().hwnd : Private().ParentWindow();
    RECT area {};
    GetClientRect(window, &area);
    const HDC screen = GetDC(window);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_CHILDREN);
    SelectObject(dc, old);
    TPixels whole = ReadPixels(dc, bitmap, area.right, area.bottom);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(window, screen);
    if (Private().hwnd) {
        return whole;
    }
    TPixels part;
    part.width = Private().width;
    part.height = Private().height;
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            const int sx = Private().left + x;
            const int sy = Private().top + y;
            const bool inside = sx >= 0 && sy >= 0 && sx < whole.width && sy < whole.height;
            part.argb.push_back(inside ? whole.argb[static_cast<std::size_t>(sy * whole.width + sx)] : 0u);
        }
    }
    return part;
}
