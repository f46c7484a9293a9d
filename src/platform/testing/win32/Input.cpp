/*
 * Feeds test keys and clicks to the Windows backend by sending window messages directly. SendKey
 * forces the modifier state, builds the key message with its lParam flags and offers it to
 * PreTranslateKey. It then sends the message, plus a WM_CHAR when a character is typed. PostKey
 * defers SendKey through the GUI queue. SendMouseClick finds the deepest child under the point,
 * moves the focus, then sends a button down and a button up.
 */
#include "Input.h"

#include "Win32.h"

using namespace platform;

void SendKey(TForm& form, bool press, TKey key, TShiftState shift, bool autoRepeat)
{
    const HWND window = form.Private().hwnd;
    // Windows repeats a held key with presses alone; there is no release to send.
    if (!press && autoRepeat) {
        return;
    }
    // The key goes to the focused window only if that is the form or lies inside it; otherwise it
    // goes to the form.
    HWND target = GetFocus();
    if (!target || (target != window && !IsChild(window, target))) {
        target = window;
    }
    // Overriding the thread's keyboard state lets handlers that read key state see the given shift
    // rather than the physical keyboard. Both the generic and the left-hand modifier entries are
    // set.
    BYTE state[256] = {};
    GetKeyboardState(state);
    const auto hold = [&state](int vk, bool down) { state[vk] = down ? 0x80 : 0; };
    hold(VK_SHIFT, (shift & ssShift) != 0);
    hold(VK_LSHIFT, (shift & ssShift) != 0);
    hold(VK_CONTROL, (shift & ssCtrl) != 0);
    hold(VK_LCONTROL, (shift & ssCtrl) != 0);
    hold(VK_MENU, (shift & ssAlt) != 0);
    hold(VK_LMENU, (shift & ssAlt) != 0);
    SetKeyboardState(state);

    // Holding Alt, pressing Alt itself, or pressing F10 (VK_F1 + 9) makes a system key message.
    const bool alt = (shift & ssAlt) != 0 || key == VK_MENU || key == VK_F1 + 9;
    MSG message {};
    message.hwnd = target;
    message.message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    message.wParam = key;
    const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    // Bits 0 to 15 hold a repeat count of 1 and bits 16 to 23 the scan code. Bit 29 marks Alt, bit
    // 30 a key already down, and bit 31 a release, so a release sets both 30 and 31.
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if (shift & ssAlt) {
        lParam |= LPARAM {1} << 29;
    }
    if (!press || autoRepeat) {
        lParam |= LPARAM {1} << 30;
    }
    if (!press) {
        lParam |= LPARAM {1} << 31;
    }
    message.lParam = lParam;
    // A key that PreTranslateKey takes is neither sent nor typed.
    if (PreTranslateKey(message)) {
        return;
    }
    SendMessageA(target, message.message, message.wParam, message.lParam);
    // Ctrl or Alt combinations type nothing. WM_CHAR goes to whatever holds the focus after the
    // key message, since its handler may have moved the focus.
    if (press && !(shift & (ssCtrl | ssAlt))) {
        if (const char ch = CharacterForKey(key, shift)) {
            const HWND now = GetFocus() ? GetFocus() : target;
            SendMessageA(now, WM_CHAR, static_cast<unsigned char>(ch), lParam);
        }
    }
}

void PostKey(TForm& form, bool press, TKey key, TShiftState shift, bool autoRepeat)
{
    // Routed when it is delivered, to whatever holds the focus then.
    PostToGuiThread([&form, press, key, shift, autoRepeat] { SendKey(form, press, key, shift, autoRepeat); });
}

void SendMouseClick(TControl& control, int x, int y)
{
    const TControl::Impl& impl = control.Private();
    const HWND host = impl.hwnd ? impl.hwnd : impl.ParentWindow();
    // The layout point is converted to device pixels. A windowless control's point is also shifted
    // by its bounds within the parent window.
    POINT point {ToDevice(x), ToDevice(y)};
    if (!impl.hwnd) {
        point.x += ToDevice(impl.bounds.left);
        point.y += ToDevice(impl.bounds.top);
    }
    // The deepest visible child under the point.
    HWND target = host;
    // ChildWindowFromPointEx returns the window itself, or null, when no deeper child lies under
    // the point, and that ends the loop. Each step maps the point into the child's coordinates.
    for (;;) {
        const HWND child = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == target) {
            break;
        }
        MapWindowPoints(target, child, &point, 1);
        target = child;
    }
    // The focus moves first, to the control that takes it, as a real click would.
    const TForm::Impl& form = control.Owner().Private();
    // ControlOf maps the hit window back to a control, and the focus moves only if that control
    // can take it.
    if (TControl* clicked = form.ControlOf(target); clicked && clicked->CanFocus()) {
        clicked->SetFocus();
    }
    // Button down carries MK_LBUTTON; button up carries none, because the button is released by
    // then.
    const LPARAM at = MAKELPARAM(point.x, point.y);
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(target, WM_LBUTTONUP, 0, at);
}
