#pragma once
// Private to the platform layer: the Win32 side of forms and controls.
// Nothing outside src/platform/win32 includes this.
//
// The system's headers come first; the few names that our own headers define
// as well (virtual keys, message-box flags and the A/W function macros) are
// dropped here, so that ours, with the same values, take their place.

#include <windows.h>

#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>

#undef DeleteFile
#undef GetTempPath
#undef MessageBox
#undef CreateWindow
#undef VK_BACK
#undef VK_TAB
#undef VK_RETURN
#undef VK_SHIFT
#undef VK_CONTROL
#undef VK_MENU
#undef VK_ESCAPE
#undef VK_SPACE
#undef VK_PRIOR
#undef VK_NEXT
#undef VK_END
#undef VK_HOME
#undef VK_LEFT
#undef VK_UP
#undef VK_RIGHT
#undef VK_DOWN
#undef VK_INSERT
#undef VK_DELETE
#undef VK_F1
#undef MB_OK
#undef MB_YESNO
#undef MB_ICONERROR
#undef MB_ICONINFORMATION
#undef IDOK
#undef IDYES
#undef IDNO

#include "Backend.h"
#include "Controls.h"
#include "Form.h"
#include "GraphicList.h"
#include "Keys.h"
#include "MessageBox.h"
#include "Painter.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

HINSTANCE Instance();

// The application's own window, which carries the taskbar button with the
// application's title and owns the forms; null before the application exists.
HWND ApplicationWindow();

// Layout pixels (96 dpi) to device pixels: the layout is scaled by a whole
// factor so that pixel art stays crisp.
int Scale();
void SetScale(int factor);
inline int ToDevice(int layout)
{
    return layout * Scale();
}
inline int ToLayout(int device)
{
    return device / Scale();
}

// A font of the stored layout as we draw it: the old fixed font becomes our
// own pixel font at a whole multiple, every other face the system's font.
struct TextFace
{
    bool pixel = false; // our pixel font, from the program's bytes
    const char* name = "MS Sans Serif";
    int height = -11; // layout pixels, negative: the character height
};

TextFace ResolveFont(const TFontDesc& desc, const TextFace& parent);
TextFace DefaultFont();
// A GDI font for the face at the current scale; the caller deletes it.
HFONT CreateFace(const TextFace& face);
// In layout pixels.
SIZE MeasureText(const TextFace& face, const std::string& text);
// Draws black text in the device rectangle; format as DrawTextA's DT_ flags.
void DrawFaceText(HDC dc, const RECT& area, const TextFace& face, const std::string& text, UINT format);

// The window that carries posted calls, timer ticks and test key routing.
HWND UtilityWindow();
enum : UINT
{
    WM_GONDRAVI_CALL = WM_APP + 1, // lParam: a std::function<void()>* to run and delete
};

// Routes a key message as the message loop does: Tab moves the focus within
// a form and goes no further; everything else is dispatched. True when it
// was taken.
bool PreTranslateKey(const MSG& message);

// Hands a child control's commands and notifications to its control; true
// when the message was one of those.
bool RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
TControl::Impl* ControlImplOf(HWND window);
// Draws the window's client area into dc: our own windows paint themselves
// and their children, system controls through WM_PRINT.
void PrintChildren(HWND window, HDC dc);

// A container that draws graphic controls (pictures, labels) in stored order
// (Painter.h's PaintGraphics).
struct Container
{
    GraphicList graphics;
    TextFace textFont;
};

// The shared layer's painter (Painter.h) on a device context, in device
// pixels at the current scale.
class DcPainter final : public Painter
{
public:
    explicit DcPainter(HDC dc);
    void Fill(const TRect& rect, TRgb colour) override;
    void Bevel(const TRect& frame, TRgb topLeft, TRgb bottomRight) override;
    void Text(const ControlCore& owner, const TRect& box, const std::string& text, TTextPlace place) override;
    void Picture(const ControlCore& image, const TRect& drawn, const TRect& area) override;

private:
    void Line(COLORREF colour, int x0, int y0, int x1, int y1) const;

    HDC dc;
};

// The layout pixels that hold a device rectangle, rounded outwards.
TRect LayoutArea(const RECT& device);

} // namespace platform

struct TControl::Impl : platform::ControlCore
{
    Impl(TForm& form, const TControlDesc& desc);
    ~Impl() override;

    // Windowed controls call this once their window exists.
    void AdoptWindow(HWND created, const TControlDesc& desc);
    virtual platform::Container* AsContainer() { return nullptr; }
    // The window children are created in, for containers.
    virtual HWND ClientWindow() const { return hwnd; }
    // A picture control draws its picture scaled to the device rectangle.
    virtual void PaintPicture(HDC, const RECT& /*drawn*/) const { }
    // A command or notification from the control's own window.
    virtual LRESULT Notify(UINT, WPARAM, LPARAM) { return 0; }
    // The window that takes the focus for the control (an edit inside a spin edit).
    virtual HWND FocusWindow() const { return hwnd; }
    bool IsGraphic() const override { return hwnd == nullptr; }
    bool HoldsChildren() const override { return const_cast<Impl*>(this)->AsContainer() != nullptr; }
    void Attached() override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    bool CanFocus() const override;
    bool Focused() const override;
    void SetFocus() override;
    void Repaint() const override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    platform::TSize MeasureText(const std::string& text) const override;
    // Device rectangle in the parent's client area.
    RECT DeviceBounds() const;
    HWND ParentWindow() const;
    platform::Container& ParentContainer() const;
    Impl* Parent() const { return static_cast<Impl*>(parent); }

    platform::TextFace font;
    HWND hwnd = nullptr;
    bool tabStop = false;
};

struct TForm::Impl final : platform::FormCore
{
    Impl(TForm& form, const TFormDesc& desc);
    ~Impl() override;

    void Centre();
    // The control whose window is or contains the given one.
    TControl* ControlOf(HWND window) const;
    void Layout();

    HWND hwnd = nullptr;
    platform::Container container;
    int clientWidth = 0;
    int clientHeight = 0;
    COLORREF colour = RGB(255, 255, 255);
    bool shown = false;
};

namespace platform {
// The form that owns a window, or null.
TForm::Impl* FormOf(HWND window);
} // namespace platform
