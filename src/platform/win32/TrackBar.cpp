// The system's track bar. Above 96 dpi the system would keep its thumb,
// channel and ticks at their 96-dpi sizes in a larger window; there a twin of
// the bar at the layout's own size, never shown, draws it, and the picture is
// enlarged by the whole scale, so that the bar looks as at 96 dpi, only
// larger. The bar the user works stays the real one: the mouse reaches it at
// the place of the drawn thumb and channel.
#include "Win32.h"

using namespace platform;

namespace {

// The thumb's length across the channel at 96 dpi, scaled with the layout so
// that the real bar's thumb is as large as the drawn one.
constexpr int ThumbLength = 20;

struct TrackBarImpl final : TControl::Impl
{
    TrackBarImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
        DWORD style = WS_CHILD | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_FIXEDLENGTH;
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
        const HWND created = CreateBar(style, ToDevice(bounds.left), ToDevice(bounds.top),
            ToDevice(bounds.width), ToDevice(bounds.height), desc, ToDevice(ThumbLength));
        if (Scale() > 1) {
            twin = CreateBar(style & ~WS_TABSTOP, 0, 0, bounds.width, bounds.height, desc, ThumbLength);
        }
        tabStop = true;
        AdoptWindow(created, desc);
        SetWindowSubclass(created, BarProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }

    ~TrackBarImpl() override
    {
        if (twin) {
            DestroyWindow(twin);
        }
    }
    TrackBarImpl(const TrackBarImpl&) = delete;
    TrackBarImpl& operator=(const TrackBarImpl&) = delete;

    HWND CreateBar(DWORD style, int x, int y, int w, int h, const TControlDesc& desc, int thumb) const
    {
        const HWND bar = CreateWindowExA(
            0, TRACKBAR_CLASSA, "", style, x, y, w, h, ParentWindow(), nullptr, Instance(), nullptr);
        SendMessageA(bar, TBM_SETRANGE, FALSE, MAKELPARAM(desc.minimum, desc.maximum));
        SendMessageA(bar, TBM_SETLINESIZE, 0, 1);
        SendMessageA(bar, TBM_SETPAGESIZE, 0, 2);
        SendMessageA(bar, TBM_SETTICFREQ, 1, 0);
        SendMessageA(bar, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(thumb), 0);
        SendMessageA(bar, TBM_SETPOS, TRUE, desc.value);
        return bar;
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

    // The twin's picture, focus frame included, enlarged into dc.
    void PaintEnlarged(HDC dc) const
    {
        SendMessageA(twin, TBM_SETPOS, TRUE, SendMessageA(hwnd, TBM_GETPOS, 0, 0));
        const HDC small = CreateCompatibleDC(dc);
        const int width = bounds.width;
        const int height = bounds.height;
        const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        const HGDIOBJ old = SelectObject(small, bitmap);
        SendMessageA(twin, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(small), PRF_CLIENT | PRF_ERASEBKGND);
        if (GetFocus() == hwnd) {
            const RECT whole {0, 0, width, height};
            DrawFocusRect(small, &whole);
        }
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, ToDevice(width), ToDevice(height), small, 0, 0, width, height, SRCCOPY);
        SelectObject(small, old);
        DeleteObject(bitmap);
        DeleteDC(small);
    }

    // A point on the drawn bar to the same place on the real one: along the
    // channel in proportion, across it by the offset between the thumbs.
    LPARAM ToRealBar(LPARAM at) const
    {
        RECT drawn {};
        RECT real {};
        RECT drawnThumb {};
        RECT realThumb {};
        SendMessageA(twin, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&drawn));
        SendMessageA(hwnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&real));
        SendMessageA(twin, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&drawnThumb));
        SendMessageA(hwnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&realThumb));
        const int x = static_cast<short>(LOWORD(at));
        const int y = static_cast<short>(HIWORD(at));
        const int drawnLength = ToDevice(drawn.right - drawn.left);
        const int realX = drawnLength > 0
            ? real.left + (x - ToDevice(drawn.left)) * (real.right - real.left) / drawnLength
            : x;
        const int realY
            = y - ToDevice(drawnThumb.top + drawnThumb.bottom) / 2 + (realThumb.top + realThumb.bottom) / 2;
        return MAKELPARAM(realX, realY);
    }

    // Some track bars stay silent when a key cannot move the thumb at an end;
    // the key is reported as a scroll all the same.
    static LRESULT CALLBACK BarProc(
        HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
    {
        auto& bar = *reinterpret_cast<TrackBarImpl*>(data);
        if (bar.twin) {
            switch (message) {
            case WM_PAINT: {
                PAINTSTRUCT paint {};
                const HDC dc = BeginPaint(hwnd, &paint);
                bar.PaintEnlarged(dc);
                EndPaint(hwnd, &paint);
                return 0;
            }
            case WM_PRINTCLIENT:
                bar.PaintEnlarged(reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_ERASEBKGND:
                return 1;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_LBUTTONDBLCLK:
            case WM_MOUSEMOVE:
                return DefSubclassProc(hwnd, message, wParam, bar.ToRealBar(lParam));
            default:
                break;
            }
        }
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
        case VK_END:
        case VK_HOME: {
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

    HWND twin = nullptr; // draws the bar above 96 dpi
    bool scrolled = false;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateTrackBar(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<TrackBarImpl>(form, desc);
}
