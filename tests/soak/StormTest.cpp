// A long run of the real window under a seeded storm of keys: a million motion
// ticks and a hundred thousand score ticks, every game answered Yes, with the
// game's invariants checked after every single event and the memory kept flat.
#include "Application.h"
#include "Controls.h"
#include "Field.h"
#include "Input.h"
#include "MediaPlayer.h"
#include "MessageBox.h"
#include "ScoreRules.h"
#include "ScriptedAudioDevice.h"
#include "Shell.h"
#include "Tff0.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

std::uint32_t Seed()
{
    const char* text = std::getenv("GONDRAVI_SOAK_SEED");
    return text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 20261213u;
}

struct Segment
{
    int speed;
    int target; // 0: endless, so the score can climb through the speed ramp
    long motionTicks;
};

// The keys of the storm beside Up: Tab must never take the focus from the
// window once the play field shows, and no key may end the program.
const TKey kOtherKeys[] = {VK_SPACE, VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_DOWN, VK_SHIFT,
    VK_CONTROL, 'A', 'Z', '7', VK_F1, VK_BACK};

class Storm : public testing::Test, protected WindowHarness
{
protected:
    std::unique_ptr<TScriptedAudio> audio = std::make_unique<TScriptedAudio>();
    std::mt19937 random {Seed()};

    long motionTicks = 0;
    long scoreTicks = 0;
    long keyEvents = 0;
    int games = 0;
    int bestFinal = 0;
    int highestScore = 0;
    std::string where; // the last event, for failure messages

    void SetUp() override
    {
        answerQuestion = [this](const TMessageBoxCall&) {
            boxes.clear(); // a box a game would grow without end
            // The final score is on the score label; the field is already zero.
            const int final = std::stoi(ff0->l1->Caption());
            EXPECT_GE(ff0->state.hiScore, final) << where;
            EXPECT_EQ(ff0->state.score, 0) << where;
            EXPECT_FALSE(ff0->t0->Enabled()) << "question asked with the motion timer on";
            EXPECT_FALSE(ff0->t1->Enabled()) << "question asked with the score timer on";
            bestFinal = std::max(bestFinal, final);
            ++games;
            return int(IDYES);
        };
    }

    void OpenWindow(const Segment& segment)
    {
        CreateWindow();
        bestFinal = 0;
        W().tb0->SetPosition(segment.speed);
        W().se0->SetText(std::to_string(segment.target));
        SendMouseClick(*W().bb0, W().bb0->Width() / 2, W().bb0->Height() / 2);
        ASSERT_EQ(S().baseSpeed, segment.speed);
        ASSERT_EQ(S().target, segment.target);
    }

    // What must hold between any two events. Returns false on the first breach
    // so that a broken run stops instead of flooding the log.
    bool Holds()
    {
        const GameState& s = S();
        EXPECT_TRUE(boxes.empty()) << "error box during the storm: " << boxes.front().text;
        EXPECT_EQ(s.jumpHeld, s.airborne) << where;
        EXPECT_GE(s.score, 0) << where;
        EXPECT_NE(W().cp1->Visible(), W().cp2->Visible()) << where;
        EXPECT_EQ(W().ci4->Top(), s.airborne ? kRunnerUpTop : kRunnerGroundTop) << where;
        EXPECT_EQ(W().t0->Enabled(), s.running) << where;
        EXPECT_EQ(W().t1->Enabled(), s.running) << where;
        EXPECT_TRUE(W().Focused()) << "the window lost the keys: " << where;
        EXPECT_EQ(s.hiScore, bestFinal) << where;
        EXPECT_FALSE(Application->Terminated()) << where;
        return !HasFailure();
    }

    bool Key(bool press, TKey key, TShiftState shift = 0, bool repeat = false)
    {
        where = std::string(press ? "press " : "release ") + std::to_string(key) + (repeat ? " (repeat)" : "")
            + " after " + std::to_string(motionTicks) + " motion ticks";
        SendKey(W(), press, key, shift, repeat);
        ++keyEvents;
        return Holds();
    }

    bool MotionTick()
    {
        where = "motion tick " + std::to_string(motionTicks);
        W().t0Timer();
        ++motionTicks;
        return Holds();
    }

