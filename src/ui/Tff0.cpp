// The main window's construction from its stored layout, its creation and
// closing, and the small handlers of the settings panel, credit bar and tune.
#include "Tff0.h"

#include "Application.h"
#include "Controls.h"
#include "Exceptions.h"
#include "Files.h"
#include "MediaPlayer.h"
#include "MusicFile.h"
#include "PadLeft.h"
#include "Pictures.h"
#include "Shell.h"
#include "StoredLayout.h"
#include "Tune.h"

#include <string>

// Null until the main window is assigned; HitsRunner and EndGame dereference it unchecked.
Tff0* ff0 = nullptr;

const char* const kCreditText = "Pelvanor | Sutelmi";
const char* const kPreparingText = "Sedang mempersiapkan bidang permainan...";

namespace {

// Stores the handler on the one event the component's type has, trying each known type in turn; a
// stored row that names an event for any other type throws with the component's name.
void BindEvent(TComponent& component, TNotifyEvent handler)
{
    if (auto* panel = dynamic_cast<TPanel*>(&component)) {
        panel->OnClick = std::move(handler);
    } else if (auto* trackBar = dynamic_cast<TTrackBar*>(&component)) {
        trackBar->OnChange = std::move(handler);
    } else if (auto* button = dynamic_cast<TBitBtn*>(&component)) {
        button->OnClick = std::move(handler);
    } else if (auto* timer = dynamic_cast<TTimer*>(&component)) {
        timer->OnTimer = std::move(handler);
    } else if (auto* player = dynamic_cast<TMediaPlayer*>(&component)) {
        player->OnNotify = std::move(handler);
    } else {
        throw Exception("No event to bind on " + component.Name());
    }
}

// A name missing from the form and a control of another type both throw, so no member is left
// null.
template <class T> T* Find(const TForm& form, const char* name)
{
    T* component = dynamic_cast<T*>(form.FindComponent(name));
    if (component == nullptr) {
        throw Exception(std::string("The stored layout has no ") + name);
    }
    return component;
}

} // namespace

// Creates every stored control in layout order, binds its event when one is given, wires the
// form's four events, then looks the members up by name.
Tff0::Tff0()
    : TForm(kStoredForm.desc)
{
    for (const StoredControl& row : StoredControls()) {
        TComponent& component = CreateComponent(row.desc);
        if (row.event != nullptr) {
            // The member pointer is captured by value, so the lambda does not depend on the loop's
            // row reference.
            BindEvent(component, [this, event = row.event] { (this->*event)(); });
        }
    }
    OnCreate = [this] { (this->*kStoredForm.onCreate)(); };
    OnCloseQuery = [this](bool& canClose) { (this->*kStoredForm.onCloseQuery)(canClose); };
    OnKeyDown = [this](TKey& key, TShiftState shift) { (this->*kStoredForm.onKeyDown)(key, shift); };
    OnKeyUp = [this](TKey& key, TShiftState shift) { (this->*kStoredForm.onKeyUp)(key, shift); };

    // Lookups come after the loop, once every control exists.
    cp1 = Find<TPanel>(*this, "cp1");
    ci4 = Find<TImage>(*this, "ci4");
    ci0 = Find<TImage>(*this, "ci0");
    ci2 = Find<TImage>(*this, "ci2");
    ci1 = Find<TImage>(*this, "ci1");
    ci3 = Find<TImage>(*this, "ci3");
    l1 = Find<TLabel>(*this, "l1");
    l0 = Find<TLabel>(*this, "l0");
    cp0 = Find<TPanel>(*this, "cp0");
    cp2 = Find<TPanel>(*this, "cp2");
    l2 = Find<TLabel>(*this, "l2");
    l3 = Find<TLabel>(*this, "l3");
    l5 = Find<TLabel>(*this, "l5");
    l4 = Find<TLabel>(*this, "l4");
    tb0 = Find<TTrackBar>(*this, "tb0");
    se0 = Find<TSpinEdit>(*this, "se0");
    bb0 = Find<TBitBtn>(*this, "bb0");
    mm0 = Find<TMediaPlayer>(*this, "mm0");
    t0 = Find<TTimer>(*this, "t0");
    t1 = Find<TTimer>(*this, "t1");
}

// Loads all five pictures, the two cacti sharing one, and writes the tune to a time-stamped file
// in the temporary directory before the player is given its name.
void Tff0::FormCreate()
{
    ArmSpawnBases(state);
    LoadPicture(*ci4, "t");
    LoadPicture(*ci0, "jd");
    LoadPicture(*ci1, "ju");
    LoadPicture(*ci2, "k");
    LoadPicture(*ci3, "k");
    state.musicPath = MusicPath(GetTempDir(), Now());
    WriteTuneFile(state.musicPath);
    mm0->SetFileName(state.musicPath);
}

void Tff0::FormCloseQuery(bool& canClose)
{
    // Stays false if closing the player or deleting the file throws, so the window remains open
    // then.
    canClose = false;
    // Let go of the file first: a file still open for playing may not be deletable.
    mm0->Close();
    DeleteFile(state.musicPath);
    canClose = true;
}

void Tff0::tb0Change()
{
    l5->SetCaption(PadLeft(std::to_string(tb0->Position()), '0', 2));
}

void Tff0::cp0Click()
{
    ShellOpen(GONDRAVI_WEB_ADDRESS);
}

// Each successful notice restarts playback and asks for the next notice, so the tune repeats; any
// other notice value is ignored.
void Tff0::mm0Notify()
{
    // A notice may come after the device was closed at the end of a game;
    // whatever the player raises here is of no concern to the player.
    try {
        if (mm0->NotifyValue() != TMPNotifyValue::Successful) {
            return;
        }
        mm0->Play();
        mm0->SetNotify(true);
        Application->ProcessMessages();
    } catch (...) {
    }
}
