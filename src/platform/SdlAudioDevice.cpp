#include "SdlAudioDevice.h"

#include "ScriptedAudioDevice.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

struct TSdlAudioDevice::Music
{
    explicit Music(Mix_Music* music)
        : music(music)
    {
    }
    ~Music() { Mix_FreeMusic(music); }
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    Mix_Music* const music;
};

namespace {

// The mixer has one music channel for the whole process; the device whose
// tune it holds. GUI thread only.
TSdlAudioDevice* owner = nullptr;
unsigned lastSerial = 0;
// The serial of the play the mixer runs, read by the audio thread's hook.
std::atomic<unsigned> mixerSerial {0};

void SDLCALL OnMusicFinished()
{
    // Runs on the audio thread with the mixer locked: touch nothing but the
    // queue. A halt also lands here, which is why the serial decides.
    const unsigned finished = mixerSerial.load();
    if (QCoreApplication* const app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app,
            [finished] {
                if (owner != nullptr) {
                    owner->MusicFinished(finished);
                }
            },
            Qt::QueuedConnection);
    }
}

bool TryOpenOutput()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The system's sound libraries chatter on stderr while they look for a card
// that is not there; the player's one line says all that matters.
class TQuietStderr
{
public:
    TQuietStderr()
    {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~TQuietStderr()
    {
        std::fflush(stderr);
        if (saved >= 0) {
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
        }
    }
    TQuietStderr(const TQuietStderr&) = delete;
    TQuietStderr& operator=(const TQuietStderr&) = delete;

private:
    int saved = -1;
};

// Once per process. Without an output the dummy driver keeps the clock, so
// the game runs the same, only silent.
const std::string* OutputError()
{
    static const std::string* const error = [] {
        static std::string text;
        Mix_Init(MIX_INIT_MP3);
        bool opened = false;
        {
            const TQuietStderr quiet;
            opened = TryOpenOutput();
        }
        if (!opened) {
            std::fprintf(
                stderr, "gondravi: no audio output (%s); the music plays silently\n", SDL_GetError());
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            if (!TryOpenOutput()) {
                text = SDL_GetError();
                return static_cast<const std::string*>(&text);
            }
        }
        Mix_HookMusicFinished(OnMusicFinished);
        // Stop the audio thread before the libraries it runs in go away.
        std::atexit([] {
            Mix_HookMusicFinished(nullptr);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        });
        return static_cast<const std::string*>(nullptr);
    }();
    return error;
}

int Milliseconds(double seconds)
{
    return seconds > 0 ? static_cast<int>(std::lround(seconds * 1000)) : 0;
}

} // namespace

std::unique_ptr<TAudioDevice> CreateAudioDevice()
{
    if (std::unique_ptr<TAudioDevice> scripted = TScriptedAudio::CreateInstalledDevice()) {
        return scripted;
    }
    return std::make_unique<TSdlAudioDevice>();
}

TSdlAudioDevice::TSdlAudioDevice() = default;

TSdlAudioDevice::~TSdlAudioDevice()
{
    Close();
}

std::optional<std::string> TSdlAudioDevice::Open(const std::string& path)
{
    Close();
    if (const std::string* const error = OutputError()) {
        return *error;
    }
    Mix_Music* const loaded = Mix_LoadMUS(path.c_str());
    if (loaded == nullptr) {
        return std::string(Mix_GetError());
    }
    music = std::make_unique<Music>(loaded);
    length = Milliseconds(Mix_MusicDuration(loaded));
    resumeAt = 0;
    atEnd = false;
    return std::nullopt;
}

void TSdlAudioDevice::Close()
{
    Stop();
    if (owner == this) {
        owner = nullptr;
    }
    music.reset();
    length = 0;
    resumeAt = 0;
    atEnd = false;
}

bool TSdlAudioDevice::Play(std::function<void()> newOnEnd)
{
    if (!music) {
        return false;
    }
    onEnd = std::move(newOnEnd);
    if (Playing()) {
        return true;
    }
    if (owner != nullptr && owner != this) {
        owner->Stop();
    }
    owner = this;
    const double from = (atEnd ? length : resumeAt) / 1000.0;
    atEnd = false;
    serial = ++lastSerial;
    mixerSerial = serial;
    playing = Mix_FadeInMusicPos(music->music, 0, 0, from) == 0;
    return playing;
}

bool TSdlAudioDevice::Playing() const
{
    return playing && owner == this && Mix_PlayingMusic();
}

void TSdlAudioDevice::Stop()
{
    if (!playing) {
        return;
    }
    resumeAt = Position();
    atEnd = resumeAt >= length;
    playing = false;
    onEnd = nullptr;
    mixerSerial = 0;
    Mix_HaltMusic();
}

void TSdlAudioDevice::Seek(int milliseconds)
{
    atEnd = false;
    resumeAt = milliseconds;
    if (playing) {
        Mix_SetMusicPosition(milliseconds / 1000.0);
    }
}

int TSdlAudioDevice::Position() const
{
    if (atEnd) {
        return length;
    }
    if (!playing) {
        return resumeAt;
    }
    // The mixer may have finished before its notice got here.
    if (!Mix_PlayingMusic()) {
        return length;
    }
    // Only the end may read as the length, or Play would rewind mid-tune.
    const int position = Milliseconds(Mix_GetMusicPosition(music->music));
    return length > 0 && position >= length ? length - 1 : position;
}

void TSdlAudioDevice::MusicFinished(unsigned finishedSerial)
{
    if (!playing || finishedSerial != serial) {
        return;
    }
    playing = false;
    atEnd = true;
    const std::function<void()> ended = std::move(onEnd);
    onEnd = nullptr;
    if (ended) {
        ended();
    }
}
