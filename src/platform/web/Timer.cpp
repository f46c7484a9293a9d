// Timers from the browser's clock. Page.js keeps one tick at most waiting in
// the queue, as a desktop timer does, and holds every timer while the page
// is hidden (a hidden page is throttled to a tick a second).
#include "NativeTimers.h"
#include "Page.h"
#include "TickSource.h"

using namespace platform;

namespace {

class WebTickSource;
using Running = NativeTimers<int, WebTickSource>;

class WebTickSource final : public TTickSource
{
public:
    explicit WebTickSource(std::function<void()> tick)
        : tick(std::move(tick))
        , timer(page_timer_new())
    {
        Running::Set(timer, this);
    }
    ~WebTickSource() override
    {
        Running::Clear(timer);
        page_timer_delete(timer);
    }
    WebTickSource(const WebTickSource&) = delete;
    WebTickSource& operator=(const WebTickSource&) = delete;

    void Start(int milliseconds) override { page_timer_start(timer, milliseconds); }
    void Stop() override { page_timer_stop(timer); }
    int Remaining() const override { return page_timer_remaining(timer); }

    std::function<void()> tick;

private:
    int timer;
};

} // namespace

void platform::TimerEvent(int timer)
{
    if (WebTickSource* source = Running::Find(timer)) {
        source->tick();
    }
}

std::unique_ptr<TTickSource> platform::CreateTickSource(std::function<void()> tick)
{
    return std::make_unique<WebTickSource>(std::move(tick));
}
