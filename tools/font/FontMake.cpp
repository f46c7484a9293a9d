// Writes our fixed-pitch font as a TrueType file from its text art:
//   gondravi_fontmake <font.txt> <out.ttf>
// Each pixel is a square of PixelUnits font units and the em is 16 pixels,
// so at 16, 32, 48 or 64 pixels to the em every square lands on whole device
// pixels: at 32 (the stored height -32) one pixel of the art is 2 x 2.

#include "FontArt.h"
#include "PixelOutline.h"
#include "TrueTypeWriter.h"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

constexpr int PixelUnits = 128;
constexpr int PixelsPerEm = 16;

// The first inked row of the glyph, counted from the top; the cell height if none.
int TopInkRow(const FontGlyph& glyph)
{
    for (std::size_t row = 0; row < glyph.rows.size(); ++row) {
        if (glyph.rows[row].find('#') != std::string::npos) {
            return static_cast<int>(row);
        }
    }
    return static_cast<int>(glyph.rows.size());
}

TrueTypeFont MakeFont(const FontArt& art)
{
    // Characters the art does not draw show as its question mark, as the
    // labels always drew them.
    const FontGlyph* missing = art.Find('?');
    if (!missing) {
        throw std::runtime_error("the art needs a '?' for missing characters");
    }
    const FontGlyph* x = art.Find('x');
    const FontGlyph* capital = art.Find('H');
    TrueTypeFont font;
    font.family = "Gondravi Pixel";
    font.version = "Version 1.000";
    font.copyright = "Copyright (c) the Gondravi developers, MIT licence";
    font.unitsPerEm = PixelsPerEm * PixelUnits;
    font.advance = art.width * PixelUnits;
    font.ascent = art.baseline * PixelUnits;
    font.descent = (art.height - art.baseline) * PixelUnits;
    font.xHeight = x ? (art.baseline - TopInkRow(*x)) * PixelUnits : 0;
    font.capHeight = capital ? (art.baseline - TopInkRow(*capital)) * PixelUnits : 0;
    font.glyphs.push_back({0, TraceOutline(missing->rows, art.baseline, PixelUnits)});
    for (const FontGlyph& glyph : art.glyphs) {
        font.glyphs.push_back({glyph.code, TraceOutline(glyph.rows, art.baseline, PixelUnits)});
    }
    return font;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc != 3) {
            std::cerr << "usage: gondravi_fontmake <font.txt> <out.ttf>\n";
            return 2;
        }
        const std::vector<std::uint8_t> bytes = WriteTrueType(MakeFont(ReadFontArt(argv[1])));
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "gondravi_fontmake: " << error.what() << '\n';
        return 1;
    }
}
