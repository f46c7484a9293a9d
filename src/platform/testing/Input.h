#pragma once
// Tests: the keyboard and the mouse, simulated through the toolkit as the
// user's would arrive. Each backend gives these in testing/<backend>/.

#include "Keys.h"

class TControl;
class TForm;

// A key event sent to whatever holds the focus in the form.
void SendKey(TForm& form, bool press, TKey key, TShiftState shift = 0, bool autoRepeat = false);
// The same, queued: it arrives with the next message pump, like a key pressed
// while a handler was busy, and goes to what holds the focus then.
void PostKey(TForm& form, bool press, TKey key, TShiftState shift = 0, bool autoRepeat = false);
// A left click at (x, y) in the control's client area (focus moves first,
// then the click).
void SendMouseClick(TControl& control, int x, int y);

// The character a key types on the US layout, 0 for none (keys that type
// nothing, or Ctrl and Alt held).
char CharacterForKey(TKey key, TShiftState shift);
