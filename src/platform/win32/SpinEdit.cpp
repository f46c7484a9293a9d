// One box, the control's whole size, with a borderless edit box and the
// system's up-down buttons inside its sunken frame, the buttons at its right
// edge. The up-down control only reports its clicks; the steps, clamping and
// typing rules are ours (SpinEditText.h), the same as in every backend.
#include "SpinEditText.h"
#include "Win32.h"

#include <uxtheme.h>
#include <vssym32.h>

using namespace platform;

namespace {

constexpr char SpinClass[] = "GondraviSpinEdit";
constexpr int ButtonWidth = 16;
constexpr int FrameWidth = 2; // the sunken frame round the box
constexpr int TextMargin = 2;

char32_t DecimalSeparator()
{
    char text[4] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text);
    return text[0] ? static_cast<unsigned char>(text[0]) : U'.';
}

struct SpinEditImpl final : TControl::Impl
{
    SpinEditImpl(TForm& form, const TControlDesc& desc);
    ~SpinEditImpl() override
    {
        if (editFont) {
            DeleteObject(editFont);
        }
    }
    SpinEditImpl(const SpinEditImpl&) = delete;
    SpinEditImpl& operator=(const SpinEditImpl&) = delete;

    HWND FocusWindow() const override { return edit; }

    std::string Text() const override
    {
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
        text.resize(
            static_cast<std::size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    void SetText(const std::string& text) override { SetWindowTextA(edit, text.c_str()); }

    void Step(int delta)
    {
        SetText(range.Stepped(Text(), delta));
        SendMessageA(edit, EM_SETSEL, 0, -1);
    }

    void Layout()
    {
        RECT client {};
        GetClientRect(hwnd, &client);
        const int frame = ToDevice(FrameWidth);
        const int buttons = ToDevice(ButtonWidth);
        const int inner = client.bottom - 2 * frame;
        MoveWindow(edit, frame, frame, client.right - 2 * frame - buttons, inner, TRUE);
        MoveWindow(upDown, client.right - frame - buttons, frame, buttons, inner, TRUE);
        if (editFont) {
            DeleteObject(editFont);
        }
        editFont = CreateFace(font);
        SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(editFont), TRUE);
        // A new font brings margins of its own, wide enough to hide a digit
        // of four; the text keeps the other backend's two pixels inside the
        // frame, and none before the buttons, so that four digits and the
        // caret fit and the text never scrolls while it is typed.
        const int margin = ToDevice(TextMargin);
        SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, 0));
    }

    // The box's frame, as an edit box's own: the theme's where there is one,
    // else the classic sunken edge, each line a whole number of pixels thick.
    void PaintFrame(HDC dc) const
    {
        RECT box {};
        GetClientRect(hwnd, &box);
        if (const HTHEME theme = OpenThemeData(hwnd, L"EDIT")) {
            const int frame = ToDevice(FrameWidth);
            const int saved = SaveDC(dc);
            ExcludeClipRect(dc, box.left + frame, box.top + frame, box.right - frame, box.bottom - frame);
            DrawThemeBackground(theme, dc, EP_EDITTEXT, ETS_NORMAL, &box, nullptr);
            RestoreDC(dc, saved);
            CloseThemeData(theme);
            return;
        }
        const int line = Scale();
        const auto edge = [dc, line](RECT r, int topLeft, int bottomRight) {
            const HBRUSH light = GetSysColorBrush(bottomRight);
            const HBRUSH dark = GetSysColorBrush(topLeft);
            const RECT top {r.left, r.top, r.right - line, r.top + line};
            const RECT leftSide {r.left, r.top, r.left + line, r.bottom - line};
            const RECT bottom {r.left, r.bottom - line, r.right, r.bottom};
            const RECT rightSide {r.right - line, r.top, r.right, r.bottom};
            FillRect(dc, &top, dark);
            FillRect(dc, &leftSide, dark);
            FillRect(dc, &bottom, light);
            FillRect(dc, &rightSide, light);
        };
        edge(box, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
        InflateRect(&box, -line, -line);
        edge(box, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    }

    static LRESULT CALLBACK EditProc(
        HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);
    static LRESULT CALLBACK SpinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND edit = nullptr;
    HWND upDown = nullptr;
    HFONT editFont = nullptr;
    SpinRange range;
};

LRESULT CALLBACK SpinEditImpl::EditProc(
    HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto& spin = *reinterpret_cast<SpinEditImpl*>(data);
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            spin.Step(wParam == VK_UP ? SpinIncrement : -SpinIncrement);
            return 0;
        }
        break;
    case WM_CHAR:
        // Typing is limited to what can make a number; pasting is not.
        if (!AllowedWhileTyping(static_cast<unsigned char>(wParam), DecimalSeparator())) {
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        if (const auto left = spin.range.AfterLeaving(spin.Text())) {
            spin.SetText(*left);
        }
        break;
    }
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK SpinEditImpl::SpinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* spin = static_cast<SpinEditImpl*>(ControlImplOf(hwnd));
    if (spin && message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == spin->upDown && header->code == UDN_DELTAPOS) {
            // The range runs upwards, so the up button reports a positive step.
            const auto* delta = reinterpret_cast<const NMUPDOWN*>(lParam);
            ::SetFocus(spin->edit);
            spin->Step(delta->iDelta > 0 ? SpinIncrement : -SpinIncrement);
            return 1; // the up-down keeps no position of its own
        }
    }
    if (spin && message == WM_SIZE) {
        spin->Layout();
    }
    if (message == WM_CTLCOLOREDIT) {
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    if (spin && message == WM_PAINT) {
        PAINTSTRUCT paint {};
        const HDC dc = BeginPaint(hwnd, &paint);
        spin->PaintFrame(dc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    if (spin && message == WM_PRINTCLIENT) {
        spin->PaintFrame(reinterpret_cast<HDC>(wParam));
        PrintChildren(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

SpinEditImpl::SpinEditImpl(TForm& form, const TControlDesc& desc)
    : Impl(form, desc)
    , range(desc.minimum, desc.maximum)
{
    static const bool registered = [] {
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = SpinProc;
        windowClass.hInstance = Instance();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // Only seen where a child leaves it bare.
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = SpinClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
    const HWND created = CreateWindowExA(WS_EX_CONTROLPARENT, SpinClass, "", WS_CHILD | WS_CLIPCHILDREN,
        ToDevice(bounds.left), ToDevice(bounds.top), ToDevice(bounds.width), ToDevice(bounds.height),
        ParentWindow(), nullptr, Instance(), nullptr);
    edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 10, 10,
        created, nullptr, Instance(), nullptr);
    upDown = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, 0, 0, 10, 10,
        created, nullptr, Instance(), nullptr);
    SendMessageA(upDown, UDM_SETRANGE32, static_cast<WPARAM>(-1000000), 1000000);
    SetWindowSubclass(edit, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    tabStop = true;
    AdoptWindow(created, desc);
    Layout();
    SetText(range.TextOf(desc.value));
}

} // namespace

std::unique_ptr<ControlCore> platform::CreateSpinEdit(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<SpinEditImpl>(form, desc);
}
