// A game through the real window: preparation, keys, the two ticks, the end
// and the replay.
#include "Input.h"
#include "WindowFixture.h"

#include "Exceptions.h"
#include "Random.h"

namespace {

// The recorded question text keeps each line break as a bare CR.
const char* const kLost = "kerdo nabrak kaktus, lainkali hati-hati ya !\rMau main lagi ?";
const char* const kWon = "super sekali, selamat anda telah melewati semua kaktus ^_^ !\rMau main lagi ?";

class Game : public WindowFixture
{
protected:
    // Prepares a game as the mouse would and keeps the cacti out of reach.
    void Prepare(int target = 25, int speed = 2)
    {
        // The settings go in as a user leaves them: the target as the edit's text, the speed as
        // the track bar's position. Then the start button reads them.
        W().se0->SetText(std::to_string(target));
        W().tb0->SetPosition(speed);
        ClickStart();
        ASSERT_TRUE(W().cp1->Visible());
        ParkCacti();
    }

    // Lefts 250 and 300 lie far right of the hit window (25 to 60), so score ticks called by hand
    // never collide. Field ticks would still bring the cacti in.
    void ParkCacti()
    {
        W().ci2->SetLeft(250);
        W().ci3->SetLeft(300);
    }

    // Score ticks until a question has been asked or the limit is reached.
    int TicksUntilQuestion(int limit)
    {
        // Counts from the questions already recorded, so earlier boxes do not end the wait. 0
        // means no question came within the limit.
        const std::size_t before = Questions().size();
        for (int tick = 1; tick <= limit; ++tick) {
            W().t1Timer();
            if (Questions().size() > before) {
                return tick;
            }
        }
        return 0;
    }
};

} // namespace

TEST_F(Game, PreparationSwapsThePanelsAndStartsTheTuneButNoTimer)
{
    // Preparation opens and plays the tune, but the timers stay off until the first key.
    Prepare(25, 4);
    EXPECT_FALSE(W().cp2->Visible());
    EXPECT_TRUE(W().Focused()) << "hiding the settings gives the focus to the window";
    EXPECT_EQ(W().cp0->Caption(), "Pelvanor | Sutelmi");
    EXPECT_EQ(S().target, 25);
    EXPECT_EQ(S().speed, 4);
    EXPECT_EQ(S().baseSpeed, 4);
    EXPECT_FALSE(W().t0->Enabled());
    EXPECT_FALSE(W().t1->Enabled());
    EXPECT_FALSE(S().running);
    EXPECT_EQ(audio->Log(), (std::vector<std::string> {"Open " + S().musicPath, "Play"}));
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_EQ(W().ModalResult, 4);
}

TEST_F(Game, FirstKeyStartsTheTimersAndUpLiftsTheRunner)
{
    struct Case
    {
        TKey key;
        TShiftState shift;
        bool lifted;
    };
    // Space and a letter start the game standing; Up lifts the runner whatever the modifiers. Top
    // 70 is lifted, 126 is standing.
    const Case cases[]
        = {{VK_SPACE, 0, false}, {VK_UP, 0, true}, {VK_UP, ssShift | ssCtrl, true}, {'A', 0, false}};
    for (const Case& c : cases) {
        // A fresh window for each case, so a started game does not carry into the next.
        DestroyWindow();
        CreateWindow();
        Prepare();
        Press(c.key, c.shift);
        EXPECT_TRUE(W().t0->Enabled()) << c.key;
        EXPECT_TRUE(W().t1->Enabled());
        EXPECT_TRUE(S().running);
        EXPECT_EQ(W().ci4->Top(), c.lifted ? 70 : 126) << c.key;
        EXPECT_EQ(S().jumpHeld, c.lifted);
        EXPECT_EQ(S().airborne, c.lifted);
        W().t1Timer();
        // A tick while lifted adds nothing: score 0, against 1 for the standing cases.
        EXPECT_EQ(S().score, c.lifted ? 0 : 1) << "no point while up";
        Release(c.key, c.shift);
        EXPECT_EQ(W().ci4->Top(), 126);
        EXPECT_EQ(W().ci4->Width(), 41) << "standing picture after a release";
        EXPECT_FALSE(S().jumpHeld);
    }
}

TEST_F(Game, TabDoesNotStartAGameButItsReleaseLands)
{
    Prepare();
    // Lifted by hand so that the release's landing shows.
    W().ci4->SetTop(70);
    Press(VK_TAB);
    EXPECT_FALSE(S().running);
    EXPECT_TRUE(W().Focused());
    Release(VK_TAB);
    EXPECT_EQ(W().ci4->Top(), 126);
}

