#include "TestSystem.h"

#include "Application.h"
#include "Form.h"
#include "MessageBox.h"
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

void ForgetDrawingCaches() { }

bool PushButtonFaceShowsTheFocus()
{
    return true;
}

bool RunningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

namespace {

struct PendingAnswer
{
    int button = 0;
    SeenMessageBox* seen = nullptr;
};
PendingAnswer pending;

// The system's message box of this thread, once it is up.
HWND OpenMessageBox()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            char name[16] = {};
            GetClassNameA(window, name, sizeof name);
            if (lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string WindowText(HWND window)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The box's text shows in a static control: the one that is no icon and
// holds text. Where it breaks lines is the system's rule (CR, LF or CR LF).
std::string ShownText(HWND box)
{
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Static") == 0 && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
            text += WindowText(child);
        }
    }
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        lines += text[i] == '\r' ? '\n' : text[i];
    }
    return lines;
}

// The box's icon is one of the system's shared ones.
unsigned ShownIcon(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
            continue;
        }
        const auto icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        if (icon == LoadIconA(nullptr, IDI_HAND)) {
            return MB_ICONERROR;
        }
        if (icon == LoadIconA(nullptr, IDI_ASTERISK)) {
            return MB_ICONINFORMATION;
        }
    }
    return 0;
}

// A thread timer: its ticks arrive through the box's own modal loop.
void CALLBACK LookForTheBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND box = OpenMessageBox();
    if (!box || !pending.seen) {
        return;
    }
    KillTimer(nullptr, timer);
    SeenMessageBox& seen = *pending.seen;
    seen = {ShownText(box), WindowText(box), ShownIcon(box), {}, 0};
    for (const int id : {IDOK, IDYES, IDNO}) {
        const HWND button = GetDlgItem(box, id);
        if (button && IsWindowVisible(button)) {
            seen.buttons.push_back(id);
            // The default push button, the one Return presses; the dialog's
            // default id is left at IDOK by Wine's box.
            if (SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
                seen.defaultButton = id;
            }
        }
    }
    const HWND press = GetDlgItem(box, pending.button);
    pending = {};
    if (!press || !IsWindowVisible(press)) {
        EndDialog(box, 0); // no such button: the box ends unanswered, and the test sees it
        return;
    }
    // As a click on the button tells its dialog.
    PostMessageA(
        box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(press), BN_CLICKED), reinterpret_cast<LPARAM>(press));
}

} // namespace

void AnswerNextMessageBox(int button, SeenMessageBox& seen)
{
    pending = {button, &seen};
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, LookForTheBox);
}
