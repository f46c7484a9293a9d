#pragma once
// The controls of a form. A form creates them from its stored layout
// (TForm::CreateComponent) and owns them for its life; everyone else holds
// plain pointers. Positions are pixels at 96 dpi in the parent's client area.

#include "Bitmap.h"
#include "Keys.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;
class TPanel;
namespace platform {
class ControlCore;
}
class TTickSource;
struct TControlDesc;

using TNotifyEvent = std::function<void()>;

class TComponent
{
public:
    virtual ~TComponent();
    const std::string& Name() const { return name; }
    TForm& Owner() const { return *owner; }

protected:
    TComponent(TForm& owner, const TControlDesc& desc);

private:
    TForm* owner;
    std::string name;
};

class TControl : public TComponent
{
public:
    ~TControl() override;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Moving keeps the size, resizing keeps the left and top edges; the parent
    // repaints only what changed.
    void SetLeft(int left);
    void SetTop(int top);
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const;
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    // Hiding a control that holds the focus, or contains the control that
    // does, gives the focus to the form itself.
    void Hide() { SetVisible(false); }

    // The focus: only enabled, visible controls that are tab stops take it.
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    // The backend's side (Backend.h), for the platform layer and its tests.
    struct Impl;
    Impl& Private() const;
    platform::ControlCore& Core() const { return *impl; }

protected:
    TControl(TForm& owner, const TControlDesc& desc, std::unique_ptr<platform::ControlCore> impl);

private:
    std::unique_ptr<platform::ControlCore> impl;
};

// A panel: a bevelled area with an optional centred caption.
class TPanel final : public TControl
{
public:
    TPanel(TForm& owner, const TControlDesc& desc);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    TNotifyEvent OnClick;
};

// A picture, drawn by its parent panel in stored order; never takes the focus.
// White pixels are see-through while Transparent is on.
class TImage final : public TControl
{
public:
    TImage(TForm& owner, const TControlDesc& desc);
    ~TImage() override;
    // The image's one bitmap. Loading into it resizes the control to the
    // picture when AutoSize is on (left and top stay) and repaints it.
    TBitmap& Bitmap();
    // The rectangle the picture is drawn in, inside the control: Stretch with
    // Proportional fits it keeping the ratio, truncating to whole pixels.
    int DrawnWidth() const;
    int DrawnHeight() const;

private:
    TBitmap bitmap;
};

// A text, drawn by its parent; sizes itself to its caption when AutoSize is on.
class TLabel final : public TControl
{
public:
    TLabel(TForm& owner, const TControlDesc& desc);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
};

// Ticks on the GUI thread. Setting Enabled or Interval acts only when the value
// changes; a new interval restarts a running timer's countdown.
class TTimer final : public TComponent
{
public:
    TTimer(TForm& owner, const TControlDesc& desc);
    ~TTimer() override;
    bool Enabled() const { return enabled; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval; }
    void SetInterval(int milliseconds);
    TNotifyEvent OnTimer;

    const TTickSource& Source() const { return *source; }

private:
    void Update();

    bool enabled = false;
    int interval = 0;
    std::unique_ptr<TTickSource> source;
};

// A horizontal track bar: Min to Max, arrow keys step 1, Page keys and clicks
// on the channel step 2; OnChange runs on every scroll.
class TTrackBar final : public TControl
{
public:
    TTrackBar(TForm& owner, const TControlDesc& desc);
    int Position() const;
    void SetPosition(int position);
    int Min() const;
    int Max() const;
    TNotifyEvent OnChange;
};

// An edit box for a whole number with up and down buttons.
class TSpinEdit final : public TControl
{
public:
    TSpinEdit(TForm& owner, const TControlDesc& desc);
    // The text read as a whole number, or MinValue when it is not one; not clamped.
    int Value() const;
    void SetValue(int value);
    std::string Text() const;
    // Puts any text into the box, as a paste would.
    void SetText(const std::string& text);
    int MinValue() const;
    int MaxValue() const;
};

// A push button with a glyph beside its caption. Click runs OnClick as a
// user's click would, also while the button is hidden.
class TBitBtn final : public TControl
{
public:
    TBitBtn(TForm& owner, const TControlDesc& desc);
    std::string Caption() const;
    void Click();
    TNotifyEvent OnClick;
};
