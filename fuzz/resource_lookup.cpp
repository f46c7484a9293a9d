// Any name asked of the resource table: the program's own names are found
// whatever their case, with their bytes from the start; every other name
// raises EResNotFound naming it exactly as asked.

#include "Exceptions.h"
#include "Resources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Upper-case ASCII only: the lookup must not depend on the user's locale.
std::string Upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// The raw-data resources the program carries, as stored.
const std::array<const char*, 7> kStored = {"T", "TL", "TR", "K", "JD", "JU", "BGM"};

const char* StoredMatch(const std::string& name)
{
    const std::string upper = Upper(name);
    for (const char* stored : kStored) {
        if (upper == stored) {
            return stored;
        }
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const char* const stored = StoredMatch(name);
    try {
        const std::unique_ptr<TStream> stream = OpenResStream(name);
        if (stored == nullptr) {
            std::abort(); // found a name the program does not carry
        }
        const auto expected = ResourceBytes(stored);
        if (stream->Position() != 0 || stream->Size() != expected.size()) {
            std::abort();
        }
        std::array<std::uint8_t, 64> head {};
        const std::size_t wanted = std::min(head.size(), expected.size());
        if (stream->Read(head.data(), wanted) != wanted
            || !std::equal(
                head.begin(), head.begin() + static_cast<std::ptrdiff_t>(wanted), expected.begin())) {
            std::abort();
        }
    } catch (const EResNotFound& error) {
        // The message is a C string, so a name with a NUL in it shows up to the NUL.
        const std::string expected = ("Resource " + name + " not found").c_str();
        if (stored != nullptr || error.Message() != expected) {
            std::abort();
        }
    }
    return 0;
}
