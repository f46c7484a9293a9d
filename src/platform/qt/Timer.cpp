#include "Application.h"
#include "Controls.h"
#include "Form.h"
#include "QtWidgets.h"

#include <QTimer>

struct TTimer::Impl
{
    QTimer timer;
    bool enabled = false;
    int interval = 0;

    void Update()
    {
        if (enabled && interval > 0) {
            timer.start(interval);
        } else {
            timer.stop();
        }
    }
};

TTimer::TTimer(TForm& owner, const TControlDesc& desc)
    : TComponent(owner, desc)
    , impl(std::make_unique<Impl>())
{
    impl->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl->timer, &QTimer::timeout, [this] {
        DispatchEvent([this] {
            if (OnTimer) {
                OnTimer();
            }
        });
    });
    impl->enabled = desc.enabled;
    impl->interval = desc.interval;
    impl->Update();
}

TTimer::~TTimer() = default;

bool TTimer::Enabled() const
{
    return impl->enabled;
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == impl->enabled) {
        return;
    }
    impl->enabled = enabled;
    impl->Update();
}

int TTimer::Interval() const
{
    return impl->interval;
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == impl->interval) {
        return;
    }
    impl->interval = milliseconds;
    impl->Update();
}

int platform::RemainingMilliseconds(const TTimer& timer)
{
    return timer.Private().timer.remainingTime();
}
