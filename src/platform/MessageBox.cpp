// The message box's entry once for every backend: whether a box is shown at
// all, and the tests' responder; the box itself is the backend's.
#include "MessageBox.h"

#include "Application.h"
#include "Backend.h"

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
    return platform::ShowNativeMessageBox(owner, text, caption, flags);
}

void SetMessageBoxResponder(std::function<int(const TMessageBoxCall& call)> responder)
{
    Responder() = std::move(responder);
}
