// The tune's loop on the window's player: notices restart it only at its end.
#include "WindowFixture.h"

#include "Tune.h"

using TuneLoop = WindowFixture;

TEST_F(TuneLoop, RestartsFromTheBeginningAtEveryEnd)
{
    W().bb0->Click();
    for (int pass = 0; pass < 3; ++pass) {
        audio->ClearLog();
        audio->FinishPlay();
        Application->ProcessMessages();
        EXPECT_TRUE(audio->IsPlaying()) << "pass " << pass;
        EXPECT_EQ(audio->Log(), (std::vector<std::string> {"Seek 0", "Play"})) << "pass " << pass;
    }
}

TEST_F(TuneLoop, StopAtTheEndOfAGameSilencesItAndLateNoticesChangeNothing)
{
    W().bb0->Click();
    audio->ClearLog();
    StopTune(*W().mm0);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(audio->IsOpen());
    // The stop asked for a notice; it arrives after the close and is dropped.
    Application->ProcessMessages();
    W().mm0Notify();
    EXPECT_EQ(audio->Log(), (std::vector<std::string> {"Stop", "Close"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TuneLoop, OtherNoticesNeverRestart)
{
    W().bb0->Click();
    // A newer play that asks for a notice cuts the running play's short.
    W().mm0->SetNotify(true);
    W().mm0->Play();
    Application->ProcessMessages();
    EXPECT_EQ(W().mm0->NotifyValue(), TMPNotifyValue::Aborted);
    audio->ClearLog();
    W().mm0Notify();
    EXPECT_TRUE(audio->Log().empty());
    EXPECT_TRUE(boxes.empty());
}
