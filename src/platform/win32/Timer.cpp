// Ticks from the system's timer messages, which arrive in every message loop,
// modal ones included. The application asks for a 1 ms timer period while it
// runs (timeBeginPeriod), so a 10 ms timer ticks every 10 ms rather than at
// the default 15.6 ms.
#include "Backend.h"
#include "NativeTimers.h"
#include "TickSource.h"
#include "Win32.h"

namespace {

class WinTickSource;
using Running = platform::NativeTimers<UINT_PTR, WinTickSource>;

class WinTickSource final : public TTickSource
{
public:
    explicit WinTickSource(std::function<void()> tick)
        : tick(std::move(tick))
    {
    }
    ~WinTickSource() override { Stop(); }
    WinTickSource(const WinTickSource&) = delete;
    WinTickSource& operator=(const WinTickSource&) = delete;

    void Start(int milliseconds) override
    {
        // Setting the same timer again restarts its countdown.
        const UINT_PTR set = SetTimer(nullptr, id, static_cast<UINT>(milliseconds), OnTimer);
        if (set == 0) {
            return;
        }
        if (id != set) {
            Running::Clear(id);
            id = set;
        }
        Running::Set(id, this);
        interval = milliseconds;
        started = GetTickCount64();
    }

    void Stop() override
    {
        if (id != 0) {
            KillTimer(nullptr, id);
            Running::Clear(id);
            id = 0;
        }
    }

    int Remaining() const override
    {
        if (id == 0) {
            return -1;
        }
        const ULONGLONG elapsed = GetTickCount64() - started;
        return interval - static_cast<int>(elapsed % static_cast<ULONGLONG>(interval));
    }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR fired, DWORD)
    {
        WinTickSource* source = Running::Find(fired);
        if (!source) {
            return;
        }
        source->started = GetTickCount64();
        source->tick();
    }

    std::function<void()> tick;
    UINT_PTR id = 0;
    int interval = 0;
    ULONGLONG started = 0;
};

} // namespace

std::unique_ptr<TTickSource> platform::CreateTickSource(std::function<void()> tick)
{
    return std::make_unique<WinTickSource>(std::move(tick));
}
