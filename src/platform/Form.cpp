// A form once for every backend: the component factory, names, tab order,
// the close query and the keys that reach the form itself. The window is the
// backend's (Backend.h).
#include "Form.h"

#include "Application.h"
#include "Backend.h"
#include "MediaPlayer.h"

#include <algorithm>
#include <cctype>

using namespace platform;

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    // The four-iterator equal also requires equal lengths; characters go through unsigned char so
    // tolower never gets a negative value.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

FormCore::FormCore(TForm& form, const TFormDesc& desc)
    : form(form)
    , desktopCentre(desc.desktopCentre)
{
}

FormCore::~FormCore() = default;

std::vector<TControl*> FormCore::TabOrderList() const
{
    std::vector<TControl*> result;
    // The search is depth first: at each parent level the non-graphic children are stable-sorted
    // by tabOrder, so equal orders keep creation order, and a container's own entry comes before
    // its children's. Containers are entered even when they cannot take the focus themselves; the
    // lambda passes itself as self to recurse.
    const auto visit = [this, &result](const auto& self, const ControlCore* parent) -> void {
        std::vector<TControl*> children;
        for (TControl* control : controls) {
            if (control->Core().parent == parent && !control->Core().IsGraphic()) {
                children.push_back(control);
            }
        }
        std::stable_sort(children.begin(), children.end(),
            [](const TControl* a, const TControl* b) { return a->Core().tabOrder < b->Core().tabOrder; });
        for (TControl* child : children) {
            if (child->CanFocus()) {
                result.push_back(child);
            }
            if (child->Core().HoldsChildren()) {
                self(self, &child->Core());
            }
        }
    };
    visit(visit, nullptr);
    return result;
}

void FormCore::FocusFirst()
{
    const std::vector<TControl*> list = TabOrderList();
    if (list.empty()) {
        // With nothing focusable, the form's window itself takes the focus.
        FocusWindow(form);
    } else {
        list.front()->SetFocus();
    }
}

bool FormCore::SelectNext(bool forward)
{
    const std::vector<TControl*> list = TabOrderList();
    if (list.empty()) {
        return false;
    }
    const auto current = std::find(list.begin(), list.end(), FocusedControl(form));
    std::size_t index = 0;
    // When no listed control holds the focus, forward starts at the first control and backward at
    // the last.
    if (current == list.end()) {
        index = forward ? 0 : list.size() - 1;
    } else {
        const std::size_t at = static_cast<std::size_t>(current - list.begin());
        // Wraps both ways: with three controls, backward from index 0 gives (0 + 3 - 1) % 3 = 2.
        index = forward ? (at + 1) % list.size() : (at + list.size() - 1) % list.size();
    }
    list[index]->SetFocus();
    return true;
}

bool FormCore::QueryAndClose()
{
    // A close request that arrives while the window is being hidden is refused.
    if (closing) {
        return false;
    }
    bool canClose = true;
    // failed is cleared only when OnCloseQuery returns normally, so a handler that throws cancels
    // the close; with no handler, canClose stays true.
    bool failed = true;
    DispatchEvent([this, &canClose, &failed] {
        if (form.OnCloseQuery) {
            form.OnCloseQuery(canClose);
        }
        failed = false;
    });
    if (failed || !canClose) {
        return false;
    }
    closing = true;
    HideWindow(form);
    closing = false;
    // Only the main form ends the application; other forms are just hidden.
    if (Application && Application->MainForm() == &form) {
        Application->Terminate();
    }
    return true;
}

void FormCore::KeyArrived(bool press, TKey key, TShiftState shift, bool autoRepeat)
{
    // Auto-repeated releases are dropped; auto-repeated presses pass.
    if (!press && autoRepeat) {
        return;
    }
    const auto& handler = press ? form.OnKeyDown : form.OnKeyUp;
    if (handler) {
        // The handler gets a reference to this function's own copy of the key.
        DispatchEvent([&handler, &key, shift] { handler(key, shift); });
    }
}

TForm::TForm(const TFormDesc& desc)
    : impl(CreateFormCore(*this, desc))
{
}

TForm::~TForm()
{
    // Children go before their parents (the layout lists parents first), and
    // all of them before the window that holds theirs.
    while (!components.empty()) {
        // Popping from the back fixes the destruction order, which plain vector destruction does
        // not promise; the form core in impl outlives every component because it is destroyed
        // after this body.
        components.pop_back();
    }
}

TComponent& TForm::CreateComponent(const TControlDesc& desc)
{
    std::unique_ptr<TComponent> component;
    switch (desc.kind) {
    case TControlKind::Panel:
        component = std::make_unique<TPanel>(*this, desc);
        break;
    case TControlKind::Image:
        component = std::make_unique<TImage>(*this, desc);
        break;
    case TControlKind::Label:
        component = std::make_unique<TLabel>(*this, desc);
        break;
    case TControlKind::Timer:
        component = std::make_unique<TTimer>(*this, desc);
        break;
    case TControlKind::TrackBar:
        component = std::make_unique<TTrackBar>(*this, desc);
        break;
    case TControlKind::SpinEdit:
        component = std::make_unique<TSpinEdit>(*this, desc);
        break;
    case TControlKind::BitBtn:
        component = std::make_unique<TBitBtn>(*this, desc);
        break;
    case TControlKind::MediaPlayer:
        component = std::make_unique<TMediaPlayer>(*this, desc);
        break;
    }
    // Only controls join the form core's list used for tab order; non-control components such as
    // timers are owned here but not listed.
    if (auto* control = dynamic_cast<TControl*>(component.get())) {
        impl->controls.push_back(control);
    }
    components.push_back(std::move(component));
    // The reference stays valid as the vector grows, since it refers to the owned component, not
    // the vector's slot.
    return *components.back();
}

TComponent* TForm::FindComponent(const std::string& name) const
{
    for (const auto& component : components) {
        // The first match in creation order wins.
        if (SameName(component->Name(), name)) {
            return component.get();
        }
    }
    return nullptr;
}

std::string TForm::Caption() const
{
    return WindowCaption(*this);
}

int TForm::ClientWidth() const
{
    return ClientSize(*this).width;
}

int TForm::ClientHeight() const
{
    return ClientSize(*this).height;
}

bool TForm::Focused() const
{
    return WindowHasFocus(*this);
}

TControl* TForm::ActiveControl() const
{
    return FocusedControl(*this);
}

void TForm::Close()
{
    // The request goes to the backend window rather than closing at once.
    RequestClose(*this);
}
