// A control as an element of the page: its place, visibility and focus.
#include "Page.h"

#include <cstdlib>
#include <vector>

using namespace platform;

namespace {

// Indexed by page element number. Slots of removed elements, and numbers never handed out, hold
// null.
std::vector<TControl::Impl*>& Elements()
{
    static std::vector<TControl::Impl*> elements;
    return elements;
}

} // namespace

// Takes a string allocated for the JavaScript side, copies it and frees it; null gives an empty
// string.
std::string platform::TakeString(char* text)
{
    std::string taken = text != nullptr ? text : "";
    std::free(text);
    return taken;
}

TControl::Impl* platform::ControlOfElement(int element)
{
    auto& all = Elements();
    // Element 0 and out-of-range numbers give null, so events for unknown elements are dropped.
    return element > 0 && static_cast<std::size_t>(element) < all.size() ? all[element] : nullptr;
}

int platform::ParentElement(const TControl::Impl& control)
{
    // A control inside another control sits in its parent's element; otherwise it sits in the
    // form's element.
    return control.parent ? static_cast<const TControl::Impl*>(control.parent)->element
                          : control.form.Private().element;
}

TControl::Impl::Impl(TForm& form, const TControlDesc& desc, ElementKind kind)
    : ControlCore(form, desc)
    , kind(kind)
{
    // page_element creates the element and returns its number, and the table grows to cover that
    // number.
    element = page_element(static_cast<int>(kind), ParentElement(*this), desc.name, desc.left, desc.top,
        desc.width, desc.height);
    auto& all = Elements();
    if (all.size() <= static_cast<std::size_t>(element)) {
        all.resize(static_cast<std::size_t>(element) + 1, nullptr);
    }
    all[element] = this;
    if (desc.cursor == TCursor::HandPoint) {
        page_cursor_hand(element);
    }
    if (!visible) {
        page_show(element, 0);
    }
}

TControl::Impl::~Impl()
{
    // The slot is cleared before removal, so a later event for this number finds no control.
    Elements()[element] = nullptr;
    page_remove(element);
}

TControl::Impl& TControl::Private() const
{
    return static_cast<Impl&>(*impl);
}

void TControl::Impl::SetBounds(int left, int top, int width, int height)
{
    const TRect next {left, top, width, height};
    // Unchanged bounds send nothing to the page.
    if (next == bounds) {
        return;
    }
    bounds = next;
    page_bounds(element, left, top, width, height);
}

void TControl::Impl::SetVisible(bool shown)
{
    if (shown == visible) {
        return;
    }
    visible = shown;
    // Hiding what holds the focus gives it to the form (Page.js).
    page_show(element, shown ? 1 : 0);
}

bool TControl::Impl::CanFocus() const
{
    // Focus is asked of the page each time and is not kept on this side.
    return page_can_focus(element) != 0;
}

bool TControl::Impl::Focused() const
{
    return page_focused(element) != 0;
}

void TControl::Impl::SetFocus()
{
    page_focus(element);
}

TSize TControl::Impl::MeasureText(const std::string& text) const
{
    TSize size;
    page_measure(element, text.c_str(), &size.width, &size.height);
    return size;
}