TEST_F(Game, HeldUpStaysUpThroughAutoRepeatUntilAnyRelease)
{
    Prepare();
    Press(VK_UP);
    for (int i = 0; i < 5; ++i) {
        // Auto-repeat arrives as a release and a press, both marked as repeats. The repeated
        // release must not land the runner.
        Release(VK_UP, 0, true); // the toolkit's repeat pairs
        Press(VK_UP, 0, true);
        EXPECT_EQ(W().ci4->Top(), 70);
        EXPECT_TRUE(S().jumpHeld);
    }
    Press(VK_SPACE);
    Release(VK_SPACE); // another key's release lands the runner although Up is held
    EXPECT_EQ(W().ci4->Top(), 126);
    EXPECT_FALSE(S().airborne);
}

TEST_F(Game, TargetReachedOnTheTwentyFifthTickIsWon)
{
    Prepare(25);
    Press(VK_SPACE);
    std::string labelBefore;
    // Runs while the question is open, before Yes resets the labels.
    onQuestion = [&] { labelBefore = W().l1->Caption(); };
    answers = {IDYES};
    EXPECT_EQ(TicksUntilQuestion(100), 25);
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0].text, kWon);
    EXPECT_EQ(Questions()[0].caption, "Gondravi");
    EXPECT_EQ(Questions()[0].flags, 0x44u);
    EXPECT_EQ(labelBefore, "00025") << "the final score shows while the question is open";
    // After Yes the high score keeps 25, and the score label is back to zero for the replay.
    EXPECT_EQ(S().hiScore, 25);
    EXPECT_EQ(W().l0->Caption(), "Hi-00025");
    EXPECT_EQ(W().l1->Caption(), "00000");
}

TEST_F(Game, ScoreLabelShowsTheScoreBeforeTheTicksPoint)
{
    Prepare(25);
    Press(VK_SPACE);
    for (int tick = 1; tick <= 24; ++tick) {
        W().t1Timer();
    }
    // The label is written before the tick adds its point: after 24 ticks it shows 23 while the
    // score is 24.
    EXPECT_EQ(W().l1->Caption(), "00023");
    EXPECT_EQ(S().score, 24);
    EXPECT_TRUE(Questions().empty());
}

TEST_F(Game, CollisionInTheTickThatReachesTheTargetEndsOnceAsWon)
{
    Prepare(25);
    Press(VK_SPACE);
    for (int tick = 1; tick <= 24; ++tick) {
        W().t1Timer();
    }
    // Moved into the hit window for the tick that also reaches 25. The win is asked once, and no
    // loss follows.
    W().ci2->SetLeft(40);
    W().t1Timer();
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0].text, kWon);
}

TEST_F(Game, EndlessGameAgainstTheHighScore)
{
    struct Case
    {
        int score;
        bool lost;
        int hiScore;
    };
    const Case cases[] = {{29, true, 30}, {30, false, 30}, {31, false, 31}};
    for (const Case& c : cases) {
        DestroyWindow();
        CreateWindow();
        // The harness keeps every box across windows, so each case clears them to count only its
        // own question.
        boxes.clear();
        Prepare(0);
        S().hiScore = 30;
        // The colliding tick still adds its point, bringing the score to c.score. 29 is under the
        // high score of 30, so it loses; 30 ties and is won; 31 also raises the high score.
        S().score = c.score - 1;
        Press(VK_SPACE);
        W().ci3->SetLeft(25);
        W().t1Timer();
        ASSERT_EQ(Questions().size(), 1u) << c.score;
        EXPECT_EQ(Questions()[0].text, c.lost ? kLost : kWon) << c.score;
        EXPECT_EQ(Questions()[0].flags, c.lost ? 0x14u : 0x44u);
        EXPECT_EQ(S().hiScore, c.hiScore);
    }
}

