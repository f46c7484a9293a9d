#pragma once
// The spin edit's rules for its text, the same in every backend.

#include <optional>
#include <string>

namespace platform {

// The text as a whole number: an optional sign and at least one digit, in the
// range of int. Anything else (empty, a sign alone, a decimal separator) is
// no number.
bool ParseWholeNumber(const std::string& text, int& value);

// What typing may put into the box: digits, the signs, the decimal separator
// and control characters. Pasting is not limited.
bool AllowedWhileTyping(char32_t ch, char32_t decimalSeparator);

// The arrow keys and buttons step by one.
constexpr int SpinIncrement = 1;

// A spin edit's range and what it does to the text.
class SpinRange
{
public:
    SpinRange(int minValue, int maxValue);

    // Into the range; a maximum below the minimum counts as the minimum.
    int Clamp(int value) const;
    // The text as a number, or the minimum when it is none; not clamped.
    int ValueOf(const std::string& text) const;
    // The value clamped, in digits.
    std::string TextOf(int value) const;
    // The text after a step from the value the text holds.
    std::string Stepped(const std::string& text, int delta) const;
    // What leaving the box makes of its text: a number out of range is
    // clamped; anything else stays as typed (nothing).
    std::optional<std::string> AfterLeaving(const std::string& text) const;

private:
    int minValue;
    int maxValue;
};

} // namespace platform
