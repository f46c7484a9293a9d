#pragma once
// Tests: a clock of the test's own for the timers. A test that runs handlers
// by hand must own the clock, or a slow machine lets real ticks in through the
// handlers' own message pumps. Timers created while a TTestClock exists tick
// by it alone, never by the real clock, neither in the message loop nor in a
// pump: time moves only when the test advances it, and the ticks that fall
// due run then, in turn, through the loop's own dispatch. Intervals, the
// restart on a new interval and Enabled act as on the real clock, and
// platform::RemainingMilliseconds counts on it. Its timers never tick again
// once it is gone.

class TTestClock
{
public:
    TTestClock(); // one at a time
    ~TTestClock();
    TTestClock(const TTestClock&) = delete;
    TTestClock& operator=(const TTestClock&) = delete;

    // Moves time on and runs every tick due up to the new time in the order
    // of their times; ticks due together run in the order they were set. A
    // handler's changes to the timers take effect from its own tick's time.
    void Advance(int milliseconds);
    // Milliseconds since the clock was installed.
    long long Now() const;
};

class TTimer;

namespace platform {

// The milliseconds left until the timer's next tick, -1 when stopped.
int RemainingMilliseconds(const TTimer& timer);

} // namespace platform