TEST_F(Game, CollisionWindowEdges)
{
    struct Case
    {
        int left;
        bool hit;
    };
    // Hits span lefts 25 to 60 inclusive; one step outside either edge misses.
    const Case cases[] = {{24, false}, {25, true}, {60, true}, {61, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(HitsRunner(c.left), c.hit) << c.left;
    }
    S().airborne = true;
    EXPECT_FALSE(HitsRunner(40));
}

TEST_F(Game, WhileUpIsHeldNothingCountsButTheLegsAndSpeedGoOn)
{
    Prepare(0, 2);
    Press(VK_UP);
    // The cacti sit inside the hit window and the score is high, so any count or collision would
    // show.
    S().score = 250;
    W().ci2->SetLeft(30);
    W().ci3->SetLeft(50);
    const bool leg = S().legFrame;
    const int width = W().ci4->Width();
    for (int tick = 0; tick < 3; ++tick) {
        // Reset each time to show that the tick itself ramps the speed: 2 becomes 3, and the
        // interval follows at 70 ms.
        S().speed = 2;
        W().t1Timer();
        EXPECT_EQ(S().legFrame, tick % 2 == 0 ? !leg : leg);
        EXPECT_EQ(S().speed, 3) << "ramped again on every tick";
        EXPECT_EQ(W().t1->Interval(), 70);
    }
    EXPECT_EQ(S().score, 250);
    EXPECT_EQ(W().ci4->Width(), width);
    EXPECT_TRUE(Questions().empty());
    // An Up press drops the field to the base speed until the next tick.
    Press(VK_UP, 0, true);
    EXPECT_EQ(S().speed, 2);
}

TEST_F(Game, RunningPicturesAlternate)
{
    Prepare();
    Press(VK_SPACE);
    ASSERT_FALSE(S().legFrame);
    // One tick flips legFrame from false to true and swaps the runner's picture: the box becomes
    // 42 by 43 while the picture drawn stays 41 wide.
    W().t1Timer();
    EXPECT_EQ(W().ci4->Width(), 42) << "tl";
    EXPECT_EQ(W().ci4->Height(), 43);
    EXPECT_EQ(W().ci4->DrawnWidth(), 41);
    EXPECT_TRUE(S().legFrame);
}

TEST_F(Game, TheTimersMoveTheFieldEveryTenMillisecondsAndScoreOnTheirInterval)
{
    Prepare(25, 2);
    Press(VK_SPACE);
    // The field moves every 10 ms by the speed: 99 ms give 9 moves of 2 px, from 250 to 232, and
    // no score tick yet.
    clock.Advance(99);
    EXPECT_EQ(W().ci2->Left(), 250 - 9 * 2);
    EXPECT_EQ(S().score, 0);
    // At 100 ms the first score tick and the tenth move arrive together.
    clock.Advance(1);
    EXPECT_EQ(S().score, 1) << "the first score tick after 100 ms";
    EXPECT_EQ(W().ci2->Left(), 250 - 10 * 2);
    // 80 ms later the second point comes, and 18 moves in all bring ci3 from 300 to 264.
    clock.Advance(80);
    EXPECT_EQ(S().score, 2) << "then every 80 ms at speed 2";
    EXPECT_EQ(W().ci3->Left(), 300 - 18 * 2);
}

TEST_F(Game, ScoreTickIntervalFollowsTheSpeed)
{
    struct Case
    {
        int baseSpeed;
        int score;
        int interval;
    };
    // Each case gives a base speed and a score set before one tick, then the interval that tick
    // leaves.
    const Case cases[] = {{2, 0, 80}, {2, 199, 70}, {2, 1399, 10}, {2, 1599, 20}, {10, 0, 20}, {9, 0, 10}};
    for (const Case& c : cases) {
        DestroyWindow();
        CreateWindow();
        Prepare(0, c.baseSpeed);
        Press(VK_SPACE);
        EXPECT_EQ(W().t1->Interval(), 100) << "the first tick comes after 100 ms";
        S().score = c.score;
        W().t1Timer();
        EXPECT_EQ(W().t1->Interval(), c.interval) << c.baseSpeed << "+" << c.score;
    }
}

TEST_F(Game, ReplayKeepsTheSettingsAndWaitsWithTheCactiAtTheEdge)
{
    Prepare(3, 4);
    Press(VK_SPACE);
    for (int i = 0; i < 201; ++i) { // speed up past the base first
        W().t0Timer();
    }
    // The field ticks moved the cacti, so they are parked again and the score is zeroed; exactly
    // three score ticks then reach target 3.
    ParkCacti();
    S().score = 0;
    answers = {IDYES};
    EXPECT_EQ(TicksUntilQuestion(10), 3);
    EXPECT_EQ(W().t1->Interval(), 60) << "ready for the next game's first tick";
    EXPECT_FALSE(S().running);
    EXPECT_FALSE(W().t0->Enabled());
    EXPECT_EQ(S().target, 3);
    EXPECT_EQ(S().baseSpeed, 4);
    EXPECT_EQ(W().ci2->Left(), -40);
    EXPECT_EQ(W().ci3->Left(), -40);
    EXPECT_EQ(W().ci4->Top(), 126);
    EXPECT_FALSE(W().cp2->Visible());
    EXPECT_TRUE(W().Focused());
    EXPECT_TRUE(audio->IsPlaying()) << "the tune starts again for the next game";

    // Both cacti move once more, then respawn together on the second tick.
    const std::uint32_t seed = randomSeed;
    const int spawnB = S().spawnB;
    Press(VK_SPACE);
    // One field tick moves both cacti from -40 to -44, a single step at base speed 4, so the
    // replay dropped the ramped speed. No random draw happens, so the seed is unchanged.
    W().t0Timer();
    EXPECT_EQ(W().ci2->Left(), -44);
    EXPECT_EQ(W().ci3->Left(), -44);
    EXPECT_EQ(randomSeed, seed);
    // The second tick respawns both cacti: ci2 lands 50 to 99 past spawnB, and ci3 lands 50 to 99
    // past ci2.
    W().t0Timer();
    EXPECT_GE(W().ci2->Left(), spawnB + 50);
    EXPECT_LE(W().ci2->Left(), spawnB + 99);
    EXPECT_GE(W().ci3->Left() - W().ci2->Left(), 50);
    EXPECT_LE(W().ci3->Left() - W().ci2->Left(), 99);
}

TEST_F(Game, ReleaseBetweenGamesLandsTheRunnerButStartsNothing)
{
    Prepare(1);
    Press(VK_UP);
    Release(VK_UP);
    answers = {IDYES};
    ASSERT_EQ(TicksUntilQuestion(5), 1);
    // After the end the runner is lifted and the speed spoiled by hand, so the release's landing
    // and its reset to base speed show.
    W().ci4->SetTop(70);
    S().speed = 99;
    Release(VK_SPACE);
    EXPECT_EQ(W().ci4->Top(), 126);
    EXPECT_EQ(S().speed, S().baseSpeed);
    EXPECT_FALSE(S().running);
    EXPECT_FALSE(W().t0->Enabled());
}

TEST_F(Game, NoDeletesTheTuneAndTerminates)
{
    Prepare(1);
    Press(VK_SPACE);
    const std::string path = S().musicPath;
    answers = {IDNO};
    bool fileOpenDuringQuestion = true;
    // Checked while the question is open: the tune is already closed by then.
    onQuestion = [&] { fileOpenDuringQuestion = audio->IsOpen(); };
    ASSERT_EQ(TicksUntilQuestion(5), 1);
    EXPECT_FALSE(fileOpenDuringQuestion) << "silent while the question is open";
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Game, KeyWaitingWhileTheNextGameIsPreparedStartsItBeforeThePreparationReturns)
{
    Prepare();
    // The play field shows already, as after Yes; the player presses a key
    // while the preparation is under way.
    PostKey(W(), true, VK_SPACE);
    // The click runs the preparation, whose message pump handles the queued Space before Click
    // returns.
    W().bb0->Click();
    EXPECT_TRUE(S().running) << "started inside the preparation's pump";
    EXPECT_TRUE(W().t0->Enabled());
    EXPECT_TRUE(W().t1->Enabled());
}

TEST_F(Game, TuneThatCannotBeOpenedLeavesAPreparedGameWithoutMusic)
{
    audio->FailNextOpen("The driver cannot recognize the specified command parameter");
    W().tb0->SetPosition(3);
    ClickStart();
    const auto errors = ErrorBoxes();
    ASSERT_EQ(errors.size(), 1u);
    // The error box adds a final period to the device's message.
    EXPECT_EQ(errors[0].text, "The driver cannot recognize the specified command parameter.");
    EXPECT_EQ(errors[0].caption, "Gondravi");
    // The caption stays at the preparation message, yet the panels swap and the chosen base speed
    // is kept.
    EXPECT_EQ(W().cp0->Caption(), "Sedang mempersiapkan bidang permainan...");
    EXPECT_TRUE(W().cp1->Visible());
    EXPECT_FALSE(W().cp2->Visible());
    EXPECT_EQ(S().baseSpeed, 3);

    ParkCacti();
    // The target is lowered by hand so that one tick ends the game.
    S().target = 1;
    Press(VK_SPACE);
    EXPECT_TRUE(S().running);
    answers = {IDYES};
    EXPECT_EQ(TicksUntilQuestion(5), 1) << "the end of a game without music still asks";
    EXPECT_EQ(S().hiScore, 1);
    EXPECT_EQ(W().l0->Caption(), "Hi-00001");
}

TEST_F(Game, FailedOpenOnReplayEndsTheScoreTickAtThatStep)
{
    Prepare(1);
    Press(VK_SPACE);
    answers = {IDYES};
    // Yes replays, which reopens the tune; this makes that open fail.
    onQuestion = [&] { audio->FailNextOpen(""); };
    const bool leg = S().legFrame;
    // The failure leaves t1Timer as an exception. legFrame is unchanged, so the tick's later steps
    // did not run, while the replay had already moved the cacti to -40.
    EXPECT_THROW(W().t1Timer(), EMCIDeviceError);
    EXPECT_EQ(S().legFrame, leg) << "steps after the end of the game did not run";
    EXPECT_EQ(W().ci2->Left(), -40);
}
