#include "Host.h"

#include "Page.h"

#include <emscripten.h>

namespace {

// gondraviHost is the runner's (layer.mjs), set before the page's scripts run.
// clang-format off
EM_ASYNC_JS(char*, test_host_ask, (const char* request), {
    const answer = String(await gondraviHost.ask(UTF8ToString(request)));
    const size = lengthBytesUTF8(answer) + 1;
    const at = _malloc(size);
    stringToUTF8(answer, at, size);
    return at;
});
// clang-format on

// clang-format off
EM_JS(char*, test_element_box, (int element), {
    const r = Page.box(Page.els[element]).getBoundingClientRect();
    const text = [r.left, r.top, r.width, r.height].join(',');
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});
// clang-format on

} // namespace

std::string platform::AskTestHost(const std::string& request)
{
    return TakeString(test_host_ask(request.c_str()));
}

std::string platform::ElementBox(int element)
{
    return TakeString(test_element_box(element));
}
