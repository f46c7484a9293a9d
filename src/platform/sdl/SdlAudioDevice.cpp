#include "SdlAudioDevice.h"

#include "Backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The sound libraries and the forty-odd they pull in would cost the start-up
// time and memory before the first paint, and the tune is first needed only
// when a game is prepared; so they are loaded then. Only types come from the
// headers: every call goes through this table.
struct TMixer
{
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&Mix_Init) Init;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_HookMusicFinished) HookMusicFinished;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_MusicDuration) MusicDuration;
    decltype(&Mix_FadeInMusicPos) FadeInMusicPos;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_SetMusicPosition) SetMusicPosition;
    decltype(&Mix_GetMusicPosition) GetMusicPosition;
};

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

template <typename Function>
void Resolve(void* const library, const char* const name, Function& function, std::string& missing)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr && missing.empty()) {
        missing = name;
    }
}

std::string LoadMixer(TMixer& table)
{
    // Never closed: the audio thread and the exit hook run in it to the end.
    void* const library = ::dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* const why = ::dlerror();
        return std::string("The sound library ") + kMixerLibrary + " could not be loaded ("
            + (why != nullptr ? why : "unknown reason") + ")";
    }
    std::string missing;
#define GONDRAVI_RESOLVE(prefix, name) Resolve(library, #prefix #name, table.name, missing)
    GONDRAVI_RESOLVE(SDL_, InitSubSystem);
    GONDRAVI_RESOLVE(SDL_, QuitSubSystem);
    GONDRAVI_RESOLVE(SDL_, GetError);
    GONDRAVI_RESOLVE(SDL_, SetHintWithPriority);
    GONDRAVI_RESOLVE(Mix_, Init);
    GONDRAVI_RESOLVE(Mix_, OpenAudio);
    GONDRAVI_RESOLVE(Mix_, CloseAudio);
    GONDRAVI_RESOLVE(Mix_, HookMusicFinished);
    GONDRAVI_RESOLVE(Mix_, LoadMUS);
    GONDRAVI_RESOLVE(Mix_, FreeMusic);
    GONDRAVI_RESOLVE(Mix_, MusicDuration);
    GONDRAVI_RESOLVE(Mix_, FadeInMusicPos);
    GONDRAVI_RESOLVE(Mix_, PlayingMusic);
    GONDRAVI_RESOLVE(Mix_, HaltMusic);
    GONDRAVI_RESOLVE(Mix_, SetMusicPosition);
    GONDRAVI_RESOLVE(Mix_, GetMusicPosition);
#undef GONDRAVI_RESOLVE
    if (!missing.empty()) {
        return std::string("The sound library ") + kMixerLibrary + " is too old: it lacks " + missing;
    }
    return std::string();
}

// Set once, by the first Open; every later call runs after a successful one.
TMixer mixer {};

// Once per process; empty when the table is filled.
const std::string& MixerLoadError()
{
    static const std::string error = LoadMixer(mixer);
    return error;
}

} // namespace

struct TSdlAudioDevice::Music
{
    explicit Music(Mix_Music* music)
        : music(music)
    {
    }
    ~Music() { mixer.FreeMusic(music); }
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
    platform::PostToGuiThread([finished] {
        if (owner != nullptr) {
            owner->MusicFinished(finished);
        }
    });
}

bool TryOpenOutput()
{
    if (mixer.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (mixer.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        mixer.QuitSubSystem(SDL_INIT_AUDIO);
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
        mixer.Init(MIX_INIT_MP3);
        bool opened = false;
        {
            const TQuietStderr quiet;
            opened = TryOpenOutput();
        }
        if (!opened) {
            std::fprintf(
                stderr, "gondravi: no audio output (%s); the music plays silently\n", mixer.GetError());
            mixer.SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            if (!TryOpenOutput()) {
                text = mixer.GetError();
                return static_cast<const std::string*>(&text);
            }
        }
        mixer.HookMusicFinished(OnMusicFinished);
        // Stop the audio thread before the libraries it runs in go away.
        std::atexit([] {
            mixer.HookMusicFinished(nullptr);
            mixer.CloseAudio();
            mixer.QuitSubSystem(SDL_INIT_AUDIO);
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

TSdlAudioDevice::TSdlAudioDevice() = default;

TSdlAudioDevice::~TSdlAudioDevice()
{
    Close();
}

std::optional<std::string> TSdlAudioDevice::Open(const std::string& path)
{
    Close();
    if (const std::string& error = MixerLoadError(); !error.empty()) {
        return error;
    }
    if (const std::string* const error = OutputError()) {
        return *error;
    }
    Mix_Music* const loaded = mixer.LoadMUS(path.c_str());
    if (loaded == nullptr) {
        return std::string(mixer.GetError());
    }
    music = std::make_unique<Music>(loaded);
    length = Milliseconds(mixer.MusicDuration(loaded));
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
    playing = mixer.FadeInMusicPos(music->music, 0, 0, from) == 0;
    return playing;
}

bool TSdlAudioDevice::Playing() const
{
    return playing && owner == this && mixer.PlayingMusic();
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
    mixer.HaltMusic();
}

void TSdlAudioDevice::Seek(int milliseconds)
{
    atEnd = false;
    resumeAt = milliseconds;
    if (playing) {
        mixer.SetMusicPosition(milliseconds / 1000.0);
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
    if (!mixer.PlayingMusic()) {
        return length;
    }
    // Only the end may read as the length, or Play would rewind mid-tune.
    const int position = Milliseconds(mixer.GetMusicPosition(music->music));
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
