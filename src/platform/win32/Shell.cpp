#include "Shell.h"

#include "Application.h"
#include "Form.h"
#include "Win32.h"

void platform::DesktopOpen(const std::string& address)
{
    TForm* const main = Application ? Application->MainForm() : nullptr;
    // The result only tells whether the shell found a program; nobody needs it.
    ShellExecuteA(main ? main->Private().hwnd : nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}
