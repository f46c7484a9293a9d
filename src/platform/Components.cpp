// What every backend's components share: names, the timer's act-on-change
// rule, reading grabbed pixels.
#include "Application.h"
#include "Controls.h"
#include "Form.h"
#include "TickSource.h"

namespace {

TTickSourceFactory& Factory()
{
    static TTickSourceFactory factory;
    return factory;
}

} // namespace

TRgb TPixels::At(int x, int y) const
{
    const std::uint32_t pixel = argb.at(
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return TRgb {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
        static_cast<std::uint8_t>(pixel)};
}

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
    auto tick = [this] {
        DispatchEvent([this] {
            if (OnTimer) {
                OnTimer();
            }
        });
    };
    source = Factory() ? Factory()(std::move(tick)) : CreateBackendTickSource(std::move(tick));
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
    if (enabled && interval > 0) {
        source->Start(interval);
    } else {
        source->Stop();
    }
}

int platform::RemainingMilliseconds(const TTimer& timer)
{
    return timer.Source().Remaining();
}
