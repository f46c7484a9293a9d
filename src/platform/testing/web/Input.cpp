/*
 * Turns a test's key presses and clicks into requests to the runner that drives the browser, so
 * they reach the page as real input. DomKeyFor names a TKey for the DOM, Quoted escapes text for
 * the JSON request, and SendKey builds the key request and hands it to AskTestHost. After each
 * answer, ProcessMessages handles what the page queued. PostKey puts SendKey on the GUI queue.
 * SendMouseClick sends the control's element box along with the point.
 */
#include "Input.h"

#include "Application.h"
#include "Host.h"
#include "Page.h"

#include <string>

using namespace platform;

namespace {

// The two names the runner puts on a DOM key event.
struct DomKey
{
    std::string key; // KeyboardEvent.key
    std::string code; // KeyboardEvent.code
};

// Letters, digits and F1 to F12 are computed, named keys come from the switch, and anything else
// falls back to the typed character with an empty code. Example: 'A' with ssShift gives key "A"
// and code "KeyA"; without ssShift it gives "a" and "KeyA".
DomKey DomKeyFor(TKey key, TShiftState shift)
{
    const bool shifted = (shift & ssShift) != 0;
    if (key >= 'A' && key <= 'Z') {
        const char letter = static_cast<char>(shifted ? key : key - 'A' + 'a');
        return {std::string(1, letter), std::string("Key") + static_cast<char>(key)};
    }
    if (key >= '0' && key <= '9') {
        // The key follows the shifted character, while the code stays DigitN whatever the shift.
        const char typed = CharacterForKey(key, shift & ssShift);
        return {std::string(1, typed), std::string("Digit") + static_cast<char>(key)};
    }
    // Example: VK_F1 + 9 gives "F10" as both key and code.
    if (key >= VK_F1 && key < VK_F1 + 12) {
        const std::string name = "F" + std::to_string(key - VK_F1 + 1);
        return {name, name};
    }
    switch (key) {
    case VK_BACK:
        return {"Backspace", "Backspace"};
    case VK_TAB:
        return {"Tab", "Tab"};
    case VK_RETURN:
        return {"Enter", "Enter"};
    case VK_SHIFT:
        // Each modifier is reported as its left-hand key.
        return {"Shift", "ShiftLeft"};
    case VK_CONTROL:
        return {"Control", "ControlLeft"};
    case VK_MENU:
        return {"Alt", "AltLeft"};
    case VK_ESCAPE:
        return {"Escape", "Escape"};
    case VK_SPACE:
        return {" ", "Space"};
    case VK_PRIOR:
        return {"PageUp", "PageUp"};
    case VK_NEXT:
        return {"PageDown", "PageDown"};
    case VK_END:
        return {"End", "End"};
    case VK_HOME:
        return {"Home", "Home"};
    case VK_LEFT:
        return {"ArrowLeft", "ArrowLeft"};
    case VK_UP:
        return {"ArrowUp", "ArrowUp"};
    case VK_RIGHT:
        return {"ArrowRight", "ArrowRight"};
    case VK_DOWN:
        return {"ArrowDown", "ArrowDown"};
    case VK_INSERT:
        return {"Insert", "Insert"};
    case VK_DELETE:
        return {"Delete", "Delete"};
    default:
        break;
    }
    // When no character maps, the key is "Unidentified" and the code stays empty.
    const char typed = CharacterForKey(key, shift & ssShift);
    return {typed ? std::string(1, typed) : "Unidentified", ""};
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') {
            quoted += '\\';
            quoted += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            constexpr char hex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += hex[(ch >> 4) & 0xF];
            quoted += hex[ch & 0xF];
        } else {
            quoted += ch;
        }
    }
    return quoted + "\"";
}

} // namespace

void SendKey(TForm&, bool press, TKey key, TShiftState shift, bool autoRepeat)
{
    // A browser repeats a held key with presses alone; there is no release to send.
    if (!press && autoRepeat) {
        return;
    }
    const DomKey dom = DomKeyFor(key, shift);
    // Only a press has a character, so a release never carries text.
    const char ch = press ? CharacterForKey(key, shift) : 0;
    // Only what types a character carries text; Tab, Escape and Backspace do not.
    const bool types = ch != 0 && ch != '\t' && ch != '\b' && ch != 27;
    // Alt is 1, Ctrl is 2 and Shift is 8, so Ctrl with Shift gives 10.
    const int modifiers
        = ((shift & ssAlt) ? 1 : 0) | ((shift & ssCtrl) ? 2 : 0) | ((shift & ssShift) ? 8 : 0);
    // A press that types is "keyDown" with its text, any other press is "rawKeyDown" with empty
    // text, and a release is "keyUp". The runner's answer is not read.
    AskTestHost(std::string("{\"kind\":\"key\",\"type\":")
        + Quoted(press ? (types ? "keyDown" : "rawKeyDown") : "keyUp") + ",\"key\":" + Quoted(dom.key)
        + ",\"code\":" + Quoted(dom.code) + ",\"vk\":" + std::to_string(key) + ",\"text\":"
        + Quoted(types ? std::string(1, ch) : "") + ",\"modifiers\":" + std::to_string(modifiers)
        + ",\"autoRepeat\":" + (autoRepeat ? "true" : "false") + "}");
    // The page queued what the key did; it is handled now, as a sent event is.
    Application->ProcessMessages();
}

void PostKey(TForm& form, bool press, TKey key, TShiftState shift, bool autoRepeat)
{
    // Routed when it is delivered, to whatever holds the focus then.
    PostToGuiThread([&form, press, key, shift, autoRepeat] { SendKey(form, press, key, shift, autoRepeat); });
}

// The element's box goes as a quoted string beside the control-relative x and y.
void SendMouseClick(TControl& control, int x, int y)
{
    // A real click at the point of the page: the browser moves the focus first.
    AskTestHost("{\"kind\":\"click\",\"box\":\"" + ElementBox(control.Private().element)
        + "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}");
    // As in SendKey, whatever the page queued for the click is handled before returning.
    Application->ProcessMessages();
}
