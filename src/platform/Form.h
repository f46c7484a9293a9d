#pragma once
// A top-level window built from a stored layout: a form description and a
// list of control descriptions in creation order, which is also the tab and
// drawing order within each parent.

#include "Bitmap.h"
#include "Controls.h"
#include "Keys.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class FormCore;
}

enum class TControlKind
{
    Panel,
    Image,
    Label,
    Timer,
    TrackBar,
    SpinEdit,
    BitBtn,
    MediaPlayer
};
enum class TBevelCut
{
    None,
    Lowered,
    Raised
};
enum class TCursor
{
    Default,
    HandPoint
};
enum class TTickMarks
{
    BottomRight,
    TopLeft,
    Both
};
enum class TBitBtnKind
{
    Custom,
    Retry
};

struct TFontDesc
{
    const char* name = nullptr; // nullptr: the parent's font
    int height = 0; // negative: the character height in pixels
};

// Every stored setting a control may have; each kind reads the ones it knows.
struct TControlDesc
{
    const char* name = "";
    TControlKind kind = TControlKind::Panel;
    const char* parent = ""; // "": the form itself
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tabOrder = -1;
    bool visible = true;
    const char* caption = "";
    TFontDesc font = {};
    TCursor cursor = TCursor::Default;
    // Panel
    TBevelCut bevelInner = TBevelCut::None;
    TBevelCut bevelOuter = TBevelCut::Raised;
    // Image and Label
    bool autoSize = false;
    bool transparent = false;
    bool stretch = false;
    bool proportional = false;
    // TrackBar (Min, Max, Position) and SpinEdit (MinValue, MaxValue, Value)
    int minimum = 0;
    int maximum = 10;
    int value = 0;
    TTickMarks tickMarks = TTickMarks::BottomRight;
    // BitBtn
    TBitBtnKind buttonKind = TBitBtnKind::Custom;
    // Timer
    int interval = 1000;
    bool enabled = true;
};

struct TFormDesc
{
    const char* name = "";
    const char* caption = "";
    int clientWidth = 0;
    int clientHeight = 0;
    TRgb colour = {255, 255, 255};
    TFontDesc font = {};
    bool fixedSize = true; // single border, cannot be resized
    bool systemMenuOnly = true; // a close button, no minimise or maximise
    bool desktopCentre = true; // centred on the desktop at first showing
};

class TForm
{
public:
    explicit TForm(const TFormDesc& desc);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Creates a control of the stored layout; the form owns it. Parents come
    // before their children.
    TComponent& CreateComponent(const TControlDesc& desc);
    TComponent* FindComponent(const std::string& name) const;

    std::string Caption() const;
    int ClientWidth() const;
    int ClientHeight() const;
    int ModalResult = 0;

    // The form itself holds the keyboard focus (no control of it does).
    bool Focused() const;
    // The control of this form that holds the focus, or null.
    TControl* ActiveControl() const;
    // A close request, as from the title bar: asks OnCloseQuery, then closes;
    // closing the main form terminates the application.
    void Close();

    // Keys reach these only while the form itself holds the focus. A Tab
    // press without Alt or Ctrl moves the focus and never reaches OnKeyDown;
    // its release does reach OnKeyUp. Auto-repeat sends further presses only.
    std::function<void()> OnCreate;
    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void(TKey& key, TShiftState shift)> OnKeyDown;
    std::function<void(TKey& key, TShiftState shift)> OnKeyUp;

    // The backend's side (Backend.h), for the platform layer and its tests.
    struct Impl;
    Impl& Private() const;
    platform::FormCore& Core() const { return *impl; }

private:
    std::unique_ptr<platform::FormCore> impl;
    std::vector<std::unique_ptr<TComponent>> components;
};
