/*
 * Implements the form as a Win32 top-level window: each TForm::Impl creates a window of a class
 * registered once, ties itself to it through the "GondraviForm" window property, and sizes the
 * window so its client area matches the layout size at the current scale. FormProc finds the Impl
 * from that property and first hands child notifications back to the control that sent them. It
 * then handles closing, session end, focus restore, keys that reach the form itself,
 * double-buffered painting and DPI changes. PrintChildren draws child windows into a given DC for
 * WM_PRINTCLIENT, and the free platform functions reach the window through Private().
 */
#include "Form.h"

#include "Application.h"
#include "Exceptions.h"
#include "Win32.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr char FormClass[] = "GondraviForm";
// WS_CLIPCHILDREN keeps the form's own painting out of the areas its child windows cover.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = 0;

// GetKeyState gives the state at the time the message being handled was posted, not the live
// state; a negative value means the high bit is set, that is, the key is down.
TShiftState CurrentShift()
{
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) {
        shift |= ssShift;
    }
    if (GetKeyState(VK_MENU) < 0) {
        shift |= ssAlt;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        shift |= ssCtrl;
    }
    return shift;
}

// The bitmap spans the whole client area, so the paint rectangle's coordinates serve unchanged in
// both DCs. Only that rectangle is filled, drawn and copied back.
void PaintForm(TForm::Impl& form, HDC target, const RECT& area)
{
    RECT client {};
    GetClientRect(form.hwnd, &client);
    // Drawn off screen first, so that moving pictures never flicker.
    const HDC dc = CreateCompatibleDC(target);
    const HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const HBRUSH brush = CreateSolidBrush(form.colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    DcPainter painter(dc);
    PaintGraphics(painter, form.container.graphics, LayoutArea(area));
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left,
        area.top, SRCCOPY);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages sent during CreateWindowExA, before the constructor sets the property, find no Impl
    // and get default handling.
    TForm::Impl* const form = FormOf(hwnd);
    if (!form) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    LRESULT routed = 0;
    // A control's WM_COMMAND, WM_NOTIFY and similar messages go to that control and never reach
    // the switch below.
    if (RouteChildMessage(message, wParam, lParam, routed)) {
        return routed;
    }
    switch (message) {
    case WM_CLOSE:
        form->QueryAndClose();
        return 0;
    case WM_QUERYENDSESSION: {
        // Log-off and shutdown ask the same question as a close.
        bool canClose = true;
        // The handler may set canClose to false, and returning FALSE asks the system not to end
        // the session.
        DispatchEvent([form, &canClose] {
            if (form->form.OnCloseQuery) {
                form->form.OnCloseQuery(canClose);
            }
        });
        return canClose ? TRUE : FALSE;
    }
    case WM_ENDSESSION:
        // The session ends: the system ends the process once this returns,
        // and under Wine a process still running a moment later is killed
        // outright. The tune's file went at the query; end here, with 0.
        if (wParam && Application && Application->MainForm() == &form->form) {
            ShowWindow(hwnd, SW_HIDE);
            ExitProcess(0);
        }
        return 0;
    case WM_ACTIVATE:
        // The focus comes back to where it was, the form itself included.
        if (LOWORD(wParam) != WA_INACTIVE) {
            // The saved window is checked again, since it may have been destroyed or hidden while
            // the form was inactive.
            const HWND saved = reinterpret_cast<HWND>(GetPropA(hwnd, "GondraviFocus"));
            SetFocus(saved && IsWindow(saved) && IsWindowVisible(saved) ? saved : hwnd);
        } else {
            const HWND focus = GetFocus();
            // Focus is remembered only while it belongs to this form; otherwise the earlier saved
            // window stays.
            if (focus == hwnd || IsChild(hwnd, focus)) {
                SetPropA(hwnd, "GondraviFocus", focus);
            }
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        // No key preview: keys that a focused control passed up stop here.
        if (GetFocus() == hwnd) {
            const bool press = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
            form->KeyArrived(press, static_cast<TKey>(wParam), CurrentShift(), false);
        }
        // Alt+F4 and the system menu's keys still do their part.
        if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) {
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
        return 0;
    }
    // Returning 1 reports the background as erased; PaintForm fills it itself, so no separate
    // erase shows between paints.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        PaintForm(*form, dc, paint.rcPaint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client {};
        GetClientRect(hwnd, &client);
        const HDC dc = reinterpret_cast<HDC>(wParam);
        PaintForm(*form, dc, client);
        if (lParam & PRF_CHILDREN) {
            PrintChildren(hwnd, dc);
        }
        return 0;
    }
    case WM_DPICHANGED: {
        // HIWORD(wParam) is the new vertical DPI, rounded to the nearest whole multiple of 96: 120
        // gives (120+48)/96 = 1, and 144 gives 192/96 = 2. The suggested rectangle in lParam is
        // ignored, because Layout computes the size itself.
        SetScale(static_cast<int>((HIWORD(wParam) + 48) / 96));
        form->Layout();
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void RegisterFormClass()
{
    // Registration runs once per process. A failure is not reported here; CreateWindowExA then
    // fails and the constructor throws.
    static const bool registered = [] {
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = FormProc;
        windowClass.hInstance = Instance();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hIcon = LoadIconA(Instance(), "MAINICON");
        windowClass.hIconSm = static_cast<HICON>(LoadImageA(Instance(), "MAINICON", IMAGE_ICON,
            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        windowClass.lpszClassName = FormClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

TForm::Impl* platform::FormOf(HWND window)
{
    return window ? static_cast<TForm::Impl*>(GetPropA(window, "GondraviForm")) : nullptr;
}

TControl::Impl* platform::ControlImplOf(HWND window)
{
    return window ? static_cast<TControl::Impl*>(GetPropA(window, "GondraviControl")) : nullptr;
}

bool platform::RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND child = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
        child = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    case WM_CTLCOLORSTATIC:
    // These two return before any lookup, so every static and button child gets the white
    // background, whether or not it belongs to a control.
    case WM_CTLCOLORBTN:
        // Visual styles draw the window's white behind the controls.
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        return true;
    default:
        return false;
    }
    TControl::Impl* const control = ControlImplOf(child);
    // Children without the control property fall through, and the caller gives them default
    // handling.
    if (!control) {
        return false;
    }
    result = control->Notify(message, wParam, lParam);
    return true;
}

void platform::PrintChildren(HWND window, HDC dc)
{
    // Bottom of the z-order first, so the top one is drawn last.
    std::vector<HWND> children;
    // GW_CHILD gives the top of the z-order, and GW_HWNDNEXT steps downward.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    std::reverse(children.begin(), children.end());
    for (const HWND child : children) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        RECT bounds {};
        GetWindowRect(child, &bounds);
        // Converts the child's two screen corners into the parent's client coordinates.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
        // Each child's origin and clip changes are undone at RestoreDC, so every sibling starts
        // from the parent's origin.
        const int saved = SaveDC(dc);
        OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
        IntersectClipRect(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
        // The frame, then the client at its own place within it. Windows'
        // WM_PRINT places the client itself, but Wine's draws no frame and
        // puts the client at the frame's corner.
        SendMessageA(child, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
        POINT client {0, 0};
        MapWindowPoints(child, window, &client, 1);
        RECT inside {};
        GetClientRect(child, &inside);
        // The offset is relative, because the origin already sits at the child's frame corner.
        OffsetViewportOrgEx(dc, client.x - bounds.left, client.y - bounds.top, nullptr);
        IntersectClipRect(dc, 0, 0, inside.right, inside.bottom);
        SendMessageA(child, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageA(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        if (ControlImplOf(child) == nullptr || GetWindow(child, GW_CHILD)) {
            PrintChildren(child, dc);
        }
        RestoreDC(dc, saved);
    }
}

// The window is created at a placeholder 100 by 100. The property is set before Layout, so the
// messages that SetWindowPos sends already reach FormProc's handling.
TForm::Impl::Impl(TForm& form, const TFormDesc& desc)
    : FormCore(form, desc)
    , clientWidth(desc.clientWidth)
    , clientHeight(desc.clientHeight)
    , colour(RGB(desc.colour.red, desc.colour.green, desc.colour.blue))
{
    RegisterFormClass();
    container.textFont = ResolveFont(desc.font, DefaultFont());
    DWORD style = FormStyle;
    // systemMenuOnly drops the minimise and maximise boxes, and fixedSize drops the sizing border.
    if (!desc.systemMenuOnly) {
        style |= WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    }
    if (!desc.fixedSize) {
        style |= WS_THICKFRAME;
    }
    const HWND owner = ApplicationWindow();
    hwnd = CreateWindowExA(FormExStyle, FormClass, desc.caption, style, CW_USEDEFAULT, CW_USEDEFAULT, 100,
        100, owner, nullptr, Instance(), nullptr);
    if (!hwnd) {
        throw Exception("Error creating window");
    }
    SetPropA(hwnd, "GondraviForm", this);
    Layout();
}

TForm::Impl::~Impl()
{
    // The properties go before DestroyWindow, so messages sent during destruction find no Impl and
    // take the default path.
    RemovePropA(hwnd, "GondraviForm");
    RemovePropA(hwnd, "GondraviFocus");
    DestroyWindow(hwnd);
}

void TForm::Impl::Layout()
{
    // AdjustWindowRectExForDpi grows the wanted client rectangle to the outer window size for
    // these styles at the window's own DPI.
    RECT frame {0, 0, ToDevice(clientWidth), ToDevice(clientHeight)};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, GetDpiForWindow(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (TControl* control : controls) {
        TControl::Impl& impl = control->Private();
        if (impl.hwnd) {
            MoveWindow(impl.hwnd, ToDevice(impl.bounds.left), ToDevice(impl.bounds.top),
                ToDevice(impl.bounds.width), ToDevice(impl.bounds.height), TRUE);
            SendMessageA(impl.hwnd, WM_SETTINGCHANGE, 0, 0);
        }
    }
    // The whole client area is invalidated without erasing, since WM_ERASEBKGND does nothing here.
    InvalidateRect(hwnd, nullptr, FALSE);
}

void TForm::Impl::Centre()
{
    RECT frame {};
    GetWindowRect(hwnd, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // The whole desktop across all monitors, measured from the primary's corner.
    const int x = std::max(0, (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2);
    const int y = std::max(0, (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2);
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TControl* TForm::Impl::ControlOf(HWND window) const
{
    // Walks up the parent chain, stopping at the form, so a window nested inside a control maps to
    // the control that owns it.
    for (HWND at = window; at && at != hwnd; at = GetParent(at)) {
        if (TControl::Impl* impl = ControlImplOf(at)) {
            return impl->control;
        }
    }
    return nullptr;
}

std::unique_ptr<FormCore> platform::CreateFormCore(TForm& form, const TFormDesc& desc)
{
    return std::make_unique<TForm::Impl>(form, desc);
}

// The static_cast relies on impl having been made by CreateFormCore.
TForm::Impl& TForm::Private() const
{
    return static_cast<Impl&>(*impl);
}

std::string platform::WindowCaption(const TForm& form)
{
    char text[256] = {};
    // Captions longer than 255 characters are cut short.
    GetWindowTextA(form.Private().hwnd, text, sizeof text);
    return text;
}

TSize platform::ClientSize(const TForm& form)
{
    RECT client {};
    GetClientRect(form.Private().hwnd, &client);
    return {ToLayout(client.right), ToLayout(client.bottom)};
}

bool platform::WindowHasFocus(const TForm& form)
{
    return GetFocus() == form.Private().hwnd;
}

void platform::FocusWindow(TForm& form)
{
    SetFocus(form.Private().hwnd);
}

TControl* platform::FocusedControl(const TForm& form)
{
    const HWND window = form.Private().hwnd;
    const HWND focus = GetFocus();
    // Returns null when the form itself has the focus, or when no window or a window outside this
    // form has it.
    if (!focus || focus == window || !IsChild(window, focus)) {
        return nullptr;
    }
    return form.Private().ControlOf(focus);
}

void platform::HideWindow(TForm& form)
{
    ShowWindow(form.Private().hwnd, SW_HIDE);
}

void platform::RequestClose(TForm& form)
{
    // SendMessageA runs FormProc synchronously, so this takes the same QueryAndClose path as the
    // window's close button.
    SendMessageA(form.Private().hwnd, WM_CLOSE, 0, 0);
}
