// A push button once for every backend; the button itself, and its glyph
// (RetryGlyph.h), are the backend's to draw.
#include "Backend.h"
#include "Controls.h"
#include "Form.h"

TBitBtn::TBitBtn(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, platform::CreateBitBtn(owner, desc))
{
}

std::string TBitBtn::Caption() const
{
    return Core().Text();
}

void TBitBtn::Click()
{
    // The window is never modal, so the result only records the click.
    if (const int result = Core().modalResult) {
        Owner().ModalResult = result;
    }
    if (OnClick) {
        OnClick();
    }
}
