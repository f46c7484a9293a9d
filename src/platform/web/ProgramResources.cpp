// The tune is served beside the page (the page's own download stays small);
// Page.js starts fetching it as the page loads, and the first asking waits
// for it. Everything else is embedded as on the desktop.
#include "ProgramResources.h"

#include "Page.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

EM_ASYNC_JS(void, page_wait_tune, (), { await Page.waitTune(); });

bool SameIgnoringCase(const std::string& name, const char* wanted)
{
    std::size_t i = 0;
    for (; i < name.size() && wanted[i] != '\0'; ++i) {
        const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
        if (c != wanted[i]) {
            return false;
        }
    }
    return i == name.size() && wanted[i] == '\0';
}

} // namespace

std::optional<std::span<const std::uint8_t>> FindProgramResource(const std::string& name)
{
    if (!SameIgnoringCase(name, "BGM")) {
        return std::nullopt;
    }
    static int size = 0;
    static std::uint8_t* const bytes = [] {
        page_wait_tune();
        return page_tune(&size);
    }();
    if (bytes == nullptr) {
        return std::nullopt;
    }
    return std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size));
}
