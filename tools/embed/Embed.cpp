// Writes a C++ source file holding the given files as byte arrays, with the
// tables that src/assets/ResourceTable.h declares:
//   gondravi_embed <out.cpp> {res <NAME> <file> | icon <size> <png> | pixels <size> <ico>}...
// "pixels" takes the image of that size out of a Windows icon file (a 32-bit
// bitmap there) as plain pixels for the icon of that size.
// The bytes go out as string literals of escapes: the compiler reads those
// many times faster than a list of numbers, which matters for the tune.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Item
{
    std::string kind; // res, icon or pixels
    std::string key; // resource name or icon size
    std::string path;
};

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteArray(std::ostream& out, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    // One more than the data for the literal's closing zero, which is not part
    // of the resource.
    out << "alignas(16) const std::uint8_t " << name << '[' << bytes.size() + 1 << "] =";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 64 == 0) {
            out << "\n    \"";
        }
        out << "\\x" << digits[bytes[i] >> 4] << digits[bytes[i] & 15];
        if (i % 64 == 63 || i + 1 == bytes.size()) {
            out << '"';
        }
    }
    if (bytes.empty()) {
        out << " \"\"";
    }
    out << ";\n";
}

std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int count)
{
    if (at + count > bytes.size()) {
        throw std::runtime_error("icon file cut short");
    }
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + i];
    }
    return value;
}

// The size x size image of an icon file as 0xAARRGGBB words, the top row
// first. Only uncompressed 32-bit bitmaps are taken: that is how our icon
// file keeps every size a window shows.
std::vector<std::uint32_t> IconPixels(const std::vector<std::uint8_t>& ico, int size, const std::string& path)
{
    if (Le(ico, 0, 2) != 0 || Le(ico, 2, 2) != 1) {
        throw std::runtime_error(path + " is not an icon file");
    }
    const std::uint32_t count = Le(ico, 4, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * std::size_t {i};
        const int width = Le(ico, entry, 1) == 0 ? 256 : static_cast<int>(Le(ico, entry, 1));
        if (width != size) {
            continue;
        }
        const std::size_t at = Le(ico, entry + 12, 4);
        if (Le(ico, at, 4) != 40 || static_cast<int>(Le(ico, at + 4, 4)) != size
            || static_cast<int>(Le(ico, at + 8, 4)) != 2 * size || Le(ico, at + 14, 2) != 32
            || Le(ico, at + 16, 4) != 0) {
            throw std::runtime_error(
                path + ": the " + std::to_string(size) + "-pixel image is not a 32-bit bitmap");
        }
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
        for (int y = 0; y < size; ++y) {
            // The rows are stored bottom-up, each pixel as blue, green, red, alpha.
            const std::size_t row = at + 40 + static_cast<std::size_t>(size - 1 - y) * size * 4;
            for (int x = 0; x < size; ++x) {
                const std::size_t p = row + static_cast<std::size_t>(x) * 4;
                pixels[static_cast<std::size_t>(y) * size + x] = Le(ico, p + 3, 1) << 24
                    | Le(ico, p + 2, 1) << 16 | Le(ico, p + 1, 1) << 8 | Le(ico, p, 1);
            }
        }
        return pixels;
    }
    throw std::runtime_error(path + " has no " + std::to_string(size) + "-pixel image");
}

void WritePixels(std::ostream& out, const std::string& name, const std::vector<std::uint32_t>& pixels)
{
    out << "const std::uint32_t " << name << '[' << pixels.size() << "] = {";
    char word[16];
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::snprintf(word, sizeof word, "0x%08x,", static_cast<unsigned>(pixels[i]));
        out << (i % 8 == 0 ? "\n    " : " ") << word;
    }
    out << "\n};\n";
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.empty() || (args.size() - 1) % 3 != 0) {
            std::cerr
                << "usage: gondravi_embed <out.cpp> {res <NAME> <file> | icon <size> <png> | pixels <size> "
                   "<ico>}...\n";
            return 2;
        }
        std::vector<Item> items;
        for (std::size_t i = 1; i < args.size(); i += 3) {
            if (args[i] != "res" && args[i] != "icon" && args[i] != "pixels") {
                throw std::runtime_error("unknown kind " + args[i]);
            }
            items.push_back({args[i], args[i + 1], args[i + 2]});
        }

        std::ostringstream out;
        out << "// Generated by gondravi_embed from the files in assets/; edit those instead.\n"
               "#include \"ResourceTable.h\"\n\n"
               "// The tune is one literal far beyond the length every compiler must accept;\n"
               "// both compilers we use take it.\n"
               "#if defined(__clang__)\n"
               "#pragma clang diagnostic ignored \"-Woverlength-strings\"\n"
               "#elif defined(__GNUC__)\n"
               "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n"
               "#endif\n\n"
               "namespace {\n\n";
        std::map<std::string, std::string> pixelsOfSize;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string array = "item" + std::to_string(i);
            if (items[i].kind == "pixels") {
                WritePixels(
                    out, array, IconPixels(ReadFile(items[i].path), std::stoi(items[i].key), items[i].path));
                pixelsOfSize[items[i].key] = array;
            } else {
                WriteArray(out, array, ReadFile(items[i].path));
            }
            out << '\n';
        }
        out << "} // namespace\n\n";

        std::ostringstream resources, icons;
        std::size_t resourceCount = 0, iconCount = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string array = "item" + std::to_string(i);
            const std::string size = "sizeof " + array + " - 1";
            if (items[i].kind == "pixels") {
                continue;
            }
            if (items[i].kind == "icon") {
                const auto pixels = pixelsOfSize.find(items[i].key);
                icons << "    {" << std::stoi(items[i].key) << ", " << array << ", " << size << ", "
                      << (pixels != pixelsOfSize.end() ? pixels->second : "nullptr") << "},\n";
                ++iconCount;
            } else {
                resources << "    {\"" << items[i].key << "\", " << array << ", " << size << "},\n";
                ++resourceCount;
            }
        }
        if (resourceCount == 0 || iconCount == 0) {
            throw std::runtime_error("need at least one resource and one icon");
        }
        out << "const TResourceEntry resourceTable[] = {\n"
            << resources.str() << "};\nconst std::size_t resourceCount = " << resourceCount << ";\n\n"
            << "const TIconEntry iconTable[] = {\n"
            << icons.str() << "};\nconst std::size_t iconCount = " << iconCount << ";\n";

        std::ofstream file(args[0], std::ios::binary);
        file << out.str();
        if (!file.flush()) {
            throw std::runtime_error("cannot write " + args[0]);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "gondravi_embed: " << error.what() << '\n';
        return 1;
    }
}
