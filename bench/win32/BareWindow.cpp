// The Windows baselines: a bare window of the game's client size whose
// 320 x 180 play area is repainted from a 10 ms timer, and nothing else,
// written to the system's own window functions. Built with BENCH_TUNE it also
// plays the tune as the game does: written from its resource to a temporary
// .mp3, opened through MCI by file name without a device type, played with a
// notice, and on the notice of a complete play sought to the start and played
// again. Built by scripts/bench.sh with mingw-w64 and run under Wine beside
// the game's .exe, all started and measured the same way from outside
// (bench/table/UnderWine.cpp).
#include <windows.h>

#ifdef BENCH_TUNE
#include <mmsystem.h>
#endif

namespace {

const RECT kPlayArea = {8, 8, 328, 188};
constexpr UINT_PTR kTimer = 1;
int offset = 0;

#ifdef BENCH_TUNE
constexpr wchar_t kTitle[] = L"bare + tune";
MCIDEVICEID tune = 0;

void PlayTune(HWND window)
{
    MCI_PLAY_PARMS play = {};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
    mciSendCommandW(tune, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play));
}

// Ends the program when the tune cannot be played: a floor without its tune
// would measure nothing, and the bench notices the early end.
void StartTune(HWND window)
{
    const HRSRC found = FindResourceW(nullptr, L"BGM", MAKEINTRESOURCEW(10)); // RT_RCDATA
    const HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    wchar_t path[MAX_PATH + 40] = {};
    const DWORD dirLength = GetTempPathW(MAX_PATH, path);
    if (bytes == nullptr || dirLength == 0 || dirLength >= MAX_PATH) {
        ExitProcess(3);
    }
    wsprintfW(path + dirLength, L"bare-tune-%lu.mp3", GetCurrentProcessId());
    const HANDLE file
        = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const DWORD size = SizeofResource(nullptr, found);
    const bool complete
        = file != INVALID_HANDLE_VALUE && WriteFile(file, bytes, size, &written, nullptr) && written == size;
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    MCI_OPEN_PARMSW open = {};
    open.lpstrElementName = path;
    if (!complete
        || mciSendCommandW(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open))
            != 0) {
        ExitProcess(3);
    }
    tune = open.wDeviceID;
    PlayTune(window);
}
#else
constexpr wchar_t kTitle[] = L"bare";
#endif

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER: {
#ifdef BENCH_TUNE
        // From the first tick, once the window is up, as the game's tune
        // starts only when a game is prepared.
        if (tune == 0) {
            StartTune(window);
        }
#endif
        // Something moves each frame so that no paint is skipped as unchanged.
        offset = (offset + 5) % (kPlayArea.right - kPlayArea.left);
        InvalidateRect(window, &kPlayArea, FALSE);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const RECT runner = {
            kPlayArea.left + offset, kPlayArea.top + 120, kPlayArea.left + offset + 16, kPlayArea.top + 160};
        FillRect(dc, &runner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
#ifdef BENCH_TUNE
    case MM_MCINOTIFY:
        if (wParam == MCI_NOTIFY_SUCCESSFUL) {
            MCI_SEEK_PARMS seek = {};
            mciSendCommandW(tune, MCI_SEEK, MCI_WAIT | MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&seek));
            PlayTune(window);
        }
        return 0;
#endif
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"bare";
    RegisterClassW(&windowClass);
    const DWORD style = WS_CAPTION | WS_SYSMENU;
    RECT frame = {0, 0, 336, 219};
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowW(L"bare", kTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    SetTimer(window, kTimer, 10, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
