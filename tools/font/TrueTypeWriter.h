#pragma once
// A TrueType font file from straight-edged glyphs: the tables both FreeType
// and the Windows font mapper want (cmap format 4, glyf and loca, head, hhea,
// hmtx, maxp, name with Windows-platform names, OS/2, post, gasp) and no
// hinting instructions, which a font drawn on the pixel grid does not need.

#include "PixelOutline.h"

#include <cstdint>
#include <string>
#include <vector>

struct TrueTypeGlyph
{
    std::uint32_t code = 0; // ignored for glyph 0, the one for missing characters
    std::vector<Contour> contours;
};

struct TrueTypeFont
{
    std::string family; // ASCII
    std::string version; // "Version 1.000"
    std::string copyright;
    int unitsPerEm = 2048;
    int advance = 0; // every glyph's, font units
    int ascent = 0; // above the baseline
    int descent = 0; // below it, positive
    int xHeight = 0;
    int capHeight = 0;
    std::vector<TrueTypeGlyph> glyphs; // glyph 0 first, the rest ascending by code
};

std::vector<std::uint8_t> WriteTrueType(const TrueTypeFont& font);
