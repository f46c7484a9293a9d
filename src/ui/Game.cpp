// A game: its preparation, the keys, the two ticks and its end.
#include "Tff0.h"

#include "Application.h"
#include "Controls.h"
#include "Field.h"
#include "Files.h"
#include "MessageBox.h"
#include "PadLeft.h"
#include "Pictures.h"
#include "ScoreRules.h"
#include "Tune.h"

namespace {

const char* const kQuestionCaption = "Gondravi";
const char* const kLostText = "kerdo nabrak kaktus, lainkali hati-hati ya !\rMau main lagi ?";
const char* const kWonText = "super sekali, selamat anda telah melewati semua kaktus ^_^ !\rMau main lagi ?";

} // namespace

// Prepares a game without starting it: the target and starting speed come from the settings, the
// play field replaces the settings panel and the tune starts; the first key press enables the
// timers.
void Tff0::bb0Click()
{
    cp0->SetCaption(kPreparingText);
    Application->ProcessMessages();
    state.target = se0->Value();
    const int position = tb0->Position();
    state.speed = position;
    // baseSpeed keeps the chosen speed, which the key handlers and RampedSpeed start from.
    state.baseSpeed = position;
    cp1->Show();
    cp2->Hide();
    StartTune(*mm0);
    cp0->SetCaption(kCreditText);
    Application->ProcessMessages();
}

void Tff0::FormKeyDown(TKey& key, TShiftState /*shift*/)
{
    // Setting jumpHeld stops t1Timer from scoring and swapping leg pictures until any key is
    // released.
    if (key == VK_UP) {
        ci4->SetTop(kRunnerUpTop);
        state.airborne = true;
        state.speed = state.baseSpeed;
        state.jumpHeld = true;
    }
    // Any key, Up included, starts both timers when no game is running.
    if (!state.running) {
        t0->SetEnabled(true);
        t1->SetEnabled(true);
        state.running = true;
    }
}

void Tff0::FormKeyUp(TKey& /*key*/, TShiftState /*shift*/)
{
    // Releasing any key, not only Up, puts the runner back in its standing picture on the ground.
    LoadPicture(*ci4, "t");
    ci4->SetTop(kRunnerGroundTop);
    state.jumpHeld = false;
    state.airborne = false;
    state.speed = state.baseSpeed;
}

void Tff0::t0Timer()
{
    // The controls hold the positions; the field is moved on a copy and written back.
    FieldPositions field {ci2->Left(), ci0->Left(), ci1->Left(), ci3->Left()};
    // The brace list fills FieldPositions in declaration order, which must match the named fields
    // written back below.
    MoveField(field, state);
    ci2->SetLeft(field.cactusA);
    ci0->SetLeft(field.ground);
    ci1->SetLeft(field.ceiling);
    ci3->SetLeft(field.cactusB);
}

void Tff0::t1Timer()
{
    // Shown before this tick's increment.
    l1->SetCaption(ScoreText(state.score));
    if (!state.jumpHeld) {
        LoadPicture(*ci4, state.legFrame ? "tr" : "tl");
        state.score += 1;
    }
    if (HitsRunner(ci2->Left()) || HitsRunner(ci3->Left())) {
        // CollisionLoses decides whether a hit on either cactus counts as lost.
        EndGame(CollisionLoses(state.score, state.hiScore, state.target));
    }
    if (TargetReached(state.score, state.target)) {
        EndGame(false);
    }
    state.legFrame = !state.legFrame;
    state.speed = RampedSpeed(state.baseSpeed, state.score);
    // The interval follows the speed, ramped from baseSpeed by the score.
    t1->SetInterval(ScoreTickInterval(state.speed));
    Application->ProcessMessages();
}

bool HitsRunner(int x)
{
    // Reads the runner through ff0, which must be set.
    return CactusReachesRunner(x, ff0->ci4->Left(), ff0->state.airborne);
}

// Stops play and updates the high score before asking; No deletes the temporary tune file and
// quits, Yes parks both cacti at the wait position and prepares the next game through bb0's click.
void EndGame(bool lost)
{
    Tff0& form = *ff0;
    GameState& state = form.state;

    StopTune(*form.mm0);
    form.l1->SetCaption(ScoreText(state.score));
    form.t0->SetEnabled(false);
    form.t1->SetEnabled(false);
    state.running = false;
    // The high score takes the score before it is zeroed below.
    if (state.score > state.hiScore) {
        state.hiScore = state.score;
    }
    state.score = 0;

    const unsigned flags = lost ? MB_YESNO | MB_ICONERROR : MB_YESNO | MB_ICONINFORMATION;
    if (MessageBox(&form, lost ? kLostText : kWonText, kQuestionCaption, flags) == IDNO) {
        DeleteFile(state.musicPath);
        Application->Terminate();
        return;
    }

    form.ci4->SetTop(kRunnerGroundTop);
    state.jumpHeld = false;
    state.airborne = false;
    form.l0->SetCaption("Hi-" + ScoreText(state.hiScore));
    form.l1->SetCaption("00000");
    form.ci2->SetLeft(kCactusWaitLeft);
    form.ci3->SetLeft(kCactusWaitLeft);
    form.bb0->Click();
}
