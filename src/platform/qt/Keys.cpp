/*
 * Translates Qt key events into virtual-key codes and Qt modifiers into shift states, and maps
 * virtual keys back to Qt keys. VirtualKeyFromEvent tries, in turn, keypad keys, letters and
 * digits, function keys, shifted digits, the key table and finally the system's native code.
 * QtKeyFromVirtualKey reverses the letter, digit, function-key and table cases. Both directions
 * share keyTable, so the order of its entries decides which Qt key a shared code maps back to.
 */
#include "Keys.h"

#include "QtWidgets.h"

#include <QKeyEvent>

#include <array>

namespace platform {

namespace {

// One Qt key and the virtual-key code it reports.
struct KeyPair
{
    int qt;
    TKey vk;
};

// Keys whose virtual-key code is not their character. The first entry for a
// code is the one SendKey uses.
constexpr std::array<KeyPair, 50> keyTable = {{
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // Punctuation on the US layout, shifted or not, reports its key.
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
}};

// Shifted digits: ! @ # $ % ^ & * ( ) report the digit key.
constexpr std::array<int, 10> shiftedDigits = {
    Qt::Key_ParenRight,
    Qt::Key_Exclam,
    Qt::Key_At,
    Qt::Key_NumberSign,
    Qt::Key_Dollar,
    Qt::Key_Percent,
    Qt::Key_AsciiCircum,
    Qt::Key_Ampersand,
    Qt::Key_Asterisk,
    Qt::Key_ParenLeft,
};

constexpr TKey VK_NUMPAD0 = 96;
// The 24 function keys are taken as consecutive codes starting at VK_F1.
constexpr TKey VK_F24 = VK_F1 + 23;

// Returns 0 for a key with no keypad code, and callers read 0 as "not a keypad key". Example:
// Qt::Key_7 gives VK_NUMPAD0 + 7.
TKey KeypadKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<TKey>(VK_NUMPAD0 + (key - Qt::Key_0));
    }
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    // Period and comma both report the keypad's decimal key.
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

} // namespace

TKey VirtualKeyFromEvent(const QKeyEvent& event)
{
    const int key = event.key();
    // Checked first, so a keypad 5 reports its keypad code and not the main digit '5'.
    if ((event.modifiers() & Qt::KeypadModifier) && KeypadKey(key) != 0) {
        return KeypadKey(key);
    }
    // Qt's codes for A to Z and 0 to 9 equal their upper-case ASCII values, which are also their
    // virtual-key codes.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<TKey>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Example: Qt::Key_F3 gives VK_F1 + 2.
        return static_cast<TKey>(VK_F1 + (key - Qt::Key_F1));
    }
    // The index is the digit: Qt::Key_At sits at index 2 and gives '2'.
    for (std::size_t digit = 0; digit < shiftedDigits.size(); ++digit) {
        if (shiftedDigits[digit] == key) {
            return static_cast<TKey>('0' + digit);
        }
    }
    for (const KeyPair& pair : keyTable) {
        if (pair.qt == key) {
            return pair.vk;
        }
    }
    // Keys we don't know pass what the system called them, if it fits.
    const quint32 native = event.nativeVirtualKey();
    // A native code above 0xFFFF gives 0, meaning no key.
    return native <= 0xFFFF ? static_cast<TKey>(native) : 0;
}

// Shift, Alt and Control each set their own flag, and any other modifier is dropped.
TShiftState ShiftFromModifiers(Qt::KeyboardModifiers modifiers)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) {
        shift |= ssShift;
    }
    if (modifiers & Qt::AltModifier) {
        shift |= ssAlt;
    }
    if (modifiers & Qt::ControlModifier) {
        shift |= ssCtrl;
    }
    return shift;
}

int QtKeyFromVirtualKey(TKey key)
{
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        return key;
    }
    if (key >= VK_F1 && key <= VK_F24) {
        return Qt::Key_F1 + (key - VK_F1);
    }
    // The first entry for a code wins, so VK_TAB gives Qt::Key_Tab and never Qt::Key_Backtab.
    for (const KeyPair& pair : keyTable) {
        if (pair.vk == key) {
            return pair.qt;
        }
    }
    return Qt::Key_unknown;
}

} // namespace platform
