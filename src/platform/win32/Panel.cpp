/*
 * Implements a panel as a child window of its own class, whose procedure hands messages to
 * PanelImpl. Painting draws the face, bevels, caption and the container's graphic controls into an
 * off-screen bitmap, then copies only the requested area to the window. Commands and notifications
 * from child controls are routed to them before the panel's own handling. A left-button press
 * followed by a release inside the client area reports a click.
 */
#include "Win32.h"

using namespace platform;

namespace {

constexpr char PanelClass[] = "GondraviPanel";

struct PanelImpl final : TControl::Impl
{
    PanelImpl(TForm& form, const TControlDesc& desc);

    Container* AsContainer() override { return &container; }
    std::string Text() const override { return caption; }
    void SetText(const std::string& text) override
    {
        caption = text;
        // The background is never erased (WM_ERASEBKGND returns 1), so there is nothing to gain
        // from erasing here.
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    void PaintPanel(HDC dc, const RECT& area) const;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

    Container container;
    std::string caption;
    TBevelCut outer;
    TBevelCut inner;
    // Set on button down and cleared on button up; a click needs both.
    bool pressed = false;
};

void PanelImpl::PaintPanel(HDC target, const RECT& area) const
{
    RECT client {};
    GetClientRect(hwnd, &client);
    const HDC dc = CreateCompatibleDC(target);
    // The bitmap covers the whole client area, so drawing coordinates match window coordinates and
    // only the copy is limited to the area.
    const HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // The part in whole layout pixels around the device area: only the area
    // is copied to the window.
    const TRect part = LayoutArea(area);
    DcPainter painter(dc);
    // The face is laid out over the whole client area in layout pixels, but drawing is limited to
    // the part being repainted.
    PaintPanelFace(
        painter, *this, {0, 0, ToLayout(client.right), ToLayout(client.bottom)}, part, outer, inner, caption);
    PaintGraphics(painter, container.graphics, part);
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left,
        area.top, SRCCOPY);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LRESULT PanelImpl::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT routed = 0;
    // Child controls send their WM_COMMAND and WM_NOTIFY messages to this window, their parent.
    if (RouteChildMessage(message, wParam, lParam, routed)) {
        return routed;
    }
    switch (message) {
    case WM_ERASEBKGND:
        // Claiming the erase keeps the background from showing before the bitmap copy, which
        // covers the whole area anyway.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        PaintPanel(dc, paint.rcPaint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client {};
        GetClientRect(hwnd, &client);
        // For WM_PRINTCLIENT the target DC comes in wParam, and the whole client area is drawn.
        PaintPanel(reinterpret_cast<HDC>(wParam), client);
        if (lParam & PRF_CHILDREN) {
            PrintChildren(hwnd, reinterpret_cast<HDC>(wParam));
        }
        return 0;
    }
    case WM_SETCURSOR:
        // The hand cursor is used only over the panel's own client area, and only while the window
        // carries the "GondraviHand" property.
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == hwnd
            && GetPropA(hwnd, "GondraviHand")) {
            SetCursor(LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        pressed = true;
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP: {
        const bool wasPressed = pressed;
        pressed = false;
        if (GetCapture() == hwnd) {
            ReleaseCapture();
        }
        RECT client {};
        GetClientRect(hwnd, &client);
        // Coordinates are read as signed shorts, because while the mouse is captured the release
        // can come left of or above the window.
        const POINT at {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // A press that is dragged off the panel and released outside it gives no click.
        if (wasPressed && PtInRect(&client, at)) {
            Clicked();
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // When no control implementation is found for the window, the message gets default processing.
    if (auto* panel = static_cast<PanelImpl*>(ControlImplOf(hwnd))) {
        return panel->Message(message, wParam, lParam);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

PanelImpl::PanelImpl(TForm& form, const TControlDesc& desc)
    : Impl(form, desc)
    , caption(desc.caption)
    , outer(desc.bevelOuter)
    , inner(desc.bevelInner)
{
    // The class is registered once, when the first panel is built.
    static const bool registered = [] {
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = PanelProc;
        windowClass.hInstance = Instance();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = PanelClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
    // Graphic children of the panel draw their text in the panel's font.
    container.textFont = font;
    // Panels are no tab stops; WS_EX_CONTROLPARENT lets Tab walk through them.
    const HWND created = CreateWindowExA(WS_EX_CONTROLPARENT, PanelClass, "",
        WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, ToDevice(bounds.left), ToDevice(bounds.top),
        ToDevice(bounds.width), ToDevice(bounds.height), ParentWindow(), nullptr, Instance(), nullptr);
    AdoptWindow(created, desc);
}

} // namespace

std::unique_ptr<ControlCore> platform::CreatePanel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<PanelImpl>(form, desc);
}
