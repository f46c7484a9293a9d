#include "Application.h"

#include "Form.h"
#include "MediaDevice.h"
#include "MessageBox.h"
#include "Win32.h"

#include <algorithm>

namespace {

constexpr char ApplicationClass[] = "GondraviApplication";
constexpr char UtilityClass[] = "GondraviUtility";

HWND applicationWindow = nullptr;

// The application's window is never seen: it only carries the taskbar button
// with the title and hands what it receives there to the main form.
LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TForm* const main = Application ? Application->MainForm() : nullptr;
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE && main) {
            main->Close();
            return 0;
        }
        if ((wParam & 0xFFF0) == SC_RESTORE && main) {
            ShowWindow(main->Private().hwnd, SW_RESTORE);
            SetForegroundWindow(main->Private().hwnd);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && main && IsWindowVisible(main->Private().hwnd)) {
            SetActiveWindow(main->Private().hwnd);
            return 0;
        }
        break;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        if (main) {
            return SendMessageA(main->Private().hwnd, message, wParam, lParam);
        }
        return message == WM_QUERYENDSESSION ? TRUE : 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK UtilityProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == platform::WM_GONDRAVI_CALL) {
        std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
        (*call)();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void HandleMessage(MSG& message)
{
    if (platform::PreTranslateKey(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

} // namespace

HINSTANCE platform::Instance()
{
    return GetModuleHandleA(nullptr);
}

HWND platform::ApplicationWindow()
{
    return applicationWindow;
}

HWND platform::UtilityWindow()
{
    static const HWND window = [] {
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = UtilityProc;
        windowClass.hInstance = Instance();
        windowClass.lpszClassName = UtilityClass;
        RegisterClassExA(&windowClass);
        return CreateWindowExA(
            0, UtilityClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance(), nullptr);
    }();
    return window;
}

void platform::PostToGuiThread(std::function<void()> call)
{
    auto* posted = new std::function<void()>(std::move(call));
    if (!PostMessageA(
            platform::UtilityWindow(), platform::WM_GONDRAVI_CALL, 0, reinterpret_cast<LPARAM>(posted))) {
        delete posted;
    }
}

bool platform::PreTranslateKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) {
        return false;
    }
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
        return false;
    }
    TForm::Impl* const form = FormOf(GetAncestor(message.hwnd, GA_ROOT));
    if (!form) {
        return false;
    }
    // Tab belongs to focus movement even when no control can take the focus.
    if (form->SelectNext(GetKeyState(VK_SHIFT) >= 0)) {
        // An edit reached by Tab has its whole text selected, ready to be typed over.
        char className[16] = {};
        const HWND focus = GetFocus();
        if (GetClassNameA(focus, className, sizeof className) && lstrcmpiA(className, "Edit") == 0) {
            SendMessageA(focus, EM_SETSEL, 0, -1);
        }
    }
    return true;
}

namespace {

class ApplicationImpl final : public platform::ApplicationCore
{
public:
    ApplicationImpl();
    ~ApplicationImpl() override;

    void ShowTitle(const std::string& title) override;
    // Desktop entries are not Windows'.
    void SetDesktopEntry(const std::string&) override { }
    // The icon is the program file's own "MAINICON", which every window class
    // here already names; the images handed in are for desktops without one.
    void SetIcon(const std::vector<TIconImage>&) override { }
    void ShowMainWindow(TForm& form) override;
    bool HandleNextMessage() override;
    void HandlePendingMessages() override;
    void PostQuit() override;
    void DropQuit() override;

private:
    bool finePeriod = false;
    HANDLE running = nullptr;
};

ApplicationImpl::ApplicationImpl()
{
    // Held for the whole run so that the installer and the uninstaller see
    // the program runs and leave its files alone; never tested here, so any
    // number of copies may run. The system releases it however the run ends.
    running = CreateMutexW(nullptr, FALSE, L"Local\\GondraviRunning");
    INITCOMMONCONTROLSEX controls
        = {sizeof controls, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // Text and layout in whole device pixels: the layout is scaled by the
    // primary screen's density, rounded to a whole factor.
    platform::SetScale(static_cast<int>((GetDpiForSystem() + 48) / 96));
    // The system's timer tick is about 15.6 ms; the field moves every 10 ms.
    finePeriod = timeBeginPeriod(1) == TIMERR_NOERROR;

    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    name = name.substr(name.find_last_of("\\/") + 1);
    title = name.substr(0, name.find_last_of('.'));

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ApplicationProc;
    windowClass.hInstance = platform::Instance();
    windowClass.hIcon = LoadIconA(platform::Instance(), "MAINICON");
    windowClass.lpszClassName = ApplicationClass;
    RegisterClassExA(&windowClass);
    applicationWindow = CreateWindowExA(0, ApplicationClass, title.c_str(),
        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr, nullptr,
        platform::Instance(), nullptr);
}

ApplicationImpl::~ApplicationImpl()
{
    if (applicationWindow) {
        DestroyWindow(applicationWindow);
        applicationWindow = nullptr;
    }
    if (finePeriod) {
        timeEndPeriod(1);
    }
    if (running) {
        CloseHandle(running);
    }
}

void ApplicationImpl::ShowTitle(const std::string& title)
{
    if (applicationWindow) {
        SetWindowTextA(applicationWindow, title.c_str());
    }
}

void ApplicationImpl::ShowMainWindow(TForm& form)
{
    TForm::Impl& window = form.Private();
    if (applicationWindow && !IsWindowVisible(applicationWindow)) {
        ShowWindow(applicationWindow, SW_SHOWNA);
    }
    if (window.desktopCentre && !window.shown) {
        window.Centre();
    }
    window.shown = true;
    ShowWindow(window.hwnd, SW_SHOW);
    SetForegroundWindow(window.hwnd);
    SetActiveWindow(window.hwnd);
    UpdateWindow(window.hwnd);
}

bool ApplicationImpl::HandleNextMessage()
{
    MSG message;
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) {
        return false;
    }
    HandleMessage(message);
    return true;
}

void ApplicationImpl::HandlePendingMessages()
{
    MSG message;
    while (!terminated && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            terminated = true;
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        HandleMessage(message);
    }
}

void ApplicationImpl::PostQuit()
{
    // The quit ends every modal loop too: an open message box answers 0.
    PostQuitMessage(0);
}

void ApplicationImpl::DropQuit()
{
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) { }
}

} // namespace

std::unique_ptr<platform::ApplicationCore> platform::CreateApplicationCore(TApplication&, int&, char**)
{
    return std::make_unique<ApplicationImpl>();
}
