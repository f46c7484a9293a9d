// Our pixel font: the TrueType file made from its art at build time, the
// number labels drawing every glyph as that art, and the spin edit drawing
// the same glyphs.
#include "Grab.h"
#include "PlatformFixture.h"

#include "FontArt.h"
#include "FontFile.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {

using PixelFont = PlatformTest;

const FontArt& Art()
{
    static const FontArt art = ReadFontArt(GONDRAVI_SOURCE_DIR "/assets/font.txt");
    return art;
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16
        | static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

unsigned U16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<unsigned>(bytes[at]) << 8 | bytes[at + 1];
}

int S16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    const unsigned value = U16(bytes, at);
    return value >= 0x8000 ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
}

std::uint32_t Checksum(std::span<const std::uint8_t> bytes)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            word = word << 8 | (i + j < bytes.size() ? bytes[i + j] : 0u);
        }
        sum += word;
    }
    return sum;
}

// The black pixels of a grab, cropped to the smallest box holding them; rows
// of '#' and '.' so that a failure shows the two drawings.
std::vector<std::string> InkBox(const TPixels& pixels, int right)
{
    int left = pixels.width, top = pixels.height, rightmost = -1, bottom = -1;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < right; ++x) {
            if (pixels.At(x, y) == TRgb {0, 0, 0}) {
                left = std::min(left, x);
                top = std::min(top, y);
                rightmost = std::max(rightmost, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= rightmost; ++x) {
            row += pixels.At(x, y) == TRgb {0, 0, 0} ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(PixelFontFile, IsASoundTrueTypeFileThatNamesAndMapsItsGlyphs)
{
    const std::span<const std::uint8_t> file = platform::FixedFontFile();
    ASSERT_GE(file.size(), 12u);
    EXPECT_EQ(U32(file, 0), 0x00010000u); // TrueType outlines
    const unsigned count = U16(file, 4);
    ASSERT_GE(file.size(), 12 + 16 * std::size_t {count});

    std::map<std::string, std::span<const std::uint8_t>> tables;
    std::string previous;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * std::size_t {i};
        const std::string tag(reinterpret_cast<const char*>(&file[record]), 4);
        const std::uint32_t offset = U32(file, record + 8);
        const std::uint32_t length = U32(file, record + 12);
        EXPECT_LT(previous, tag) << "tables sorted by tag";
        previous = tag;
        EXPECT_EQ(offset % 4, 0u) << tag;
        ASSERT_LE(std::size_t {offset} + length, file.size()) << tag;
        const auto table = file.subspan(offset, length);
        std::vector<std::uint8_t> summed(table.begin(), table.end());
        if (tag == "head") {
            std::fill_n(summed.begin() + 8, 4, 0); // the adjustment is left out of its own table's sum
        }
        EXPECT_EQ(Checksum(summed), U32(file, record + 4)) << tag;
        tables[tag] = table;
    }
    for (const char* tag : {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"}) {
        ASSERT_TRUE(tables.contains(tag)) << tag;
    }
    EXPECT_EQ(Checksum(file), 0xB1B0AFBAu) << "the head table's adjustment";

    // An em of 16 pixels, the 15-pixel cell 12 above the baseline and 3 below,
    // 8 wide: at 32 pixels to the em a character is 16 x 30.
    const auto head = tables["head"];
    EXPECT_EQ(U32(head, 12), 0x5F0F3CF5u);
    const unsigned em = U16(head, 18);
    EXPECT_EQ(em % 16, 0u);
    const int pixel = static_cast<int>(em / 16);
    const auto hhea = tables["hhea"];
    const auto os2 = tables["OS/2"];
    EXPECT_EQ(S16(hhea, 4), 12 * pixel);
    EXPECT_EQ(S16(hhea, 6), -3 * pixel);
    EXPECT_EQ(S16(hhea, 8), 0);
    ASSERT_GE(os2.size(), 78u);
    EXPECT_EQ(U16(os2, 74), 12u * static_cast<unsigned>(pixel)); // Windows ascent
    EXPECT_EQ(U16(os2, 76), 3u * static_cast<unsigned>(pixel)); // and descent
    EXPECT_NE(U32(tables["post"], 12), 0u) << "fixed pitch";
    const unsigned glyphs = U16(tables["maxp"], 4);
    EXPECT_EQ(glyphs, Art().glyphs.size() + 1) << "the art's glyphs and one for missing characters";
    const auto hmtx = tables["hmtx"];
    ASSERT_EQ(hmtx.size(), 4u * glyphs);
    for (unsigned glyph = 0; glyph < glyphs; ++glyph) {
        EXPECT_EQ(U16(hmtx, 4 * glyph), 8u * static_cast<unsigned>(pixel)) << glyph;
    }

    // Windows names (platform 3, Unicode, US English), as the Windows font mapper needs them.
    const auto name = tables["name"];
    std::map<unsigned, std::string> names;
    for (unsigned i = 0; i < U16(name, 2); ++i) {
        const std::size_t record = 6 + 12 * std::size_t {i};
        if (U16(name, record) != 3 || U16(name, record + 2) != 1 || U16(name, record + 4) != 0x409) {
            continue;
        }
        const std::size_t at = U16(name, 4) + std::size_t {U16(name, record + 10)};
        std::string text;
        for (unsigned j = 0; j < U16(name, record + 8); j += 2) {
            text += static_cast<char>(U16(name, at + j));
        }
        names[U16(name, record + 6)] = text;
    }
    EXPECT_EQ(names[1], "Gondravi Pixel");
    EXPECT_EQ(names[2], "Regular");
    EXPECT_EQ(names[4], "Gondravi Pixel");
    EXPECT_FALSE(names[6].empty());

    // The Windows Unicode map is format 4 and sends each drawn character to
    // its glyph, in the art's order after the one for missing characters.
    const auto cmap = tables["cmap"];
    std::size_t map = 0;
    for (unsigned i = 0; i < U16(cmap, 2); ++i) {
        if (U16(cmap, 4 + 8 * i) == 3 && U16(cmap, 6 + 8 * i) == 1) {
            map = U32(cmap, 8 + 8 * i);
        }
    }
    ASSERT_NE(map, 0u);
    ASSERT_EQ(U16(cmap, map), 4u);
    const std::size_t segments = U16(cmap, map + 6) / 2;
    const auto glyphFor = [&](unsigned code) {
        for (std::size_t s = 0; s < segments; ++s) {
            const unsigned end = U16(cmap, map + 14 + 2 * s);
            const unsigned start = U16(cmap, map + 16 + 2 * (segments + s));
            const unsigned delta = U16(cmap, map + 16 + 2 * (2 * segments + s));
            const unsigned rangeOffset = U16(cmap, map + 16 + 2 * (3 * segments + s));
            if (code >= start && code <= end) {
                EXPECT_EQ(rangeOffset, 0u);
                return (code + delta) & 0xFFFF;
            }
        }
        return 0u;
    };
    for (std::size_t i = 0; i < Art().glyphs.size(); ++i) {
        EXPECT_EQ(glyphFor(Art().glyphs[i].code), i + 1) << Art().glyphs[i].code;
    }
    EXPECT_EQ(glyphFor(0xE9), 0u);
}

// Every glyph of the art, and a character it does not draw as its question
// mark, at each whole multiple the layout's heights round to. The two are
// separate labels: a line the font has every glyph for is drawn as its glyphs
// side by side, any other line by the toolkit's layout.
TEST_F(PixelFont, LabelsDrawEveryGlyphAsItsArtInWholeSquares)
{
    std::string art;
    std::vector<const FontGlyph*> artGlyphs;
    for (const FontGlyph& glyph : Art().glyphs) {
        art += static_cast<char>(glyph.code);
        artGlyphs.push_back(&glyph);
    }
    // A byte the font draws nothing for: e acute in the Windows code page, a
    // stray byte where text is UTF-8 (U+FFFD).
    std::string stray = "ab\xE9";
    std::vector<const FontGlyph*> strayGlyphs = {Art().Find('a'), Art().Find('b'), Art().Find('?')};
    const auto characters = static_cast<int>(artGlyphs.size());
    struct Case
    {
        const char* name;
        int height, scale;
    };
    const Case cases[]
        = {{"h16", -16, 1}, {"h32", -32, 2}, {"h30", -30, 2}, {"h48", -48, 3}, {"h64", -64, 4}};
    std::vector<TControlDesc> rows = {{.name = "pad",
        .kind = TControlKind::Panel,
        .width = characters * 8 * 4,
        .height = 2 * 15 * 12,
        .bevelOuter = TBevelCut::None}};
    std::vector<std::string> names;
    names.reserve(std::size(cases) * 2);
    int top = 0;
    for (const auto& [name, height, scale] : cases) {
        for (const std::string* caption : {&art, &stray}) {
            names.push_back(std::string(name) + (caption == &art ? "-art" : "-stray"));
            rows.push_back({.name = names.back().c_str(),
                .kind = TControlKind::Label,
                .parent = "pad",
                .top = top,
                .caption = caption->c_str(),
                .font = {"Fixedsys", height},
                .autoSize = true});
            top += 15 * scale;
        }
    }
    TForm& form = Show(rows, characters * 8 * 4, 2 * 15 * 12);

    std::size_t next = 0;
    for (const auto& [name, height, scale] : cases) {
        for (const auto* glyphs : {&artGlyphs, &strayGlyphs}) {
            auto& label = Find<TLabel>(form, names[next++].c_str());
            const auto count = static_cast<int>(glyphs->size());
            ASSERT_EQ(label.Width(), count * 8 * scale) << label.Name();
            ASSERT_EQ(label.Height(), 15 * scale) << label.Name();
            const TPixels pixels = Grab(label);
            const TRgb paper = pixels.At(0, 0); // in the space
            int wrong = 0;
            for (int i = 0; i < count; ++i) {
                const FontGlyph& glyph = *(*glyphs)[static_cast<std::size_t>(i)];
                for (int y = 0; y < 15 * scale; ++y) {
                    const std::string& row = glyph.rows[static_cast<std::size_t>(y / scale)];
                    for (int x = 0; x < 8 * scale; ++x) {
                        const TRgb want
                            = row[static_cast<std::size_t>(x / scale)] == '#' ? TRgb {0, 0, 0} : paper;
                        if (!(pixels.At(i * 8 * scale + x, y) == want) && wrong++ < 3) {
                            ADD_FAILURE() << label.Name() << ", U+" << std::hex << glyph.code << std::dec
                                          << ", pixel " << x << ", " << y;
                        }
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << label.Name();
        }
    }
}

TEST_F(PixelFont, TheSpinEditDrawsItsDigitsInTheLabelsGlyphs)
{
    std::vector<TControlDesc> rows = SettingsRows();
    rows.push_back({.name = "number",
        .kind = TControlKind::Label,
        .parent = "settings",
        .left = 210,
        .top = 72,
        .caption = "9087",
        .font = {"Fixedsys", -32},
        .autoSize = true});
    TForm& form = Show(rows);
    auto& spin = Find<TSpinEdit>(form, "spin");
    spin.SetText("9087");
    Application->ProcessMessages();

    const std::vector<std::string> label = InkBox(Grab(Find<TControl>(form, "number")), 4 * 16);
    ASSERT_EQ(label.size(), 20u) << "the digits' rows 2 to 11, doubled";
    // Left of the up and down buttons.
    const TPixels edit = Grab(spin);
    EXPECT_EQ(InkBox(edit, edit.width - 18), label);
}

} // namespace
