#include "Win32.h"

using namespace platform;

namespace {

struct TrackBarImpl final : TControl::Impl
{
    TrackBarImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
        DWORD style = WS_CHILD | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS;
        switch (desc.tickMarks) {
        case TTickMarks::Both:
            style |= TBS_BOTH;
            break;
        case TTickMarks::TopLeft:
            style |= TBS_TOP;
            break;
        case TTickMarks::BottomRight:
            style |= TBS_BOTTOM;
            break;
        }
        const HWND created = CreateWindowExA(0, TRACKBAR_CLASSA, "", style, ToDevice(left), ToDevice(top),
            ToDevice(width), ToDevice(height), ParentWindow(), nullptr, Instance(), nullptr);
        SendMessageA(created, TBM_SETRANGE, FALSE, MAKELPARAM(desc.minimum, desc.maximum));
        SendMessageA(created, TBM_SETLINESIZE, 0, 1);
        SendMessageA(created, TBM_SETPAGESIZE, 0, 2);
        SendMessageA(created, TBM_SETTICFREQ, 1, 0);
        SendMessageA(created, TBM_SETPOS, TRUE, desc.value);
        tabStop = true;
        AdoptWindow(created, desc);
        SetWindowSubclass(created, KeyProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }

    // Every scroll the bar reports runs OnChange, also one that could not move
    // at an end; the end of a drag or key press is no scroll of its own.
    LRESULT Notify(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_HSCROLL && LOWORD(wParam) != TB_ENDTRACK) {
            scrolled = true;
            Changed();
        }
        return 0;
    }

    int Position() const override { return static_cast<int>(SendMessageA(hwnd, TBM_GETPOS, 0, 0)); }
    void SetPosition(int position) override { SendMessageA(hwnd, TBM_SETPOS, TRUE, position); }

    // Some track bars stay silent when a key cannot move the thumb at an end;
    // the key is reported as a scroll all the same.
    static LRESULT CALLBACK KeyProc(
        HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
    {
        if (message != WM_KEYDOWN) {
            return DefSubclassProc(hwnd, message, wParam, lParam);
        }
        switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: {
            auto& bar = *reinterpret_cast<TrackBarImpl*>(data);
            bar.scrolled = false;
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            if (!bar.scrolled) {
                bar.Changed();
            }
            return result;
        }
        default:
            return DefSubclassProc(hwnd, message, wParam, lParam);
        }
    }

    bool scrolled = false;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateTrackBar(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<TrackBarImpl>(form, desc);
}
