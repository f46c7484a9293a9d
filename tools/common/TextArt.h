#pragma once
// Our pictures as text art: '#' black, '.' white, one text row per pixel row,
// top row first. Shared by the tools that turn it into bitmaps, the icon and
// the contact sheet.

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using TextArt = std::vector<std::string>;

inline TextArt ReadTextArt(const std::string& path)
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
        if (line.find_first_not_of("#.") != std::string::npos) {
            throw std::runtime_error(path + ": only '#' and '.' are allowed");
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
