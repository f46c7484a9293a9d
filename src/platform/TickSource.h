#pragma once
// What a timer ticks from. Each backend has its own precise source; a test
// may put a clock of its own in its place.

#include <functional>
#include <memory>

class TTickSource
{
public:
    virtual ~TTickSource() = default;
    // Starts the countdown afresh; ticks come every interval as messages on
    // the GUI thread until Stop.
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    // The milliseconds left until the next tick, -1 when stopped.
    virtual int Remaining() const = 0;
};

using TTickSourceFactory = std::function<std::unique_ptr<TTickSource>(std::function<void()> tick)>;

// Timers created from now on take their source from the factory; an empty
// one restores the backend's.
void SetTickSourceFactory(TTickSourceFactory factory);
