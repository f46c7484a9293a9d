#pragma once
// A push button's glyph and where it goes. The picture is drawn as text art
// (assets/retry.txt) and carried in the program as a bitmap; as a classic
// bitmap button does, its bottom-left pixel's colour is the see-through one.
// Both backends draw the same pixels, enlarged by whole factors only.

#include <cstdint>
#include <vector>

namespace platform {

constexpr int GlyphSpacing = 4; // between the glyph and the caption, in layout pixels

struct TGlyphImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // top row first; alpha 0 where the face shows through
};

// The Retry glyph: two green arrows chasing each other round a circle; when
// not enabled, its greyed copy, etched grey over a white shadow one pixel
// down and to the right.
const TGlyphImage& RetryGlyph(bool enabled);

// Glyph and caption side by side, the two centred together on the button.
struct TButtonContent
{
    int glyphLeft = 0;
    int glyphTop = 0;
    int captionLeft = 0;
};

// In layout pixels, from the button's top left; a button without a glyph
// centres its caption alone.
TButtonContent PlaceButtonContent(int buttonWidth, int buttonHeight, int captionWidth, bool glyph);

} // namespace platform
