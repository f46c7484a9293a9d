// The system's own message box.
#include "Form.h"
#include "Win32.h"

int platform::ShowNativeMessageBox(
    TForm* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    HWND parent = owner ? owner->Private().hwnd : nullptr;
    if (parent && !IsWindowVisible(parent)) {
        parent = nullptr;
    }
    // A CR alone breaks the line there already, and the quit message ends
    // its modal loop with 0.
    return MessageBoxA(parent, text.c_str(), caption.c_str(), flags);
}

void platform::EndMessageBoxes() { }
