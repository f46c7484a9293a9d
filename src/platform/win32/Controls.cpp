/*
 * Holds the Win32 side of every control and the process-wide scale, where a control either owns a
 * system window (hwnd set) or is windowless and painted by its parent, listed in the parent
 * container's graphics. Most methods branch on hwnd: a windowed control goes straight to the
 * system, while a windowless one changes its state and invalidates its device rectangle in the
 * parent window so the parent paints it again. A windowed control is tagged through AdoptWindow
 * right after creation, a graphic joins its container in Attached, and the destructor undoes
 * whichever applied. Layout units become device pixels through ToDevice.
 */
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
    // Any factor below 1, zero included, is held at 1.
    scale = std::max(1, factor);
}

TControl::Impl::Impl(TForm& form, const TControlDesc& desc)
    : ControlCore(form, desc)
{
    // A control without a font of its own takes its parent container's text font.
    font = ResolveFont(desc.font, ParentContainer().textFont);
}

TControl::Impl& TControl::Private() const
{
    return static_cast<Impl&>(*impl);
}

TControl::Impl::~Impl()
{
    if (hwnd) {
        // The property is dropped before the window goes, so the destroyed window no longer names
        // this object.
        RemovePropA(hwnd, "GondraviControl");
        DestroyWindow(hwnd);
    } else {
        // A windowless control has no window to destroy: it leaves the container's list and its
        // area is invalidated so the parent paints over it.
        ParentContainer().graphics.Remove(this);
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
    return RECT {
        ToDevice(bounds.left), ToDevice(bounds.top), ToDevice(bounds.Right()), ToDevice(bounds.Bottom())};
}

void TControl::Impl::SetBounds(int newLeft, int newTop, int newWidth, int newHeight)
{
    const TRect next {newLeft, newTop, newWidth, newHeight};
    if (next == bounds) {
        return;
    }
    // The old device rectangle is taken before bounds changes, because it cannot be recovered
    // afterwards.
    const RECT old = DeviceBounds();
    bounds = next;
    if (hwnd) {
        // The last argument TRUE has the system repaint the moved window.
        MoveWindow(hwnd, ToDevice(bounds.left), ToDevice(bounds.top), ToDevice(bounds.width),
            ToDevice(bounds.height), TRUE);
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
        ParentContainer().graphics.Add(this);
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
    // Whether this window or one inside it holds the focus is checked before hiding, since the
    // hide itself changes the focus.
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
    // A hidden ancestor at any level makes the control unfocusable, even when the control itself
    // is visible.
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
    // The focus may sit in FocusWindow() rather than in hwnd itself, and either counts.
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
        return ControlCore::Text();
    }
    // One extra byte makes room for the terminator; the string is then cut to the count
    // GetWindowTextA reports, which can be less than the length asked beforehand.
    std::string value(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    value.resize(
        static_cast<std::size_t>(GetWindowTextA(hwnd, value.data(), static_cast<int>(value.size()))));
    return value;
}

void TControl::Impl::SetText(const std::string& newText)
{
    if (hwnd) {
        SetWindowTextA(hwnd, newText.c_str());
    } else {
        ControlCore::SetText(newText);
    }
}

TSize TControl::Impl::MeasureText(const std::string& text) const
{
    const SIZE size = platform::MeasureText(font, text);
    return {size.cx, size.cy};
}
