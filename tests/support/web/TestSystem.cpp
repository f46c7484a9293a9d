/*
 * Backs the shared test system with Emscripten in a page: focus is read from the DOM, and nothing
 * is cached. To answer a box, AnswerNextMessageBox stores the caller's SeenMessageBox in awaited
 * and starts a script that polls for the page's open question dialog. The script copies the
 * dialog's text and caption into malloc'd UTF-8 and passes them, the icon and up to three button
 * ids to test_seen_box, which fills the record. Then it clicks the matching button.
 */
#include "TestSystem.h"

#include "Application.h"
#include "Form.h"
#include "Host.h"
#include "MessageBox.h"
#include "Page.h"

#include <emscripten.h>

namespace {

// Only one box is awaited at a time; the first report clears it, so a later report finds nothing
// to fill.
SeenMessageBox* awaited = nullptr;

// Polls for the page's question, reads what it shows, hands it to
// test_seen_box and answers it with the button, as a click would.
// clang-format off
EM_JS(void, test_answer_next_box, (int button), {
    const names = {1: 'OK', 6: 'Yes', 7: 'No'};
    const ids = {OK: 1, Yes: 6, No: 7};
    const look = () => {
        const dialog = document.querySelector('dialog#question[open]');
        if (!dialog) {
            // Polls every 5 ms until the dialog is open.
            setTimeout(look, 5);
            return;
        }
        const buttons = [...dialog.querySelectorAll('.buttons button')];
        const text = dialog.querySelector('p').innerText;
        const caption = dialog.querySelector('.caption').textContent;
        const icon = dialog.classList.contains('error') ? 0x10 : dialog.classList.contains('information') ? 0x40 : 0;
        const shown = buttons.map(b => ids[b.textContent] || 0);
        const focused = buttons.find(b => b === document.activeElement);
        const keep = s => { const n = lengthBytesUTF8(s) + 1; const at = _malloc(n); stringToUTF8(s, at, n); return at; };
        _test_seen_box(keep(text), keep(caption), icon, shown[0] || 0, shown[1] || 0, shown[2] || 0,
                       focused ? ids[focused.textContent] || 0 : 0);
        const press = buttons.find(b => b.textContent === names[button]);
        if (press) {
            press.click();
        } else {
            // No button with the requested label: the dialog gets a cancelable cancel event
            // instead of a click.
            dialog.dispatchEvent(new Event('cancel', {cancelable: true}));
        }
    };
    setTimeout(look, 0);
});
// clang-format on

// clang-format off
EM_JS(int, test_form_holds_focus, (int element), {
    return document.hasFocus() && document.activeElement === Page.els[element] ? 1 : 0;
});
// clang-format on

} // namespace

// The two strings were malloc'd by the script, and this function takes them over. When nothing
// awaits, they are freed here; otherwise TakeString takes them. Button slots holding 0 (missing or
// unknown labels) are dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void test_seen_box(
    char* text, char* caption, unsigned icon, int first, int second, int third, int defaultButton)
{
    if (awaited == nullptr) {
        std::free(text);
        std::free(caption);
        return;
    }
    SeenMessageBox& seen = *awaited;
    awaited = nullptr;
    seen = {platform::TakeString(text), platform::TakeString(caption), icon, {}, defaultButton};
    for (const int button : {first, second, third}) {
        if (button != 0) {
            seen.buttons.push_back(button);
        }
    }
}

void ActivateAnotherWindowAndBack(TForm& form)
{
    // Another tab comes to the front and goes; then a click on the form's
    // face, as a user would bring the game back.
    platform::AskTestHost(
        "{\"kind\":\"other-tab\",\"box\":\"" + platform::ElementBox(form.Private().element) + "\"}");
    // Pumps so that the form handles what the host's request caused before the test checks.
    Application->ProcessMessages();
}

bool FormHoldsSystemFocus(const TForm& form)
{
    return test_form_holds_focus(form.Private().element) != 0;
}

void ForgetDrawingCaches() { }

bool PushButtonFaceShowsTheFocus()
{
    return false;
}

bool RunningUnderWine()
{
    return false;
}

void AnswerNextMessageBox(int button, SeenMessageBox& seen)
{
    awaited = &seen;
    test_answer_next_box(button);
}
