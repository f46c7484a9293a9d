#pragma once

#include <string>

// The text filled on the left with fill up to width characters; a text as long
// as width or longer comes back whole, never cut.
std::string PadLeft(const std::string& text, char fill, int width);

// The score labels' text: the number in five digits, zero-filled ("00025").
std::string ScoreText(int score);
