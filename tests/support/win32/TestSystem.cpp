#include "TestSystem.h"

#include "Application.h"
#include "Form.h"
#include "Win32.h"

#include <random>
#include <stdexcept>

std::filesystem::path MakeTemporaryDirectory(const std::string& stem)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path
            = std::filesystem::temp_directory_path() / (stem + "." + std::to_string(random() % 1000000));
        if (CreateDirectoryA(path.string().c_str(), nullptr)) {
            return path;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

void UseTemporaryDirectory(const std::string& path)
{
    // GetTempPathA reads TMP first, then TEMP.
    static const std::string savedTmp = [] {
        char text[MAX_PATH + 1] = {};
        GetEnvironmentVariableA("TMP", text, sizeof text);
        return std::string(text);
    }();
    const std::string value = path.empty() ? savedTmp : path;
    SetEnvironmentVariableA("TMP", value.empty() ? nullptr : value.c_str());
}

void ActivateAnotherWindowAndBack(TForm& form)
{
    const HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
        nullptr, platform::Instance(), nullptr);
    SetActiveWindow(other);
    Application->ProcessMessages();
    const bool frontmost = GetActiveWindow() == other;
    DestroyWindow(other);
    SetActiveWindow(form.Private().hwnd);
    Application->ProcessMessages();
    if (!frontmost) {
        throw std::runtime_error("the other window did not come to the front");
    }
}

bool FormHoldsSystemFocus(const TForm& form)
{
    return GetFocus() == form.Private().hwnd;
}

bool RunningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
