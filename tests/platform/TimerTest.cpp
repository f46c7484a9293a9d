// Timers act on a change of Enabled or Interval only; a new interval restarts
// the countdown; ticks are dispatched like every other event.
#include "PlatformFixture.h"

#include "Exceptions.h"
#include "TickSource.h"

#include <chrono>
#include <thread>

namespace {

using Timers = PlatformTest;

TEST_F(Timers, SettingTheSameValueKeepsTheCountdownANewIntervalRestartsIt)
{
    TForm& form = Show({{.name = "t", .kind = TControlKind::Timer, .interval = 1000, .enabled = true}});
    auto& timer = Find<TTimer>(form, "t");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    timer.SetEnabled(true);
    timer.SetInterval(1000);
    EXPECT_LE(platform::RemainingMilliseconds(timer), 800) << "same values must not restart";

    timer.SetInterval(2000);
    EXPECT_GT(platform::RemainingMilliseconds(timer), 1800) << "a new interval restarts";

    timer.SetEnabled(false);
    EXPECT_EQ(platform::RemainingMilliseconds(timer), -1);
    timer.SetInterval(500);
    EXPECT_EQ(platform::RemainingMilliseconds(timer), -1) << "a stopped timer stays stopped";
    EXPECT_EQ(timer.Interval(), 500);
    timer.SetEnabled(true);
    EXPECT_GT(platform::RemainingMilliseconds(timer), 300);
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
