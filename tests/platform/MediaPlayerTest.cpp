// The player's commands and notices, against the scripted output.
#include "MediaPlayer.h"
#include "Application.h"
#include "Exceptions.h"
#include "Form.h"
#include "PlayerHost.h"
#include "ScriptedAudioDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using V = TMPNotifyValue;

namespace {

// Members are built in the order declared. `player` is read from `host.player`, so `host` must
// stay declared before it.
class MediaPlayerTest : public testing::Test
{
protected:
    MediaPlayerTest()
    {
        // Every `Open` in these tests logs "Open " followed by this path, unless a test sets
        // another name.
        player->SetFileName("/tmp//110307094105027.mp3");
        // The handler reads `NotifyValue` at the moment it is called, so `notices` lists values in
        // the order they were delivered.
        player->OnNotify = [this] { notices.push_back(player->NotifyValue()); };
    }

    // A notice is delivered only by a message pass like this one, never inside the command that
    // caused it. Three passes also catch messages posted while earlier ones were being handled.
    static void Pump()
    {
        for (int i = 0; i < 3; ++i) {
            Application->ProcessMessages();
        }
    }

    // The result is the `EMCIDeviceError` message, or "(no error)" if the command returned
    // normally. Any other exception escapes into the test.
    static std::string ErrorOf(const std::function<void()>& command)
    {
        try {
            command();
        } catch (const EMCIDeviceError& error) {
            return error.Message();
        }
        return "(no error)";
    }

    TScriptedAudio audio;
    PlayerHost host;
    TMediaPlayer* player = host.player;
    std::vector<V> notices;
};

} // namespace

TEST_F(MediaPlayerTest, PlayToItsEndNoticesSuccessAndTheNextPlayRewinds)
{
    player->Open();
    player->Play();
    Pump();
    EXPECT_THAT(notices, IsEmpty());
    EXPECT_TRUE(audio.IsPlaying());

    // `FinishPlay` makes the scripted device reach the end of the track, but the player's notice
    // only arrives with the next `Pump`.
    audio.FinishPlay();
    EXPECT_THAT(notices, IsEmpty()) << "the end is posted, not raised inside FinishPlay";
    Pump();
    EXPECT_THAT(notices, ElementsAre(V::Successful));
    EXPECT_EQ(player->NotifyValue(), V::Successful);

    // The first play left the position at the end, so with auto rewind on this `Play` seeks to 0
    // first, as the log shows.
    player->Play();
    EXPECT_EQ(audio.Position(), 0);
    EXPECT_THAT(audio.Log(), ElementsAre("Open /tmp//110307094105027.mp3", "Play", "Seek 0", "Play"));
}

TEST_F(MediaPlayerTest, RewindHappensOnlyAtTheEndWithAutoRewindOn)
{
    // Only the first row seeks. At the same position with auto rewind off, or at 46105 or 0 with
    // it on, `Play` plays from where the device stands.
    const struct
    {
        bool autoRewind;
        int position;
        bool seeks;
    } cases[] = {
        {true, 46106, true},
        {true, 46105, false},
        {true, 0, false},
        {false, 46106, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + (c.autoRewind ? " auto" : " manual"));
        player->Open();
        audio.SetPosition(c.position);
        // The log is cleared after `Open` and `SetPosition`, so it holds only what `Play` sends.
        audio.ClearLog();
        player->SetAutoRewind(c.autoRewind);
        player->Play();
        if (c.seeks) {
            EXPECT_THAT(audio.Log(), ElementsAre("Seek 0", "Play"));
        } else {
            EXPECT_THAT(audio.Log(), ElementsAre("Play"));
        }
        // Each case closes the device so the next one starts from a fresh `Open`.
        player->Close();
    }
}

TEST_F(MediaPlayerTest, StopAbortsThePlaysNoticeThenReportsItsOwn)
{
    player->Open();
    player->Play();
    // This flag applies to the next command, here `Stop`, which then both aborts the play's
    // waiting notice and posts its own.
    player->SetNotify(true);
    player->Stop();
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_THAT(notices, IsEmpty()) << "notices are posted, never raised inside a command";
    player->Close();
    EXPECT_FALSE(audio.IsOpen());
    Pump();
    // The stop's success arrives after the close: the game's handler must cope.
    EXPECT_THAT(notices, ElementsAre(V::Aborted, V::Successful));
    EXPECT_THAT(audio.Log(), ElementsAre("Open /tmp//110307094105027.mp3", "Play", "Stop", "Close"));
}

