// A control once for every backend: its place, visibility and focus are
// asked of the backend's widget or window (Backend.h); the parent, the
// stored settings and the user's acts are handled here.
#include "Controls.h"

#include "Application.h"
#include "Backend.h"
#include "Exceptions.h"
#include "Form.h"

#include <algorithm>

using namespace platform;

namespace {

// Modal result given to Retry-kind buttons; every other button gets 0.
constexpr int RetryModalResult = 4;

} // namespace

ControlCore::ControlCore(TForm& form, const TControlDesc& desc)
    : form(form)
    , kind(desc.kind)
    , tabOrder(desc.tabOrder)
    , bounds {desc.left, desc.top, desc.width, desc.height}
    , visible(desc.visible)
    , autoSize(desc.autoSize)
    , transparent(desc.transparent)
    , stretch(desc.stretch)
    , proportional(desc.proportional)
    , minimum(desc.minimum)
    , maximum(desc.maximum)
    , modalResult(desc.buttonKind == TBitBtnKind::Retry ? RetryModalResult : 0)
    , text(desc.caption)
{
    // The parent is looked up by name, without regard to case, among the components already
    // created, so it must come earlier in the layout.
    const std::string parentName = desc.parent;
    if (parentName.empty()) {
        return;
    }
    auto* parentControl = dynamic_cast<TControl*>(form.FindComponent(parentName));
    // A parent that is missing, is not a control, or cannot hold children raises Exception with
    // its name.
    if (!parentControl || !parentControl->Core().HoldsChildren()) {
        throw Exception("Control has no parent window: " + parentName);
    }
    parent = &parentControl->Core();
}

ControlCore::~ControlCore() = default;

void ControlCore::Clicked() const
{
    // control is set by the TControl constructor; until then it is null and these casts match
    // nothing.
    if (auto* button = dynamic_cast<TBitBtn*>(control)) {
        // Buttons go through Click and panels run OnClick directly; other kinds ignore clicks.
        DispatchEvent([button] { button->Click(); });
    } else if (auto* panel = dynamic_cast<TPanel*>(control)) {
        DispatchEvent([panel] {
            if (panel->OnClick) {
                panel->OnClick();
            }
        });
    }
}

void ControlCore::Changed() const
{
    // Only track bars report changes; other kinds ignore them.
    if (auto* bar = dynamic_cast<TTrackBar*>(control)) {
        DispatchEvent([bar] {
            if (bar->OnChange) {
                bar->OnChange();
            }
        });
    }
}

void ControlCore::FitTo(TSize size)
{
    // Without AutoSize the natural size is ignored; with it, left and top stay and only the size
    // changes.
    if (autoSize) {
        const TRect bounds = Bounds();
        SetBounds(bounds.left, bounds.top, size.width, size.height);
    }
}

TControl::TControl(TForm& owner, const TControlDesc& desc, std::unique_ptr<ControlCore> impl)
    : TComponent(owner, desc)
    , impl(std::move(impl))
{
    // The back pointer is set before Attached, so Attached and anything it triggers already see
    // the control.
    this->impl->control = this;
    this->impl->Attached();
}

TControl::~TControl() = default;

int TControl::Left() const
{
    return impl->Bounds().left;
}

int TControl::Top() const
{
    return impl->Bounds().top;
}

int TControl::Width() const
{
    return impl->Bounds().width;
}

int TControl::Height() const
{
    return impl->Bounds().height;
}

void TControl::SetLeft(int left)
{
    // Reads the current bounds and writes them back with only the left changed; SetTop does the
    // same for the top.
    const TRect r = impl->Bounds();
    impl->SetBounds(left, r.top, r.width, r.height);
}

void TControl::SetTop(int top)
{
    const TRect r = impl->Bounds();
    impl->SetBounds(r.left, top, r.width, r.height);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    impl->SetBounds(left, top, width, height);
}

bool TControl::Visible() const
{
    return impl->Visible();
}

void TControl::SetVisible(bool visible)
{
    impl->SetVisible(visible);
}

bool TControl::CanFocus() const
{
    return impl->CanFocus();
}

bool TControl::Focused() const
{
    return impl->Focused();
}

void TControl::SetFocus()
{
    impl->SetFocus();
}
