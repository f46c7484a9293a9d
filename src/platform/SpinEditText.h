#pragma once
// The spin edit's rules for its text, the same in every backend.

#include <string>

namespace platform {

// The text as a whole number: an optional sign and at least one digit, in the
// range of int. Anything else (empty, a sign alone, a decimal separator) is
// no number.
bool ParseWholeNumber(const std::string& text, int& value);

// What typing may put into the box: digits, the signs, the decimal separator
// and control characters. Pasting is not limited.
bool AllowedWhileTyping(char32_t ch, char32_t decimalSeparator);

} // namespace platform
