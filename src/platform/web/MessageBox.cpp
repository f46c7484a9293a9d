// The message box as a modal <dialog>. The handler that asks waits for the
// answer through Asyncify; meanwhile Page.js keeps the keys from the form and
// the queue waits, as a modal loop would hold them on the desktop.
#include "MessageBox.h"

#include "Page.h"

#include <emscripten.h>

namespace {

EM_ASYNC_JS(int, page_question, (const char* caption, const char* text, unsigned flags),
    { return await Page.question(UTF8ToString(caption), UTF8ToString(text), flags); });

} // namespace

int platform::ShowNativeMessageBox(
    TForm*, const std::string& text, const std::string& caption, unsigned flags)
{
    // A CR alone breaks the line, as does CR LF.
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            lines += text[i];
        }
    }
    return page_question(caption.c_str(), lines.c_str(), flags);
}

void platform::EndMessageBoxes()
{
    page_end_questions();
}
