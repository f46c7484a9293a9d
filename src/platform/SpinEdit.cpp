// A spin edit once for every backend: its value is its text read by the
// shared rules (SpinEditText.h); the backend gives the edit box and buttons.
#include "Backend.h"
#include "Controls.h"
#include "SpinEditText.h"

using namespace platform;

TSpinEdit::TSpinEdit(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, CreateSpinEdit(owner, desc))
{
}

int TSpinEdit::Value() const
{
    return SpinRange(MinValue(), MaxValue()).ValueOf(Text());
}

void TSpinEdit::SetValue(int value)
{
    SetText(SpinRange(MinValue(), MaxValue()).TextOf(value));
}

std::string TSpinEdit::Text() const
{
    return Core().Text();
}

void TSpinEdit::SetText(const std::string& text)
{
    Core().SetText(text);
}

int TSpinEdit::MinValue() const
{
    return Core().minimum;
}

int TSpinEdit::MaxValue() const
{
    return Core().maximum;
}
