#include "Resources.h"

#include "Exceptions.h"
#include "ProgramResources.h"
#include "ResourceTable.h"

#include <algorithm>

namespace {

bool SameIgnoringCase(const std::string& asked, const char* stored)
{
    // Only ASCII letters are folded: the stored names are plain upper-case words
    // and the lookup must not depend on the user's locale.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    std::size_t i = 0;
    for (; i < asked.size() && stored[i] != '\0'; ++i) {
        if (upper(asked[i]) != upper(stored[i])) {
            return false;
        }
    }
    return i == asked.size() && stored[i] == '\0';
}

} // namespace

std::span<const std::uint8_t> ResourceBytes(const std::string& name)
{
    // Where the system keeps resources in the program file, they are there;
    // elsewhere the build embedded them as our own table.
    if (const auto kept = FindProgramResource(name)) {
        return *kept;
    }
    const TResourceEntry* const end = resourceTable + resourceCount;
    const TResourceEntry* const found = std::find_if(
        resourceTable, end, [&](const TResourceEntry& entry) { return SameIgnoringCase(name, entry.name); });
    if (found == end) {
        throw EResNotFound("Resource " + name + " not found");
    }
    return {found->data, found->size};
}

std::unique_ptr<TStream> OpenResStream(const std::string& name)
{
    const std::span<const std::uint8_t> bytes = ResourceBytes(name);
    return std::make_unique<TBytesStream>(bytes.data(), bytes.size());
}

std::vector<TIconImage> MainIconImages()
{
    std::vector<TIconImage> images;
    images.reserve(iconCount);
    for (std::size_t i = 0; i < iconCount; ++i) {
        images.push_back({iconTable[i].size, iconTable[i].pixels, iconTable[i].png, iconTable[i].bytes});
    }
    return images;
}
