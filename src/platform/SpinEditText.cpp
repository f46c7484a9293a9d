/*
 * Holds the spin edit's text rules: strict whole-number parsing, a filter for typed characters,
 * and SpinRange's clamping, stepping and leave-the-box handling.
 */
#include "SpinEditText.h"

#include <algorithm>
#include <limits>

namespace platform {

bool ParseWholeNumber(const std::string& text, int& value)
{
    std::size_t i = 0;
    // The sign is noted before it is skipped.
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    // Accumulated negatively so that the smallest int fits.
    constexpr long long lowest = std::numeric_limits<int>::min();
    long long accumulated = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        // Kept at or below zero. "-2147483648" reaches exactly the lowest int; "2147483648"
        // reaches the same value and is then refused below.
        accumulated = accumulated * 10 - (text[i] - '0');
        if (accumulated < lowest) {
            return false;
        }
    }
    if (!negative && -accumulated > std::numeric_limits<int>::max()) {
        return false;
    }
    value = static_cast<int>(negative ? accumulated : -accumulated);
    return true;
}

bool AllowedWhileTyping(const char32_t ch, const char32_t decimalSeparator)
{
    // ASCII control codes and DEL, so editing keys still pass.
    const bool control = ch < 0x20 || ch == 0x7f;
    const bool numeric = (ch >= '0' && ch <= '9') || ch == '+' || ch == '-';
    return control || numeric || ch == decimalSeparator;
}

SpinRange::SpinRange(int minValue, int maxValue)
    : minValue(minValue)
    , maxValue(maxValue)
{
}

int SpinRange::Clamp(int value) const
{
    // std::clamp needs its upper bound at or above its lower one. With max 3 and min 7, every
    // value clamps to 7.
    return std::clamp(value, minValue, std::max(minValue, maxValue));
}

int SpinRange::ValueOf(const std::string& text) const
{
    int value = 0;
    // Text that is no number, "" or "-" for example, reads as the minimum.
    return ParseWholeNumber(text, value) ? value : minValue;
}

std::string SpinRange::TextOf(int value) const
{
    return std::to_string(Clamp(value));
}

std::string SpinRange::Stepped(const std::string& text, int delta) const
{
    // In a wider type: a step past the ends of int is clamped, not wrapped.
    const long long next = static_cast<long long>(ValueOf(text)) + delta;
    // With range 0..10, text "10" and delta 1, the sum 11 clamps to 10.
    return TextOf(static_cast<int>(std::clamp<long long>(next, minValue, std::max(minValue, maxValue))));
}

std::optional<std::string> SpinRange::AfterLeaving(const std::string& text) const
{
    int value = 0;
    // Only a valid number outside the range is rewritten: with range 1..5, "9" becomes "5", while
    // "abc" stays as typed.
    if (ParseWholeNumber(text, value) && Clamp(value) != value) {
        return TextOf(value);
    }
    return std::nullopt;
}

} // namespace platform
