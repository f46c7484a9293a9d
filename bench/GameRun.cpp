// The game as a player meets it: the start-up of the process entry, then a
// game at a mid speed without a target, the tune playing on the real audio
// output, and an autopilot that lifts the runner over each cactus. Prints the
// figures of BenchMode (Probe.h) for the table maker.
#include "Input.h"
#include "MessageBoxResponder.h"
#include "Probe.h"
#include "Stats.h"

#include "Application.h"
#include "Controls.h"
#include "MessageBox.h"
#include "Resources.h"
#include "TestClock.h"
#include "Tff0.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kSpeed = 5; // score tick every 50 ms
// The runner is held up from a little before a cactus enters the collision
// window (score ticks test [25, 60]) until the cactus has nearly passed it.
constexpr int kLiftFrom = 75;
constexpr int kLandAt = 10;

// As src/app/main.cpp does, so that start-up costs the same.
void UseMainIcon(TApplication& application)
{
    application.SetIcon(MainIconImages());
}

// Keys arrive as the keyboard's would: queued, each its own event.
void PostKey(bool press, TKey key)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [press, key] { SendKey(*ff0, press, key); }, Qt::QueuedConnection);
}

bool Threatens(int cactusLeft)
{
    return cactusLeft >= kLandAt && cactusLeft <= kLiftFrom;
}

class GameRun
{
public:
    // With a clock, play is counted in its ticks (CountPlay), not timed.
    GameRun(const BenchMode& mode, TTestClock* clock)
        : seconds(mode.playSeconds)
        , ticks(mode.ticks)
        , clock(clock)
    {
        Tff0& form = *ff0;
        TNotifyEvent motion = std::move(form.t0->OnTimer);
        form.t0->OnTimer = [this, motion = std::move(motion)] {
            motionPacing.Tick(MonotonicNs(), ff0->t0->Interval(), games);
            motion();
            Steer();
        };
        TNotifyEvent score = std::move(form.t1->OnTimer);
        form.t1->OnTimer = [this, score = std::move(score)] {
            const int due = ff0->t1->Interval();
            scorePacing.Tick(MonotonicNs(), due, games);
            score();
            if (ff0->t1->Interval() != due) {
                scorePacing.Restarted();
            }
        };
        // A game that ends anyway (a tight pair of cacti) is played again at once.
        SetMessageBoxResponder([this](const TMessageBoxCall& call) {
            if ((call.flags & MB_YESNO) == 0) {
                errors += 1;
                return int(IDOK);
            }
            games += 1;
            held = false;
            PostKey(true, VK_SPACE);
            PostKey(false, VK_SPACE);
            return int(IDYES);
        });
    }

    ~GameRun() { SetMessageBoxResponder({}); }

    void Begin()
    {
        Tff0& form = *ff0;
        form.tb0->SetPosition(kSpeed);
        form.se0->SetValue(0);
        SendMouseClick(*form.bb0, form.bb0->Width() / 2, form.bb0->Height() / 2);
        start = ReadProcessTimes();
        startNs = MonotonicNs();
        SendKey(form, true, VK_SPACE);
        SendKey(form, false, VK_SPACE);
        if (clock != nullptr) {
            CountPlay(
                ticks, [this] { clock->Advance(ff0->t0->Interval()); }, [this] { Finish(); });
            return;
        }
        QTimer::singleShot(static_cast<int>(seconds * 1000), [this] { Finish(); });
    }

private:
    void Steer()
    {
        const Tff0& form = *ff0;
        const bool threat = Threatens(form.ci2->Left()) || Threatens(form.ci3->Left());
        if (threat != held) {
            held = threat;
            jumps += held ? 1 : 0;
            PostKey(held, VK_UP);
        }
    }

    void Finish()
    {
        PrintPlayFigures(start, startNs);
        PrintPacing("t0", motionPacing);
        PrintPacing("t1", scorePacing);
        PrintFigure("jumps", jumps);
        PrintFigure("games_ended", games - 1);
        PrintFigure("error_boxes", errors);
        PrintFigure("running_at_end", ff0->state.running ? 1 : 0);
        // The way out a player takes: the temporary tune file goes too.
        ff0->Close();
    }

    double seconds;
    int ticks;
    TTestClock* clock;
    ProcessTimes start;
    std::int64_t startNs = 0;
    TickPacing motionPacing;
    TickPacing scorePacing;
    int games = 1;
    int errors = 0;
    int jumps = 0;
    bool held = false;
};

} // namespace

int main(int argc, char** argv)
{
    const std::int64_t mainNs = MonotonicNs();
    const BenchMode mode = ParseBenchMode(argc, argv);
    TApplication application(argc, argv);
    const std::int64_t toolkitNs = MonotonicNs();
    // Before the form, whose timers then tick by it alone.
    std::optional<TTestClock> clock;
    if (mode.ticks > 0) {
        clock.emplace();
    }
    std::unique_ptr<GameRun> run;
    if (mode.firstFrame) {
        WatchFirstFrame([] { ff0->Close(); });
    } else {
        WatchFirstFrame([&run] { run->Begin(); });
    }
    UseMainIcon(application);
    application.SetDesktopEntry(GONDRAVI_APP_ID);
    Application->Initialize();
    Application->SetTitle("Gondravi");
    auto form = std::make_unique<Tff0>();
    ff0 = form.get();
    Application->CreateForm(std::move(form));
    if (mode.firstFrame) {
        PrintStartUpPhases(mainNs, toolkitNs, MonotonicNs());
    } else {
        run = std::make_unique<GameRun>(mode, clock ? &*clock : nullptr);
    }
    return Application->Run();
}
