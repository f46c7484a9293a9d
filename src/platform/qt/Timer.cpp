/*
 * Adapts TTickSource to a QTimer: each timeout runs the tick from the event loop, and Start, Stop
 * and Remaining pass straight through.
 */
#include "Backend.h"
#include "TickSource.h"

#include <QObject>
#include <QTimer>

namespace {

class QtTickSource final : public TTickSource
{
public:
    explicit QtTickSource(std::function<void()> tick)
    {
        // A precise timer keeps millisecond accuracy instead of the toolkit's coarser default.
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, std::move(tick));
    }
    void Start(int milliseconds) override { timer.start(milliseconds); }
    void Stop() override { timer.stop(); }
    // QTimer reports -1 while the timer is not running.
    int Remaining() const override { return timer.remainingTime(); }

private:
    QTimer timer;
};

} // namespace

std::unique_ptr<TTickSource> platform::CreateTickSource(std::function<void()> tick)
{
    return std::make_unique<QtTickSource>(std::move(tick));
}
