#pragma once
// Our pictures as text art: '#' black, '.' white, one text row per pixel row,
// top row first. Shared by the tools that turn it into bitmaps, the icon and
// the contact sheet. A picture of more colours (a button's glyph) names them
// first, a line each: its character, a space and the colour as RRGGBB.

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using TextArt = std::vector<std::string>;

struct ArtColour
{
    char key = '.';
    std::uint32_t rgb = 0;
};

// The rows as they stand; legend lines, when there are some, go to colours
// and only their characters may then be used.
inline TextArt ReadTextArt(const std::string& path, std::vector<ArtColour>* colours = nullptr)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    TextArt art;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (colours && art.empty() && line.size() == 8 && line[1] == ' '
            && line.find_first_not_of("0123456789ABCDEFabcdef", 2) == std::string::npos) {
            colours->push_back(
                {line[0], static_cast<std::uint32_t>(std::stoul(line.substr(2), nullptr, 16))});
            continue;
        }
        std::string keys = "#.";
        if (colours && !colours->empty()) {
            keys.clear();
            for (const ArtColour& colour : *colours) {
                keys += colour.key;
            }
        }
        if (line.find_first_not_of(keys) != std::string::npos) {
            throw std::runtime_error(path + ": only '" + keys + "' are allowed");
        }
        if (!art.empty() && line.size() != art.front().size()) {
            throw std::runtime_error(path + ": rows differ in width");
        }
        art.push_back(line);
    }
    if (art.empty()) {
        throw std::runtime_error(path + ": no rows");
    }
    return art;
}

// The picture turned by half a turn: upside down and left to right.
inline TextArt TurnedHalf(const TextArt& art)
{
    TextArt turned(art.rbegin(), art.rend());
    for (std::string& row : turned) {
        row.assign(row.rbegin(), row.rend());
    }
    return turned;
}
