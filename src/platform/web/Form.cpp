// A form as the page's one fixed-size element, centred on whole device
// pixels; its keys come from Page.js while it holds the focus itself.
#include "Form.h"

#include "Page.h"

using namespace platform;

TForm::Impl::Impl(TForm& form, const TFormDesc& desc)
    : FormCore(form, desc)
    , caption(desc.caption)
    , size {desc.clientWidth, desc.clientHeight}
{
    element = page_form(desc.caption, desc.clientWidth, desc.clientHeight);
}

TForm::Impl::~Impl()
{
    page_remove(element);
}

void TForm::Impl::KeyEvent(int key, int flags)
{
    KeyArrived((flags & KeyPress) != 0, static_cast<TKey>(key), static_cast<TShiftState>(flags & 0xFF),
        (flags & KeyRepeat) != 0);
}

std::unique_ptr<FormCore> platform::CreateFormCore(TForm& form, const TFormDesc& desc)
{
    return std::make_unique<TForm::Impl>(form, desc);
}

TForm::Impl& TForm::Private() const
{
    return static_cast<Impl&>(*impl);
}

std::string platform::WindowCaption(const TForm& form)
{
    return form.Private().caption;
}

TSize platform::ClientSize(const TForm& form)
{
    return form.Private().size;
}

bool platform::WindowHasFocus(const TForm& form)
{
    return page_active() == form.Private().element;
}

void platform::FocusWindow(TForm& form)
{
    page_focus(form.Private().element);
}

TControl* platform::FocusedControl(const TForm& form)
{
    // The innermost: a panel holds its children's elements.
    TControl* found = nullptr;
    for (TControl* control : form.Private().controls) {
        if (control->Private().Focused()) {
            found = control;
        }
    }
    return found;
}

void platform::HideWindow(TForm& form)
{
    page_show(form.Private().element, 0);
}

void platform::RequestClose(TForm& form)
{
    // A page has no close button; the request is answered as the title bar's would be.
    form.Private().QueryAndClose();
}
