#pragma once
// Private to the platform layer: what a backend gives the shared layer.
//
// The public classes (TApplication, TForm, TControl and each of its kinds,
// the message box, the media player, TTimer) are written once, in the files
// at the top of src/platform. They keep what is common to every backend in
// the three cores below, and reach the toolkit only through the virtuals of
// those cores and the free functions at the end. A backend folder holds the
// calls into its toolkit: its TApplication::Impl, TForm::Impl and
// TControl::Impl derive from the cores and add the toolkit's own data
// (widgets, window handles), and it defines each function declared here.
//
// What may be left out: a backend whose toolkit has a control natively (a
// push button, a slider, an edit box) gives that control as it is.

#include "Bitmap.h"
#include "Form.h"
#include "IconImage.h"
#include "Keys.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TApplication;
class TMediaDevice;
class TNoticeTarget;
class TTickSource;

namespace platform {

// A rectangle in layout pixels (96 dpi), in the parent's client area.
struct TRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TRect&) const = default;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both; an empty one adds nothing.
    TRect United(const TRect& other) const
    {
        if (other.Empty()) {
            return *this;
        }
        if (Empty()) {
            return other;
        }
        const int l = left < other.left ? left : other.left;
        const int t = top < other.top ? top : other.top;
        const int r = Right() > other.Right() ? Right() : other.Right();
        const int b = Bottom() > other.Bottom() ? Bottom() : other.Bottom();
        return {l, t, r - l, b - t};
    }
    // The part in both; empty when they do not meet.
    TRect Intersected(const TRect& other) const
    {
        const int l = left > other.left ? left : other.left;
        const int t = top > other.top ? top : other.top;
        const int r = Right() < other.Right() ? Right() : other.Right();
        const int b = Bottom() < other.Bottom() ? Bottom() : other.Bottom();
        return r > l && b > t ? TRect {l, t, r - l, b - t} : TRect {};
    }
    bool Contains(const TRect& other) const
    {
        return !Empty() && other.left >= left && other.top >= top && other.Right() <= Right()
            && other.Bottom() <= Bottom();
    }
};

struct TSize
{
    int width = 0;
    int height = 0;
};

// The application: data common to every backend, and what the backend does.
class ApplicationCore
{
public:
    virtual ~ApplicationCore() = default;

    std::string title;
    TForm* mainForm = nullptr;
    bool terminated = false;
    bool ran = false; // Run has returned

    // The name of the taskbar entry.
    virtual void ShowTitle(const std::string& title) = 0;
    virtual void SetDesktopEntry(const std::string& id) = 0;
    virtual void SetIcon(const std::vector<TIconImage>& images) = 0;
    // Shows the form's window (centred where the window system lets a
    // program place its windows) and makes it the active one.
    virtual void ShowMainWindow(TForm& form) = 0;
    // Waits for one message and handles it; false once the toolkit's own loop has ended.
    virtual bool HandleNextMessage() = 0;
    // Handles what is pending, stopping early once the application is terminated.
    virtual void HandlePendingMessages() = 0;
    // Ends the message loop and every modal one (a message box answers 0).
    virtual void PostQuit() = 0;
    // Drops a quit that no loop has taken yet.
    virtual void DropQuit() { }
};

// A form: the shared rules (tab order, the close query, keys) over the
// backend's window.
class FormCore
{
public:
    FormCore(TForm& form, const TFormDesc& desc);
    virtual ~FormCore();
    FormCore(const FormCore&) = delete;
    FormCore& operator=(const FormCore&) = delete;

    // Every focusable control in tab order, nested panels in their place.
    std::vector<TControl*> TabOrderList() const;
    void FocusFirst();
    bool SelectNext(bool forward);
    // The close request: OnCloseQuery, then hide; the main form terminates.
    bool QueryAndClose();
    // A key that reached the form itself; an auto-repeated release is dropped.
    void KeyArrived(bool press, TKey key, TShiftState shift, bool autoRepeat);

    TForm& form;
    std::vector<TControl*> controls; // creation order
    bool closing = false;
    bool desktopCentre = true;
};

// A form's window, made by CreateFormCore.
std::string WindowCaption(const TForm& form);
TSize ClientSize(const TForm& form);
// The window itself holds the keyboard focus (no control of it does).
bool WindowHasFocus(const TForm& form);
void FocusWindow(TForm& form);
// The control whose window holds the focus, or null.
TControl* FocusedControl(const TForm& form);
void HideWindow(TForm& form);
// As the title bar's close button: the window system comes back with QueryAndClose.
void RequestClose(TForm& form);

