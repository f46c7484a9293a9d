// What every backend's components share: names and the timer's
// act-on-change rule.
#include "Application.h"
#include "Backend.h"
#include "Controls.h"
#include "Form.h"
#include "TickSource.h"

namespace {

TTickSourceFactory& Factory()
{
    // One factory is shared by every timer; while it is empty, timers use the platform's own tick
    // source.
    static TTickSourceFactory factory;
    return factory;
}

} // namespace

TComponent::TComponent(TForm& owner, const TControlDesc& desc)
    : owner(&owner)
    , name(desc.name)
{
}

TComponent::~TComponent() = default;

void SetTickSourceFactory(TTickSourceFactory factory)
{
    Factory() = std::move(factory);
}

TTimer::TTimer(TForm& owner, const TControlDesc& desc)
    : TComponent(owner, desc)
    , enabled(desc.enabled)
    , interval(desc.interval)
{
    // Ticks go through DispatchEvent, so a std::exception from OnTimer is shown in the
    // application's error box.
    auto tick = [this] {
        DispatchEvent([this] {
            if (OnTimer) {
                OnTimer();
            }
        });
    };
    // The tick lambda captures this; the source is a member, so it goes with the timer.
    source = Factory() ? Factory()(std::move(tick)) : platform::CreateTickSource(std::move(tick));
    // A stored timer that is enabled with a positive interval starts counting at construction.
    Update();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool value)
{
    if (value == enabled) {
        return;
    }
    enabled = value;
    Update();
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == interval) {
        return;
    }
    interval = milliseconds;
    Update();
}

// A new interval restarts the countdown, as does switching on.
void TTimer::Update()
{
    // A zero or negative interval stops the timer, as disabling it does.
    if (enabled && interval > 0) {
        source->Start(interval);
    } else {
        source->Stop();
    }
}
