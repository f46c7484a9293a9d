// The message box's entry once for every backend: whether a box is shown at
// all, or its stand-in asked; the box itself is the backend's.
#include "MessageBox.h"

#include "Application.h"
#include "Backend.h"

namespace {

std::function<int(const TMessageBoxCall&)>& StandIn()
{
    static std::function<int(const TMessageBoxCall&)> standIn;
    return standIn;
}

} // namespace

int MessageBox(TForm* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    // Once the quit is posted a box would only take it and close at once.
    if (Application && Application->Terminated()) {
        return 0;
    }
    if (StandIn()) {
        return StandIn()(TMessageBoxCall {text, caption, flags});
    }
    return platform::ShowNativeMessageBox(owner, text, caption, flags);
}

void platform::SetMessageBoxStandIn(std::function<int(const TMessageBoxCall& call)> standIn)
{
    StandIn() = std::move(standIn);
}