// A control: the settings every backend reads the same, over the backend's
// widget or window; a graphic control has none and is drawn by its parent.
class ControlCore
{
public:
    // Finds the parent among the form's components: an unknown one, or one
    // that holds no children, is an error.
    ControlCore(TForm& form, const TControlDesc& desc);
    virtual ~ControlCore();
    ControlCore(const ControlCore&) = delete;
    ControlCore& operator=(const ControlCore&) = delete;

    // The backend reports the user's acts: a click (a panel's OnClick, a
    // button's Click) and a scroll (a track bar's OnChange); both run as
    // events of the message loop.
    void Clicked() const;
    void Changed() const;
    // A label's or picture's size follows its content while AutoSize is on.
    void FitTo(TSize size);

    TControl* control = nullptr; // set by TControl's constructor
    TForm& form;
    TControlKind kind;
    ControlCore* parent = nullptr; // null: the form itself
    int tabOrder;
    // Where the control is, in layout pixels in its parent's client area, and
    // whether it is shown: the one record of both, which the backend follows
    // (a toolkit that keeps its own visibility answers Visible itself).
    TRect bounds;
    bool visible;
    // The stored settings of the kinds that have them.
    bool autoSize;
    bool transparent;
    bool stretch;
    bool proportional;
    int minimum;
    int maximum;
    int modalResult; // a button's, recorded on the form by its click
    std::string text; // the caption, where the toolkit keeps none
    TSize picture; // a picture control's picture as loaded

    virtual bool IsGraphic() const = 0;
    virtual bool HoldsChildren() const { return false; }
    // Called once the control is complete (its TControl made).
    virtual void Attached() { }
    TRect Bounds() const { return bounds; }
    // Moving keeps the size, resizing keeps the left and top; the parent
    // repaints only what changed.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual bool Visible() const { return visible; }
    virtual void SetVisible(bool visible) = 0;
    virtual bool CanFocus() const = 0;
    virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
    virtual void Repaint() const = 0;
    // The control's text: a caption, or what an edit box holds. Kept here
    // unless the toolkit holds it; a graphic control leaves the repaint to
    // its caller, windowed ones show it.
    virtual std::string Text() const { return text; }
    virtual void SetText(const std::string& newText) { text = newText; }
    // A track bar's position.
    virtual int Position() const { return 0; }
    virtual void SetPosition(int) { }
    // The size of a text in the control's font.
    virtual TSize MeasureText(const std::string& text) const = 0;
    // A picture's new bitmap (its pixels only: placing it is the caller's).
    virtual void TakePicture(const TBitmap&) { }
};

// Each backend's makers: the application's toolkit, a form's window, and a
// widget or window for each kind of control.
std::unique_ptr<ApplicationCore> CreateApplicationCore(TApplication& application, int& argc, char** argv);
std::unique_ptr<FormCore> CreateFormCore(TForm& form, const TFormDesc& desc);
std::unique_ptr<ControlCore> CreatePanel(TForm& form, const TControlDesc& desc);
std::unique_ptr<ControlCore> CreateImage(TForm& form, const TControlDesc& desc);
std::unique_ptr<ControlCore> CreateLabel(TForm& form, const TControlDesc& desc);
std::unique_ptr<ControlCore> CreateTrackBar(TForm& form, const TControlDesc& desc);
std::unique_ptr<ControlCore> CreateSpinEdit(TForm& form, const TControlDesc& desc);
std::unique_ptr<ControlCore> CreateBitBtn(TForm& form, const TControlDesc& desc);

// The native message box; the shared entry (MessageBox.h) decides whether one is shown.
int ShowNativeMessageBox(TForm* owner, const std::string& text, const std::string& caption, unsigned flags);
// Ends every open message box as if it could not be shown (answer 0).
void EndMessageBoxes();

// Hands the address to the desktop's browser (Shell.h).
void DesktopOpen(const std::string& address);

// The precise clock a timer ticks from (TickSource.h).
std::unique_ptr<TTickSource> CreateTickSource(std::function<void()> tick);
// Runs the call later on the GUI thread, as a posted message.
void PostToGuiThread(std::function<void()> call);
// The media device for a file (MediaDevice.h): the system's own, or the
// imitation over the backend's audio output. TNoticeTarget's Impl and Post,
// which carry its notices to the GUI thread, are the backend's too.
std::unique_ptr<TMediaDevice> OpenSystemMediaDevice(
    const std::string& path, bool notify, TNoticeTarget& target);

} // namespace platform
