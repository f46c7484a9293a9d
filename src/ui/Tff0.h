#pragma once
// The main window: its controls, the game state it holds for the life of the
// process, and its event handlers. Built from the stored layout (StoredLayout.cpp).

#include "Form.h"
#include "GameState.h"
#include "Keys.h"

#include <string>

class TPanel;
class TImage;
class TLabel;
class TTimer;
class TTrackBar;
class TSpinEdit;
class TBitBtn;
class TMediaPlayer;

class Tff0 : public TForm
{
public:
    Tff0();

    // Controls, owned by the form; names and order are those of the stored layout.
    TPanel* cp1 = nullptr; // play field
    TImage* ci4 = nullptr; // runner
    TImage* ci0 = nullptr; // ground strip
    TImage* ci2 = nullptr; // cactus A
    TImage* ci1 = nullptr; // ceiling strip
    TImage* ci3 = nullptr; // cactus B
    TLabel* l1 = nullptr; // score
    TLabel* l0 = nullptr; // high score
    TPanel* cp0 = nullptr; // credit bar
    TPanel* cp2 = nullptr; // settings panel
    TLabel* l2 = nullptr;
    TLabel* l3 = nullptr;
    TLabel* l5 = nullptr; // chosen speed
    TLabel* l4 = nullptr;
    TTrackBar* tb0 = nullptr; // starting speed
    TSpinEdit* se0 = nullptr; // target score
    TBitBtn* bb0 = nullptr; // start button
    TMediaPlayer* mm0 = nullptr; // the tune
    TTimer* t0 = nullptr; // motion tick, 10 ms
    TTimer* t1 = nullptr; // score tick

    GameState state;

    // Creation and the ways out
    void FormCreate();
    void FormCloseQuery(bool& canClose);
    // Settings panel and credit bar
    void tb0Change();
    void cp0Click();
    // A game
    void bb0Click();
    void FormKeyDown(TKey& key, TShiftState shift);
    void FormKeyUp(TKey& key, TShiftState shift);
    void t0Timer();
    void t1Timer();
    void mm0Notify();
};

// The one main window, set before it is created and valid until it is destroyed.
extern Tff0* ff0;

// Whether the cactus at left edge x reaches the runner now.
bool HitsRunner(int x);

// Ends the game as lost or won, asks whether to play again and either
// prepares the next game or quits.
void EndGame(bool lost);

// The texts of the credit bar.
extern const char* const kCreditText;
extern const char* const kPreparingText;
