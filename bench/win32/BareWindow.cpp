// The Windows baseline: a bare window of the game's client size whose
// 320 x 180 play area is repainted from a 10 ms timer, and nothing else,
// written to the system's own window functions. Built by scripts/bench.sh
// with mingw-w64 and run under Wine beside the game's .exe, both started and
// measured the same way from outside (bench/BenchTable.cpp).
#include <windows.h>

namespace {

const RECT kPlayArea = {8, 8, 328, 188};
constexpr UINT_PTR kTimer = 1;
int offset = 0;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER: {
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
    HWND window = CreateWindowW(L"bare", L"bare", style, CW_USEDEFAULT, CW_USEDEFAULT,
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
