#pragma once
// Our fixed-pitch font as text art (assets/font.txt), read by the font maker
// and by the tests that hold the font file to it:
//   // a comment line
//   cell <width> <height>      pixels a character
//   baseline <rows>            rows standing on the baseline, from the top
//   U+0041 <any note>          a glyph: its code point, then <height> rows of
//   .##..##.                   <width> pixels, '#' inked, '.' clear
// Code points ascend and each is drawn once.

#include "TextArt.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct FontGlyph
{
    std::uint32_t code = 0;
    TextArt rows;
};

struct FontArt
{
    int width = 0;
    int height = 0;
    int baseline = 0;
    std::vector<FontGlyph> glyphs; // ascending by code

    const FontGlyph* Find(std::uint32_t code) const
    {
        for (const FontGlyph& glyph : glyphs) {
            if (glyph.code == code) {
                return &glyph;
            }
        }
        return nullptr;
    }
};

inline FontArt ReadFontArt(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    FontArt font;
    std::string line;
    int number = 0;
    const auto fail = [&](const std::string& what) {
        throw std::runtime_error(path + ":" + std::to_string(number) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.starts_with("//")) {
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "cell") {
            words >> font.width >> font.height;
            if (!words || font.width <= 0 || font.height <= 0 || !font.glyphs.empty()) {
                fail("bad cell");
            }
        } else if (word == "baseline") {
            words >> font.baseline;
            if (!words || font.baseline <= 0 || font.baseline > font.height) {
                fail("bad baseline");
            }
        } else if (word.starts_with("U+")) {
            std::size_t used = 0;
            unsigned long code = 0;
            try {
                code = std::stoul(word.substr(2), &used, 16);
            } catch (const std::exception&) {
                fail("bad code point " + word);
            }
            if (used + 2 != word.size() || code > 0x10FFFF) {
                fail("bad code point " + word);
            }
            if (!font.glyphs.empty() && code <= font.glyphs.back().code) {
                fail(word + " out of order");
            }
            if (!font.glyphs.empty()
                && font.glyphs.back().rows.size() != static_cast<std::size_t>(font.height)) {
                fail("the glyph before " + word + " is not " + std::to_string(font.height) + " rows");
            }
            font.glyphs.push_back({static_cast<std::uint32_t>(code), {}});
        } else if (line.find_first_not_of("#.") == std::string::npos) {
            if (font.glyphs.empty() || font.width == 0) {
                fail("pixels before a cell and a glyph");
            }
            if (line.size() != static_cast<std::size_t>(font.width)) {
                fail("row not " + std::to_string(font.width) + " wide");
            }
            font.glyphs.back().rows.push_back(line);
        } else {
            fail("cannot read '" + line + "'");
        }
    }
    if (font.glyphs.empty() || font.baseline == 0) {
        throw std::runtime_error(path + ": no cell, baseline or glyphs");
    }
    if (font.glyphs.back().rows.size() != static_cast<std::size_t>(font.height)) {
        throw std::runtime_error(path + ": the last glyph is not " + std::to_string(font.height) + " rows");
    }
    return font;
}
