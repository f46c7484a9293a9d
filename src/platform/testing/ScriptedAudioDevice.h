#pragma once
// A stand-in for the audio output, for tests: while a TScriptedAudio object
// lives, every player's Open gets a scripted device instead of the real one.
// It records what the players ask of the output and lets the test decide when
// a play runs to its end or an open fails. One player at a time.
//
//     TScriptedAudio audio;                  // installed until it goes
//     player.SetFileName("/tmp/x.mp3");
//     player.Open(); player.Play();
//     audio.FinishPlay();                    // the tune has run to its end
//     Application->ProcessMessages();        // the player's notice arrives
//     audio.Log();  // {"Open /tmp/x.mp3", "Play", ...}

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TAudioDevice;

class TScriptedAudio
{
public:
    // Installs; only one may be installed at a time (std::logic_error).
    TScriptedAudio();
    // Uninstalls: later Opens get the real output. Devices already open keep
    // working against this object's state.
    ~TScriptedAudio();
    TScriptedAudio(const TScriptedAudio&) = delete;
    TScriptedAudio& operator=(const TScriptedAudio&) = delete;

    // The commands the output received, in order: "Open <path>", "Close",
    // "Play", "Seek <milliseconds>", "Stop". Position and length queries are
    // not recorded. A failed open is recorded too.
    const std::vector<std::string>& Log() const;
    void ClearLog();

    bool IsOpen() const;
    bool IsPlaying() const;
    // The path of the open device, "" when closed.
    std::string OpenPath() const;

    // The running play reaches its natural end: playing stops and the
    // position becomes the length; the player hears of it through a posted
    // event (pump messages to deliver it). Raises std::logic_error when
    // nothing plays.
    void FinishPlay();
    // The next Open fails with this media-layer text ("" for a failure the
    // layer has no text for).
    void FailNextOpen(const std::string& text);

    // In milliseconds; a new device starts at position 0 with this length
    // (46106 unless set).
    int Length() const;
    void SetLength(int milliseconds);
    int Position() const;
    void SetPosition(int milliseconds);

    struct State;

private:
    std::shared_ptr<State> state;
};
