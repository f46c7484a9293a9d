// Starting and stopping the tune, and the loop the window builds on them.
#include "Tune.h"
#include "Application.h"
#include "Exceptions.h"
#include "Form.h"
#include "MediaPlayer.h"
#include "PlayerHost.h"
#include "ScriptedAudioDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Fixture that wires the player's OnNotify like the window's loop. Every notify value goes to
// notices, a Successful one restarts and re-arms, and an Exception from that restart is kept in
// dropped instead of escaping.
class TuneTest : public testing::Test
{
protected:
    TuneTest()
    {
        // StartTune opens this name, so the logs below expect it in their Open entry.
        player->SetFileName("/tmp//110307094105027.mp3");
        // The window's loop: restart on success, drop every error.
        player->OnNotify = [this] {
            // Recorded before the check, so Aborted notices also reach notices, as the stop test
            // expects.
            notices.push_back(player->NotifyValue());
            try {
                if (player->NotifyValue() != TMPNotifyValue::Successful) {
                    return;
                }
                player->Play();
                // Re-arming after each Play is what gives one notice per finished play, two over
                // the two passes of the loop test.
                player->SetNotify(true);
            } catch (const Exception& error) {
                dropped.push_back(error.Message());
            }
        };
    }

    // Three rounds, so that a notice raised while an earlier one is handled, such as the stop's
    // Successful after the abort, is also delivered.
    static void Pump()
    {
        for (int i = 0; i < 3; ++i) {
            Application->ProcessMessages();
        }
    }

    // Members are built in declaration order, so player must stay after host, whose player it
    // copies.
    TScriptedAudio audio;
    PlayerHost host;
    TMediaPlayer* player = host.player;
    std::vector<TMPNotifyValue> notices;
    std::vector<std::string> dropped;
};

} // namespace

// The loop restarts each end of play from 0 until StopTune; after the stop, the restart attempt
// fails and is dropped.
TEST_F(TuneTest, LoopsFromTheStartUntilStoppedThenFallsSilent)
{
    player->SetAutoRewind(false);
    StartTune(*player);
    EXPECT_TRUE(player->AutoRewind());
    EXPECT_THAT(audio.Log(), ElementsAre("Open /tmp//110307094105027.mp3", "Play"));

    for (int pass = 0; pass < 2; ++pass) {
        audio.FinishPlay();
        Pump();
        EXPECT_TRUE(audio.IsPlaying());
        EXPECT_EQ(audio.Position(), 0);
    }
    EXPECT_THAT(audio.Log(),
        ElementsAre("Open /tmp//110307094105027.mp3", "Play", "Seek 0", "Play", "Seek 0", "Play"));
    EXPECT_EQ(notices.size(), 2u);

    audio.ClearLog();
    notices.clear();
    StopTune(*player);
    EXPECT_THAT(audio.Log(), ElementsAre("Stop", "Close"));
    EXPECT_FALSE(audio.IsOpen());
    Pump();
    // The play is aborted; the stop's own success finds no device, and its
    // error is the one the window drops.
    EXPECT_THAT(notices, ElementsAre(TMPNotifyValue::Aborted, TMPNotifyValue::Successful));
    EXPECT_THAT(dropped, ElementsAre("No MCI device open"));
    EXPECT_FALSE(audio.IsPlaying());
}

TEST_F(TuneTest, EveryStartBeginsAtTheTopOfTheTune)
{
    StartTune(*player);
    // Moved mid-tune, so a later start at 0 shows it does not resume.
    audio.SetPosition(20000);
    StopTune(*player);
    Pump();
    audio.ClearLog();
    StartTune(*player);
    EXPECT_THAT(audio.Log(), ElementsAre("Open /tmp//110307094105027.mp3", "Play"));
    EXPECT_EQ(audio.Position(), 0);
    // A second start while playing closes the first device before opening.
    audio.ClearLog();
    StartTune(*player);
    EXPECT_THAT(audio.Log(), ElementsAre("Close", "Open /tmp//110307094105027.mp3", "Play"));
}

TEST_F(TuneTest, StopWithoutAnOpenDeviceDoesNothing)
{
    // The next Open fails, leaving no device for the stops to act on.
    audio.FailNextOpen("");
    EXPECT_THROW(StartTune(*player), EMCIDeviceError);
    audio.ClearLog();
    EXPECT_NO_THROW(StopTune(*player));
    EXPECT_NO_THROW(StopTune(*player));
    Pump();
    EXPECT_THAT(audio.Log(), IsEmpty());
    EXPECT_THAT(notices, IsEmpty());
}