TEST_F(MediaPlayerTest, WhoGetsANotice)
{
    // Each case runs on a freshly opened player; notices after a pump.
    const struct
    {
        const char* name;
        std::function<void(TMediaPlayer&, TScriptedAudio&)> commands;
        std::vector<V> expected;
    } cases[] = {
        // As documented for the media control interface: a command that cuts
        // the play short and asks for a notice itself aborts it, never supersedes.
        {"a newer play asking for one aborts the waiting one",
            [](TMediaPlayer& p, TScriptedAudio& a) {
                // With notify on, the second `Play` aborts the first play's notice. Its own notice
                // succeeds once `FinishPlay` ends the track.
                p.Play();
                p.Play();
                a.FinishPlay();
            },
            {V::Aborted, V::Successful}},
        {"a newer play asking for none keeps the waiting one",
            [](TMediaPlayer& p, TScriptedAudio& a) {
                p.Play();
                p.SetNotify(false);
                p.Play();
                a.FinishPlay();
            },
            {V::Successful}},
        {"a play asking for none reports nothing",
            [](TMediaPlayer& p, TScriptedAudio& a) {
                p.SetNotify(false);
                p.Play();
                a.FinishPlay();
            },
            {}},
        {"stop without asking aborts the play only",
            [](TMediaPlayer& p, TScriptedAudio&) {
                p.Play();
                p.Stop();
            },
            {V::Aborted}},
        {"close asking for one aborts the play, then succeeds",
            [](TMediaPlayer& p, TScriptedAudio&) {
                p.Play();
                p.SetNotify(true);
                p.Close();
            },
            {V::Aborted, V::Successful}},
        {"stop of a finished play has nothing to abort",
            [](TMediaPlayer& p, TScriptedAudio& a) {
                p.Play();
                a.FinishPlay();
                // The play has already reported success, so `Stop` finds nothing to abort and
                // reports only its own success.
                p.SetNotify(true);
                p.Stop();
            },
            {V::Successful, V::Successful}},
        {"the pending value is taken once",
            [](TMediaPlayer& p, TScriptedAudio&) {
                p.SetNotify(true);
                p.Stop();
                // The first `Stop` took the value set by `SetNotify`, so the second posts nothing.
                p.Stop();
            },
            {V::Successful}},
        {"a close with no device leaves the value for the open",
            [](TMediaPlayer& p, TScriptedAudio&) {
                // This `Close` shuts the device the loop opened. The second `Close` finds no
                // device and leaves the value for `Open` to take.
                p.Close();
                p.SetNotify(true);
                p.Close();
                p.Open();
            },
            {V::Successful}},
        {"the rewind takes no value",
            [](TMediaPlayer& p, TScriptedAudio& a) {
                p.SetNotify(false);
                p.Play();
                a.FinishPlay();
                p.SetNotify(true);
                // The play is at its end, so this `Play` seeks to 0 first. The seek takes no
                // notify value; the `Play` takes it, and `Stop` then aborts it.
                p.Play();
                p.Stop();
            },
            {V::Aborted}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Notices from the previous case and from this `Open` are pumped and dropped, so each case
        // compares only its own.
        player->Open();
        Pump();
        notices.clear();
        c.commands(*player, audio);
        Pump();
        EXPECT_EQ(notices, c.expected);
        player->Close();
        Pump();
        notices.clear();
    }
}

TEST_F(MediaPlayerTest, CommandsWithoutADevice)
{
    EXPECT_EQ(ErrorOf([this] { player->Play(); }), "No MCI device open");
    EXPECT_EQ(ErrorOf([this] { player->Stop(); }), "No MCI device open");
    // Only `Close` is silent without a device, and no command reaches the device log.
    EXPECT_EQ(ErrorOf([this] { player->Close(); }), "(no error)");
    EXPECT_FALSE(player->DeviceOpen());
    EXPECT_THAT(audio.Log(), IsEmpty());

    // A successful notice arriving after the close: the loop's restart fails
    // with the same error, which the game's handler drops.
    player->Open();
    player->Play();
    player->SetNotify(true);
    player->Stop();
    player->Close();
    std::vector<std::string> errors;
    // The handler is replaced after `Close` but before the pump, so the waiting Aborted and
    // Successful notices both reach it. Only the Successful one tries to restart.
    player->OnNotify = [this, &errors] {
        if (player->NotifyValue() == V::Successful) {
            errors.push_back(ErrorOf([this] { player->Play(); }));
        }
    };
    Pump();
    EXPECT_THAT(errors, ElementsAre("No MCI device open"));
}

TEST_F(MediaPlayerTest, OpenFailureCarriesTheMediaLayersText)
{
    const struct
    {
        std::string layerText;
        std::string message;
    } cases[] = {
        {"The specified file cannot be played", "The specified file cannot be played"},
        {"", "Unknown error code"},
    };
    for (const auto& c : cases) {
        // Only the next `Open` fails, with this text. An empty text turns into "Unknown error
        // code".
        audio.FailNextOpen(c.layerText);
        EXPECT_EQ(ErrorOf([this] { player->Open(); }), c.message);
        EXPECT_FALSE(player->DeviceOpen());
        EXPECT_FALSE(audio.IsOpen());
    }
}

TEST_F(MediaPlayerTest, OpenClosesTheOpenDeviceFirst)
{
    player->Open();
    player->Play();
    player->SetFileName("/tmp/other.mp3");
    // Opening while playing closes the old device first, and that close aborts the play's notice.
    player->Open();
    Pump();
    EXPECT_THAT(notices, ElementsAre(V::Aborted));
    EXPECT_EQ(audio.OpenPath(), "/tmp/other.mp3");
    EXPECT_THAT(
        audio.Log(), ElementsAre("Open /tmp//110307094105027.mp3", "Play", "Close", "Open /tmp/other.mp3"));
}

TEST_F(MediaPlayerTest, DestroyingThePlayerClosesItsDeviceAndDropsWaitingNotices)
{
    player->Open();
    player->Play();
    player->SetNotify(true);
    player->Stop();
    player->Play();
    audio.FinishPlay();
    bool raised = false;
    player->OnNotify = [&raised] { raised = true; };
    // Destroying the form closes the device. The stop's success and the play's end, both still
    // waiting, are never delivered.
    host.form.reset();
    Pump();
    EXPECT_FALSE(raised);
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(audio.Log().back(), "Close");
}