    bool ScoreTick()
    {
        where = "score tick " + std::to_string(scoreTicks);
        W().t1Timer();
        ++scoreTicks;
        EXPECT_EQ(S().speed, RampedSpeed(S().baseSpeed, S().score)) << where;
        EXPECT_EQ(S().speed, S().baseSpeed + S().score / 200) << where;
        highestScore = std::max(highestScore, S().score);
        return Holds();
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

    TKey OtherKey()
    {
        return kOtherKeys[std::uniform_int_distribution<std::size_t>(0, std::size(kOtherKeys) - 1)(random)];
    }

    TShiftState Modifiers()
    {
        const int roll = std::uniform_int_distribution<int>(0, 9)(random);
        return roll == 0 ? ssShift : roll == 1 ? ssCtrl : roll == 2 ? ssShift | ssCtrl : 0;
    }

    // A player who mostly lifts the runner over a cactus in reach and often
    // does something else entirely.
    bool Player()
    {
        bool ok = true;
        if (!S().running && Chance(0.3)) {
            ok = Key(true, Chance(0.5) ? TKey(VK_UP) : OtherKey(), Modifiers()) && ok;
        }
        const auto near = [](int x) { return x >= -10 && x <= 110; };
        const bool wantUp = near(W().ci2->Left()) || near(W().ci3->Left());
        if (wantUp && !S().jumpHeld && Chance(0.9)) {
            ok = Key(true, VK_UP, Modifiers()) && ok;
        } else if (!wantUp && S().jumpHeld && Chance(0.5)) {
            ok = Key(false, Chance(0.8) ? TKey(VK_UP) : OtherKey()) && ok;
        }
        if (S().jumpHeld && Chance(0.2)) {
            // The toolkit's auto-repeat: a release and a press, both marked.
            ok = Key(false, VK_UP, 0, true) && Key(true, VK_UP, 0, true) && ok;
        }
        if (Chance(0.03)) {
            const TKey key = Chance(0.3) ? TKey(VK_UP) : OtherKey();
            ok = Key(true, key, Modifiers()) && ok;
            if (Chance(0.7)) {
                ok = Key(false, key) && ok;
            }
        }
        if (audio->IsPlaying() && Chance(0.002)) {
            audio->FinishPlay(); // the tune's end; its notice arrives in the next pump
        }
        return ok;
    }

    void Run(const Segment& segment, long& warmRss)
    {
        OpenWindow(segment);
        ASSERT_FALSE(HasFailure());
        long segmentTicks = 0;
        int guard = 0;
        while (segmentTicks < segment.motionTicks) {
            ASSERT_TRUE(Player());
            if (!S().running) {
                ASSERT_LT(++guard, 1000) << "no key started the next game";
                continue;
            }
            guard = 0;
            for (int i = 0; i < 10 && S().running; ++i) {
                ASSERT_TRUE(MotionTick());
                ++segmentTicks;
            }
            if (S().running) {
                ASSERT_TRUE(ScoreTick());
            }
            if (segmentTicks % 4096 == 0) {
                audio->ClearLog();
            }
            if (warmRss == 0 && motionTicks >= 100000) {
                warmRss = ResidentBytes();
            }
        }
        audio->ClearLog();
        DestroyWindow();
    }
};

} // namespace

TEST_F(Storm, MillionMotionTicksKeepTheGameConsistentAndTheMemoryFlat)
{
    const Segment segments[] = {
        {2, 0, 250000},
        {6, 0, 250000},
        {9, 350, 250000},
        {10, 0, 250000},
    };
    RecordProperty("seed", std::to_string(Seed()));
    long warmRss = 0;
    for (const Segment& segment : segments) {
        const int gamesBefore = games;
        Run(segment, warmRss);
        ASSERT_FALSE(HasFailure()) << "seed " << Seed() << ", speed " << segment.speed;
        EXPECT_GT(games, gamesBefore) << "no game ended at speed " << segment.speed;
    }
    const long endRss = ResidentBytes();
    EXPECT_EQ(motionTicks, 1000000);
    EXPECT_EQ(scoreTicks, 100000);
    EXPECT_GT(keyEvents, 10000);
    EXPECT_GE(highestScore, 200) << "the storm never took a game through the speed ramp";
    // Generous: a leak of a picture per score tick would take far more. Under
    // AddressSanitizer freed memory waits in its quarantine (256 MiB by
    // default), so the resident size grows with what was allocated rather
    // than with what is held; there LeakSanitizer looks for leaks at the exit.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(endRss - warmRss, 24L << 20) << "resident " << (warmRss >> 10) << " KiB after the warm-up, "
                                           << (endRss >> 10) << " KiB at the end";
#endif
    std::printf("seed %u: %ld motion ticks, %ld score ticks, %ld key events, %d games, highest score %d; "
                "resident %ld -> %ld KiB\n",
        Seed(), motionTicks, scoreTicks, keyEvents, games, highestScore, warmRss >> 10, endRss >> 10);
}
