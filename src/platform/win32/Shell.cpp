#include "Shell.h"

#include "Application.h"
#include "Form.h"
#include "Win32.h"

void platform::DesktopOpen(const std::string& address)
{
    // shell32 is loaded on the first click rather than imported: imported,
    // it and the libraries it brings stay resident for the whole run (0.9 MiB
    // under Wine) for a click most players never make. Only from the system
    // folder, never from beside the program; kept once loaded, since the
    // shell may still be working for us after the call returns.
    static const HMODULE shell = LoadLibraryExA("shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const FARPROC found = shell ? GetProcAddress(shell, "ShellExecuteA") : nullptr;
    if (!found) {
        return;
    }
    // Through void (*)(), which converts to any function type without warning.
    const auto open = reinterpret_cast<decltype(&ShellExecuteA)>(reinterpret_cast<void (*)()>(found));
    TForm* const main = Application ? Application->MainForm() : nullptr;
    // The result only tells whether the shell found a program; nobody needs it.
    open(main ? main->Private().hwnd : nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}
