#pragma once
// Keys as the window's key handlers receive them: 16-bit virtual-key codes and
// the set of modifiers held.

#include <cstdint>

using TKey = std::uint16_t;

enum : TKey
{
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    // '0' to '9' are 48 to 57 and 'A' to 'Z' 65 to 90, as their characters.
    VK_F1 = 112,
};

enum TShiftFlag : unsigned
{
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
};
using TShiftState = unsigned; // a set of TShiftFlag
