#pragma once
// Private to the platform layer: the browser side of forms and controls. The
// page's elements live in JavaScript (Page.js); C++ holds each one as a
// number and calls the functions below, which Page.js defines.

#include "Backend.h"
#include "Controls.h"
#include "Form.h"

#include <cstdint>
#include <string>

extern "C" {
// Elements: the form, then a child of a form or panel (parent 0: the form).
int page_form(const char* caption, int width, int height);
int page_element(int kind, int parent, const char* name, int left, int top, int width, int height);
void page_remove(int element);
void page_bounds(int element, int left, int top, int width, int height);
void page_show(int element, int visible);
int page_can_focus(int element);
int page_focused(int element);
void page_focus(int element);
int page_active(); // the element that holds the focus: its number, 0 for none
void page_cursor_hand(int element);
// Text: a label's or button's caption, an edit box's contents.
void page_set_text(int element, const char* text);
char* page_text(int element); // malloc'd
void page_insert_text(int element, const char* text);
void page_select_all(int element);
// A label's font (FontKind) and the size of a text in it.
void page_font(int element, int kind);
void page_measure(int element, const char* text, int* width, int* height);
// A track bar's range, ticks and position.
void page_range(int element, int minimum, int maximum, int position, int ticks);
int page_position(int element);
void page_set_position(int element, int position);
// A canvas: its pixels (RGBA, width x height) shown over the element's size.
void page_pixels(int element, const std::uint8_t* rgba, int width, int height);
// A panel's face, painted on its canvas in device pixels.
double page_face_begin(int element, int width, int height);
void page_face_fill(int element, int left, int top, int width, int height, int rgb);
void page_face_text(int element, int left, int top, int width, int height, const char* text);
// The events, one at a time: false when none is waiting.
int page_next_event(int* event);
void page_wake();
void page_shown();
void page_icon(const std::uint8_t* png, int size);
void page_ended();
// Timers.
int page_timer_new();
void page_timer_start(int timer, int milliseconds);
void page_timer_stop(int timer);
int page_timer_remaining(int timer);
void page_timer_delete(int timer);
// The message box.
void page_end_questions();
// The browser's new tab.
void page_open(const char* address);
// The tune's bytes as fetched, in a block of the module's memory kept for
// the whole run (null when the page could not fetch them).
std::uint8_t* page_tune(int* size);
// The tune: one decoded sound, played through Web Audio.
void page_audio_close();
void page_audio_play(int fromMilliseconds, int serial);
int page_audio_stop();
int page_audio_position();
}

namespace platform {

// What Page.js's element numbers make.
enum class ElementKind
{
    Panel = 1,
    Picture = 2,
    Label = 3,
    TrackBar = 4,
    SpinEdit = 5,
    Button = 6
};

// The fonts a stored layout names, as the page draws them.
enum class FontKind
{
    Small = 0, // the desktop's sans-serif stand-in
    Pixel = 1 // our pixel font, at FontMultiple times its own size
};

// What a queued event is (Page.js's queue: kind, element, two numbers).
enum class EventKind
{
    Key = 1, // a: virtual key, b: EventKeyFlags
    Click = 2,
    Change = 3,
    Timer = 4, // element: the timer
    Typed = 5, // a: the character, b: the decimal separator
    Step = 6, // a: +1 or -1
    Leave = 7,
    Tab = 8, // a: 1 forward, 0 back
    Posted = 9,
    AudioEnd = 10, // a: the play's serial
    Repaint = 11 // the device pixel ratio changed
};

enum EventKeyFlags : int
{
    KeyPress = 1 << 8,
    KeyRepeat = 1 << 9 // below: the TShiftState
};

std::string TakeString(char* text);

// The timers' and posted calls' side of the event loop (Timer.cpp, Application.cpp).
void TimerEvent(int timer);
void RunPosted();
// The end of a play reached the event loop (MediaPlayer.cpp).
void AudioEnded(int serial);

} // namespace platform

struct TControl::Impl : platform::ControlCore
{
    Impl(TForm& form, const TControlDesc& desc, platform::ElementKind kind);
    ~Impl() override;

    // Pictures and labels never take the focus; panels hold the others.
    bool IsGraphic() const override
    {
        return kind == platform::ElementKind::Picture || kind == platform::ElementKind::Label;
    }
    bool HoldsChildren() const override { return kind == platform::ElementKind::Panel; }
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    bool CanFocus() const override;
    bool Focused() const override;
    void SetFocus() override;
    void Repaint() const override { }
    platform::TSize MeasureText(const std::string& text) const override;

    // An event Page.js queued for this element.
    virtual void Event(platform::EventKind, int, int) { }
    // The device pixel ratio changed: a canvas draws itself again.
    virtual void Redraw() { }

    platform::ElementKind kind;
    int element = 0;
};

struct TForm::Impl final : platform::FormCore
{
    Impl(TForm& form, const TFormDesc& desc);
    ~Impl() override;

    void KeyEvent(int key, int flags);

    int element = 0;
    std::string caption;
    platform::TSize size;
};

namespace platform {
// The control of an element number, or null.
TControl::Impl* ControlOfElement(int element);
// The element of a control's parent (a panel's, or the form's).
int ParentElement(const TControl::Impl& control);
} // namespace platform
