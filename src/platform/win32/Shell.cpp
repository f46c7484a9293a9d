#include "Shell.h"

#include "Application.h"
#include "Form.h"
#include "Win32.h"

namespace {

std::function<void(const std::string&)>& Handler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}

} // namespace

void ShellOpen(const std::string& address)
{
    if (Handler()) {
        Handler()(address);
        return;
    }
    TForm* const main = Application ? Application->MainForm() : nullptr;
    // The result only tells whether the shell found a program; nobody needs it.
    ShellExecuteA(main ? main->Private().hwnd : nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}

void SetShellOpenHandler(std::function<void(const std::string& address)> handler)
{
    Handler() = std::move(handler);
}
