/*
 * Maps a key and shift state to the character it types on a US layout. Letters and digits are
 * handled by range, the other keys by a switch, and Ctrl or Alt held gives 0.
 */
#include "Input.h"

char CharacterForKey(const TKey key, const TShiftState shift)
{
    if (shift & (ssCtrl | ssAlt)) {
        return 0;
    }
    const bool shifted = (shift & ssShift) != 0;
    // Letter keys carry the uppercase code, so with Shift 'A' stays 'A'; without it, 'A' - 'A' +
    // 'a' gives 'a'.
    if (key >= 'A' && key <= 'Z') {
        return static_cast<char>(shifted ? key : key - 'A' + 'a');
    }
    if (key >= '0' && key <= '9') {
        // Shifted digits index the string by the digit, so Shift+2 picks index 2, '@'.
        return shifted ? ")!@#$%^&*("[key - '0'] : static_cast<char>(key);
    }
    switch (key) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_TAB:
        return '\t';
    case VK_BACK:
        return '\b';
    case VK_ESCAPE:
        return 27;
    case 186:
        return shifted ? ':' : ';';
    case 187:
        return shifted ? '+' : '=';
    case 188:
        return shifted ? '<' : ',';
    case 189:
        return shifted ? '_' : '-';
    case 190:
        return shifted ? '>' : '.';
    case 191:
        return shifted ? '?' : '/';
    case 192:
        return shifted ? '~' : '`';
    case 219:
        return shifted ? '{' : '[';
    case 220:
        return shifted ? '|' : '\\';
    case 221:
        return shifted ? '}' : ']';
    case 222:
        return shifted ? '"' : '\'';
    default:
        return 0;
    }
}
