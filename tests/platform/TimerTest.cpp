// Timers act on a change of Enabled or Interval only; a new interval restarts
// the countdown; ticks are dispatched like every other event, on the test's
// clock as on the real one.
#include "PlatformFixture.h"

#include "Exceptions.h"
#include "TestClock.h"
#include "TickSource.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

using Timers = PlatformTest;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

TEST_F(Timers, SettingTheSameValueKeepsTheCountdownANewIntervalRestartsIt)
{
    TTestClock clock;
    TForm& form = Show({{.name = "t", .kind = TControlKind::Timer, .interval = 1000, .enabled = true}});
    auto& timer = Find<TTimer>(form, "t");
    clock.Advance(300);
    timer.SetEnabled(true);
    timer.SetInterval(1000);
    EXPECT_EQ(platform::RemainingMilliseconds(timer), 700) << "same values must not restart";

    timer.SetInterval(2000);
    EXPECT_EQ(platform::RemainingMilliseconds(timer), 2000) << "a new interval restarts";

    timer.SetEnabled(false);
    EXPECT_EQ(platform::RemainingMilliseconds(timer), -1);
    timer.SetInterval(500);
    EXPECT_EQ(platform::RemainingMilliseconds(timer), -1) << "a stopped timer stays stopped";
    EXPECT_EQ(timer.Interval(), 500);
    timer.SetEnabled(true);
    EXPECT_EQ(platform::RemainingMilliseconds(timer), 500);
}

TEST_F(Timers, OnTheTestClockTicksComeInTimeOrderThroughTheDispatchAndNeverFromAPump)
{
    TTestClock clock;
    TForm& form = Show({{.name = "a", .kind = TControlKind::Timer, .interval = 10, .enabled = true},
        {.name = "b", .kind = TControlKind::Timer, .interval = 25, .enabled = true}});
    std::string seen;
    Find<TTimer>(form, "a").OnTimer = [&] {
        seen += "a" + std::to_string(clock.Now()) + " ";
        Application->ProcessMessages();
    };
    Find<TTimer>(form, "b").OnTimer = [&] {
        seen += "b" + std::to_string(clock.Now()) + " ";
        throw Exception("Tick failed");
    };

    std::this_thread::sleep_for(milliseconds(40));
    Application->ProcessMessages();
    EXPECT_EQ(seen, "") << "the real clock ticked";

    clock.Advance(50);
    // At 50, b's tick was set at 25 and a's at 40: b goes first.
    EXPECT_EQ(seen, "a10 a20 b25 a30 a40 b50 a50 ");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Tick failed.");
}

TEST_F(Timers, OnTheRealClockANewIntervalRestartsTheCountdownAndAStopEndsIt)
{
    TForm& form = Show({{.name = "t", .kind = TControlKind::Timer, .interval = 1000, .enabled = true}});
    auto& timer = Find<TTimer>(form, "t");
    std::this_thread::sleep_for(milliseconds(300));

    // However slow the machine: the old countdown has run 300 ms at least, so
    // it cannot have as much left as a fresh one.
    const auto restarted = steady_clock::now();
    timer.SetInterval(2000);
    const int remaining = platform::RemainingMilliseconds(timer);
    const auto took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - restarted).count();
    EXPECT_GT(remaining, 1700 - took) << "a new interval restarts";

    timer.SetEnabled(false);
    EXPECT_EQ(platform::RemainingMilliseconds(timer), -1);
}

TEST_F(Timers, AnErrorInATickIsShownAndTheTimerGoesOn)
{
    TForm& form = Show({{.name = "t", .kind = TControlKind::Timer, .interval = 1, .enabled = false}});
    auto& timer = Find<TTimer>(form, "t");
    int ticks = 0;
    timer.OnTimer = [&ticks] {
        ++ticks;
        throw Exception("Tick failed");
    };
    timer.SetEnabled(true);
    while (ticks < 3) {
        Application->ProcessMessages();
    }
    timer.SetEnabled(false);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Tick failed.");
}

} // namespace
