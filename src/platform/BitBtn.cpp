// A push button once for every backend: its glyph (ButtonGlyph.h) and where
// glyph and caption go are decided here; the backend draws the button's face
// and puts the two where they are told.
#include "Backend.h"
#include "ButtonGlyph.h"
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

platform::TButtonContent platform::PlaceButtonContent(
    int buttonWidth, int buttonHeight, int captionWidth, bool glyph)
{
    const TGlyphImage& image = RetryGlyph(true);
    const int glyphWidth = glyph ? image.width + GlyphSpacing : 0;
    TButtonContent content;
    content.glyphLeft = (buttonWidth - glyphWidth - captionWidth) / 2;
    content.glyphTop = (buttonHeight - image.height) / 2;
    content.captionLeft = content.glyphLeft + glyphWidth;
    return content;
}
