/*
 * Left-fills text to a fixed width, which the five-digit score labels use.
 */
#include "PadLeft.h"

std::string PadLeft(const std::string& text, char fill, int width)
{
    // A signed difference, so a text longer than width gives n below 1 and is returned whole.
    const long n = static_cast<long>(width) - static_cast<long>(text.size());
    if (n < 1) {
        return text;
    }
    return std::string(static_cast<std::size_t>(n), fill) + text;
}

std::string ScoreText(int score)
{
    return PadLeft(std::to_string(score), '0', 5);
}
