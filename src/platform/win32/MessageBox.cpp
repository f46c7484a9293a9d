#include "MessageBox.h"

#include "Application.h"
#include "Form.h"
#include "Win32.h"

namespace {

std::function<int(const TMessageBoxCall&)>& Responder()
{
    static std::function<int(const TMessageBoxCall&)> responder;
    return responder;
}

} // namespace

int MessageBox(TForm* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    // Once the quit is posted a box would only take it and close at once.
    if (Application && Application->Terminated()) {
        return 0;
    }
    if (Responder()) {
        return Responder()(TMessageBoxCall {text, caption, flags});
    }
    HWND parent = owner ? owner->Private().hwnd : nullptr;
    if (parent && !IsWindowVisible(parent)) {
        parent = nullptr;
    }
    // The system's own box: a CR alone breaks the line there already, and the
    // quit message ends its modal loop with 0.
    return MessageBoxA(parent, text.c_str(), caption.c_str(), flags);
}

void SetMessageBoxResponder(std::function<int(const TMessageBoxCall& call)> responder)
{
    Responder() = std::move(responder);
}
