/*
 * Drives timers from a virtual clock. TTestClock installs a tick-source factory, and each source
 * enters the shared running list on Start, with a due time and an order stamp, and leaves it on
 * Stop or destruction. Advance picks the earliest due entry, moves now to it, reschedules it and
 * calls its tick, until nothing is due by the target time.
 */
#include "TestClock.h"

#include "Controls.h"
#include "TickSource.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

class TestTickSource;

struct Entry
{
    const TestTickSource* source;
    int interval;
    long long due;
    unsigned long long order; // when the due time was set: the tie-breaker
};

// The GUI thread's alone, like the timers themselves.
bool installed = false;
long long now = 0;
unsigned long long nextOrder = 0;
std::vector<Entry> running; // the started sources, in no order

void Forget(const TestTickSource* source)
{
    std::erase_if(running, [source](const Entry& entry) { return entry.source == source; });
}

class TestTickSource final : public TTickSource
{
public:
    explicit TestTickSource(std::function<void()> tick)
        : tick(std::move(tick))
    {
    }
    ~TestTickSource() override { Forget(this); }
    TestTickSource(const TestTickSource&) = delete;
    TestTickSource& operator=(const TestTickSource&) = delete;

    void Start(int milliseconds) override
    {
        Forget(this);
        // With no clock installed, or an interval of zero or less, Start only removes the timer.
        if (installed && milliseconds > 0) {
            running.push_back({this, milliseconds, now + milliseconds, nextOrder++});
        }
    }

    void Stop() override { Forget(this); }

    int Remaining() const override
    {
        const auto found = std::find_if(
            running.begin(), running.end(), [this](const Entry& entry) { return entry.source == this; });
        // Example: started at now 100 with interval 250, the timer is due at 350, so at now 300
        // this returns 50.
        return found == running.end() ? -1 : static_cast<int>(found->due - now);
    }

    void Tick() const { tick(); }

private:
    std::function<void()> tick;
};

} // namespace

TTestClock::TTestClock()
{
    if (installed) {
        throw std::logic_error("a test clock is installed already");
    }
    installed = true;
    now = 0;
    SetTickSourceFactory(
        [](std::function<void()> tick) { return std::make_unique<TestTickSource>(std::move(tick)); });
}

TTestClock::~TTestClock()
{
    SetTickSourceFactory({});
    // Clearing the list and the flag is why this clock's timers never tick again: a later Start
    // finds installed false and adds nothing.
    running.clear();
    installed = false;
}

void TTestClock::Advance(int milliseconds)
{
    const long long until = now + milliseconds;
    for (;;) {
        // A tick's handler may start, stop or destroy any timer, so the next
        // one is looked up afresh every time.
        const auto next
            = std::min_element(running.begin(), running.end(), [](const Entry& a, const Entry& b) {
                  return a.due != b.due ? a.due < b.due : a.order < b.order;
              });
        if (next == running.end() || next->due > until) {
            break;
        }
        now = std::max(now, next->due);
        // The entry is rescheduled and restamped before its tick, so a handler's Stop or Start
        // replaces it cleanly. Example: A every 100 ms is set first, B every 200 ms; at 100 A is
        // restamped, so at 200 B runs before A.
        next->due += next->interval;
        next->order = nextOrder++;
        next->source->Tick();
    }
    // If nothing was due, time still reaches the target.
    now = std::max(now, until);
}

long long TTestClock::Now() const
{
    return now;
}

int platform::RemainingMilliseconds(const TTimer& timer)
{
    return timer.Source().Remaining();
}
