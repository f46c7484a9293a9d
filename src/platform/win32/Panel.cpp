#include "Painter.h"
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
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    void PaintPanel(HDC dc, const RECT& area) const;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

    Container container;
    std::string caption;
    TBevelCut outer;
    TBevelCut inner;
    bool pressed = false;
};

// The panel's painter on an off-screen device context, in device pixels at
// the current scale.
class PanelPainter final : public Painter
{
public:
    PanelPainter(HDC dc, const TextFace& face)
        : dc(dc)
        , face(face)
    {
    }

    void Fill(const TRect& rect, TRgb colour) override
    {
        const RECT area = Device(rect);
        const HBRUSH brush = CreateSolidBrush(RGB(colour.red, colour.green, colour.blue));
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    }

    void Bevel(const TRect& frame, TRgb topLeftRgb, TRgb bottomRightRgb) override
    {
        const COLORREF topLeft = RGB(topLeftRgb.red, topLeftRgb.green, topLeftRgb.blue);
        const COLORREF bottomRight = RGB(bottomRightRgb.red, bottomRightRgb.green, bottomRightRgb.blue);
        RECT box = Device(frame);
        // Whole device pixels at any scale: a one-pixel line per device pixel
        // of the width, each inside the one before.
        for (int i = 0; i < Scale(); ++i) {
            Line(topLeft, box.left, box.top, box.right, box.top);
            Line(topLeft, box.left, box.top, box.left, box.bottom);
            Line(bottomRight, box.left, box.bottom - 1, box.right, box.bottom - 1);
            Line(bottomRight, box.right - 1, box.top, box.right - 1, box.bottom);
            InflateRect(&box, -1, -1);
        }
    }

    void CentredText(const TRect& area, const std::string& text) override
    {
        DrawFaceText(dc, Device(area), face, text, DT_CENTER | DT_VCENTER);
    }

private:
    static RECT Device(const TRect& r)
    {
        return RECT {ToDevice(r.left), ToDevice(r.top), ToDevice(r.Right()), ToDevice(r.Bottom())};
    }

    void Line(COLORREF colour, int x0, int y0, int x1, int y1) const
    {
        const HPEN pen = CreatePen(PS_SOLID, 1, colour);
        const HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
        SelectObject(dc, old);
        DeleteObject(pen);
    }

    HDC dc;
    const TextFace& face;
};

void PanelImpl::PaintPanel(HDC target, const RECT& area) const
{
    RECT client {};
    GetClientRect(hwnd, &client);
    const HDC dc = CreateCompatibleDC(target);
    const HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // The part in whole layout pixels around the device area: only the area
    // is copied to the window.
    const int s = Scale();
    const TRect part {area.left / s, area.top / s, (area.right + s - 1) / s - area.left / s,
        (area.bottom + s - 1) / s - area.top / s};
    PanelPainter painter(dc, container.textFont);
    PaintPanelFace(
        painter, {0, 0, ToLayout(client.right), ToLayout(client.bottom)}, part, outer, inner, caption);
    container.PaintGraphics(dc, area);
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left,
        area.top, SRCCOPY);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LRESULT PanelImpl::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT routed = 0;
    if (RouteChildMessage(message, wParam, lParam, routed)) {
        return routed;
    }
    switch (message) {
    case WM_ERASEBKGND:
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
        PaintPanel(reinterpret_cast<HDC>(wParam), client);
        if (lParam & PRF_CHILDREN) {
            PrintChildren(hwnd, reinterpret_cast<HDC>(wParam));
        }
        return 0;
    }
    case WM_SETCURSOR:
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
        const POINT at {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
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
    container.textFont = font;
    // Panels are no tab stops; WS_EX_CONTROLPARENT lets Tab walk through them.
    const HWND created = CreateWindowExA(WS_EX_CONTROLPARENT, PanelClass, "",
        WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, ToDevice(left), ToDevice(top), ToDevice(width),
        ToDevice(height), ParentWindow(), nullptr, Instance(), nullptr);
    AdoptWindow(created, desc);
}

} // namespace

std::unique_ptr<ControlCore> platform::CreatePanel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<PanelImpl>(form, desc);
}
