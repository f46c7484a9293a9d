#pragma once
// The main window's stored layout: the form, its controls in creation order
// with every stored setting, and the binding of events to handlers.

#include "Form.h"
#include "Keys.h"

#include <span>

class Tff0;

struct StoredControl
{
    TControlDesc desc;
    void (Tff0::*event)(); // the control's one event (click, change, timer, notice), or null
};

struct StoredForm
{
    TFormDesc desc;
    void (Tff0::*onCreate)();
    void (Tff0::*onCloseQuery)(bool& canClose);
    void (Tff0::*onKeyDown)(TKey& key, TShiftState shift);
    void (Tff0::*onKeyUp)(TKey& key, TShiftState shift);
};

extern const StoredForm kStoredForm;
std::span<const StoredControl> StoredControls();
