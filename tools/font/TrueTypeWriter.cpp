#include "TrueTypeWriter.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace {

// Big-endian output, as every table is.
class Bytes
{
public:
    void U8(unsigned value) { data.push_back(static_cast<std::uint8_t>(value)); }
    void U16(unsigned value)
    {
        U8((value >> 8) & 0xFF);
        U8(value & 0xFF);
    }
    void S16(int value) { U16(static_cast<unsigned>(value) & 0xFFFF); }
    void U32(std::uint32_t value)
    {
        U16(value >> 16);
        U16(value & 0xFFFF);
    }
    void U64(std::uint64_t value)
    {
        U32(static_cast<std::uint32_t>(value >> 32));
        U32(static_cast<std::uint32_t>(value));
    }
    void Tag(const char* tag)
    {
        for (int i = 0; i < 4; ++i) {
            U8(static_cast<unsigned char>(tag[i]));
        }
    }
    void Append(const std::vector<std::uint8_t>& bytes)
    {
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    void PadTo4()
    {
        while (data.size() % 4 != 0) {
            U8(0);
        }
    }
    void Put32At(std::size_t offset, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            data[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
        }
    }
    std::size_t Size() const { return data.size(); }

    std::vector<std::uint8_t> data;
};

// The sum of the big-endian 32-bit words, the last one padded with zeros.
std::uint32_t Checksum(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            word = (word << 8) | (i + j < bytes.size() ? bytes[i + j] : 0u);
        }
        sum += word;
    }
    return sum;
}

// Binary-search fields of the table directory and cmap: the largest power of
// two not above `count`, and its exponent.
struct Search
{
    unsigned power = 1;
    unsigned exponent = 0;
};

Search SearchFor(unsigned count)
{
    Search search;
    while (search.power * 2 <= count) {
        search.power *= 2;
        ++search.exponent;
    }
    return search;
}

struct Box
{
    int xMin = INT_MAX, yMin = INT_MAX, xMax = INT_MIN, yMax = INT_MIN;
    bool Empty() const { return xMin > xMax; }
    void Add(const OutlinePoint& point)
    {
        xMin = std::min(xMin, point.x);
        yMin = std::min(yMin, point.y);
        xMax = std::max(xMax, point.x);
        yMax = std::max(yMax, point.y);
    }
    void Add(const Box& box)
    {
        if (!box.Empty()) {
            Add(OutlinePoint {box.xMin, box.yMin});
            Add(OutlinePoint {box.xMax, box.yMax});
        }
    }
};

Box BoxOf(const TrueTypeGlyph& glyph)
{
    Box box;
    for (const Contour& contour : glyph.contours) {
        for (const OutlinePoint& point : contour) {
            box.Add(point);
        }
    }
    return box;
}

// A simple glyph of on-curve points; deltas below 256 take one byte.
std::vector<std::uint8_t> GlyphData(const TrueTypeGlyph& glyph)
{
    Bytes out;
    if (glyph.contours.empty()) {
        return out.data;
    }
    const Box box = BoxOf(glyph);
    out.S16(static_cast<int>(glyph.contours.size()));
    out.S16(box.xMin);
    out.S16(box.yMin);
    out.S16(box.xMax);
    out.S16(box.yMax);
    unsigned last = 0;
    for (const Contour& contour : glyph.contours) {
        last += static_cast<unsigned>(contour.size());
        out.U16(last - 1);
    }
    out.U16(0); // no instructions

    constexpr unsigned OnCurve = 0x01, XShort = 0x02, YShort = 0x04, XSameOrPositive = 0x10,
                       YSameOrPositive = 0x20;
    Bytes flags, xs, ys;
    OutlinePoint previous;
    const auto coordinate = [](int delta, unsigned shortFlag, unsigned sameFlag, Bytes& to) {
        if (delta == 0) {
            return sameFlag;
        }
        if (delta > -256 && delta < 256) {
            to.U8(static_cast<unsigned>(std::abs(delta)));
            return shortFlag | (delta > 0 ? sameFlag : 0u);
        }
        to.S16(delta);
        return 0u;
    };
    for (const Contour& contour : glyph.contours) {
        for (const OutlinePoint& point : contour) {
            unsigned flag = OnCurve;
            flag |= coordinate(point.x - previous.x, XShort, XSameOrPositive, xs);
            flag |= coordinate(point.y - previous.y, YShort, YSameOrPositive, ys);
            flags.U8(flag);
            previous = point;
        }
    }
    out.Append(flags.data);
    out.Append(xs.data);
    out.Append(ys.data);
    return out.data;
}

std::vector<std::uint8_t> Cmap(const TrueTypeFont& font)
{
    // Runs of consecutive codes on consecutive glyphs, each one segment.
    struct Segment
    {
        unsigned start, end, firstGlyph;
    };
    std::vector<Segment> segments;
    for (std::size_t glyph = 1; glyph < font.glyphs.size(); ++glyph) {
        const std::uint32_t code = font.glyphs[glyph].code;
        if (code >= 0xFFFF) {
            throw std::runtime_error("only the basic multilingual plane is mapped");
        }
        if (!segments.empty() && segments.back().end + 1 == code) {
            segments.back().end = code;
        } else {
            segments.push_back({code, code, static_cast<unsigned>(glyph)});
        }
    }
    segments.push_back({0xFFFF, 0xFFFF, 0}); // the closing segment every format 4 table ends with

    const auto count = static_cast<unsigned>(segments.size());
    const Search search = SearchFor(count);
    Bytes sub;
    sub.U16(4);
    sub.U16(16 + 8 * count); // length
    sub.U16(0); // language
    sub.U16(2 * count);
    sub.U16(2 * search.power);
    sub.U16(search.exponent);
    sub.U16(2 * count - 2 * search.power);
    for (const Segment& segment : segments) {
        sub.U16(segment.end);
    }
    sub.U16(0);
    for (const Segment& segment : segments) {
        sub.U16(segment.start);
    }
    for (const Segment& segment : segments) {
        sub.U16((segment.firstGlyph - segment.start) & 0xFFFF); // modulo 65536
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        sub.U16(0); // no glyph index array
    }

    // The same table for Unicode (BMP) and for Windows (Unicode BMP).
    Bytes out;
    out.U16(0);
    out.U16(2);
    for (const unsigned platform : {0u, 3u}) {
        out.U16(platform);
        out.U16(platform == 0 ? 3 : 1);
        out.U32(4 + 2 * 8);
    }
    out.Append(sub.data);
    return out.data;
}

std::vector<std::uint8_t> Name(const TrueTypeFont& font)
{
    std::string postscript;
    for (const char ch : font.family) {
        if (ch != ' ') {
            postscript += ch;
        }
    }
    const std::map<unsigned, std::string> names = {
        {0, font.copyright},
        {1, font.family},
        {2, "Regular"},
        {3, font.family + " Regular " + font.version},
        {4, font.family},
        {5, font.version},
        {6, postscript + "-Regular"},
    };
    Bytes records, strings;
    for (const auto& [id, text] : names) {
        records.U16(3); // Windows
        records.U16(1); // Unicode BMP
        records.U16(0x0409); // English (United States)
        records.U16(id);
        records.U16(static_cast<unsigned>(2 * text.size()));
        records.U16(static_cast<unsigned>(strings.Size()));
        for (const char ch : text) {
            strings.U16(static_cast<unsigned char>(ch)); // ASCII as UTF-16BE
        }
    }
    Bytes out;
    out.U16(0);
    out.U16(static_cast<unsigned>(names.size()));
    out.U16(static_cast<unsigned>(6 + records.Size()));
    out.Append(records.data);
    out.Append(strings.data);
    return out.data;
}

} // namespace

std::vector<std::uint8_t> WriteTrueType(const TrueTypeFont& font)
{
    if (font.glyphs.empty()) {
        throw std::runtime_error("a font needs at least the glyph for missing characters");
    }
    const auto glyphCount = static_cast<unsigned>(font.glyphs.size());

    Bytes glyf, loca;
    Box bounds;
    unsigned maxPoints = 0, maxContours = 0;
    int minRightBearing = font.advance;
    std::vector<Box> boxes;
    for (const TrueTypeGlyph& glyph : font.glyphs) {
        loca.U32(static_cast<std::uint32_t>(glyf.Size()));
        glyf.Append(GlyphData(glyph));
        glyf.PadTo4();
        const Box box = BoxOf(glyph);
        boxes.push_back(box);
        bounds.Add(box);
        if (!box.Empty()) {
            minRightBearing = std::min(minRightBearing, font.advance - box.xMax);
        }
        unsigned points = 0;
        for (const Contour& contour : glyph.contours) {
            points += static_cast<unsigned>(contour.size());
        }
        maxPoints = std::max(maxPoints, points);
        maxContours = std::max(maxContours, static_cast<unsigned>(glyph.contours.size()));
    }
    loca.U32(static_cast<std::uint32_t>(glyf.Size()));
    if (bounds.Empty()) {
        bounds = Box {0, 0, 0, 0};
    }

    Bytes hmtx;
    for (const Box& box : boxes) {
        hmtx.U16(static_cast<unsigned>(font.advance));
        hmtx.S16(box.Empty() ? 0 : box.xMin);
    }

    Bytes head;
    head.U32(0x00010000);
    head.U32(0x00010000); // revision 1.0
    head.U32(0); // checksum adjustment, set once the whole file is known
    head.U32(0x5F0F3CF5);
    head.U16(0x0009); // baseline at y = 0, whole pixels per em
    head.U16(static_cast<unsigned>(font.unitsPerEm));
    // Created and modified: a fixed 2024-01-01 in seconds since 1904, so that
    // the same art always makes the same file.
    constexpr std::uint64_t Date = 3786912000;
    head.U64(Date);
    head.U64(Date);
    head.S16(bounds.xMin);
    head.S16(bounds.yMin);
    head.S16(bounds.xMax);
    head.S16(bounds.yMax);
    head.U16(0); // regular style
    head.U16(8); // smallest readable size in pixels
    head.S16(2);
    head.S16(1); // loca holds 32-bit offsets
    head.S16(0);

    Bytes hhea;
    hhea.U32(0x00010000);
    hhea.S16(font.ascent);
    hhea.S16(-font.descent);
    hhea.S16(0); // line gap
    hhea.U16(static_cast<unsigned>(font.advance));
    hhea.S16(bounds.xMin);
    hhea.S16(minRightBearing);
    hhea.S16(bounds.xMax);
    hhea.S16(1); // caret upright
    hhea.S16(0);
    hhea.S16(0);
    for (int i = 0; i < 5; ++i) {
        hhea.S16(0); // reserved, and the metric data format
    }
    hhea.U16(glyphCount);

    Bytes maxp;
    maxp.U32(0x00010000);
    maxp.U16(glyphCount);
    maxp.U16(maxPoints);
    maxp.U16(maxContours);
    maxp.U16(0); // composite points
    maxp.U16(0); // composite contours
    maxp.U16(2); // zones
    for (int i = 0; i < 8; ++i) {
        maxp.U16(0); // no instructions, so no twilight points, storage, functions or stack
    }

    std::uint32_t lastCode = 0;
    std::uint32_t firstCode = 0xFFFF;
    for (std::size_t glyph = 1; glyph < font.glyphs.size(); ++glyph) {
        firstCode = std::min(firstCode, font.glyphs[glyph].code);
        lastCode = std::max(lastCode, font.glyphs[glyph].code);
    }
    Bytes os2;
    os2.U16(4);
    os2.S16(font.advance); // average width: every glyph's
    os2.U16(400); // normal weight
    os2.U16(5); // normal width
    os2.U16(0); // may be embedded and installed
    const int em = font.unitsPerEm;
    for (const int value : {em / 2, em / 2, 0, em / 8, em / 2, em / 2, 0, em / 3}) {
        os2.S16(value); // subscript and superscript sizes and offsets
    }
    os2.S16(em / 16); // strikeout size
    os2.S16(font.xHeight / 2); // strikeout position
    os2.S16(0); // no family class
    for (const unsigned panose : {2u, 0u, 5u, 9u, 0u, 0u, 0u, 0u, 0u, 0u}) {
        os2.U8(panose); // text, book weight, monospaced
    }
    os2.U32(1); // Unicode ranges: Basic Latin
    os2.U32(0);
    os2.U32(0);
    os2.U32(0);
    os2.Tag("NONE"); // no registered vendor
    os2.U16(0x0040 | 0x0080); // regular; line metrics from the typographic fields
    os2.U16(std::min<std::uint32_t>(firstCode, 0xFFFF));
    os2.U16(std::min<std::uint32_t>(lastCode, 0xFFFF));
    os2.S16(font.ascent);
    os2.S16(-font.descent);
    os2.S16(0);
    os2.U16(static_cast<unsigned>(font.ascent));
    os2.U16(static_cast<unsigned>(font.descent));
    os2.U32(1); // code pages: Latin 1, so the Windows mapper offers it for the ANSI character set
    os2.U32(0);
    os2.S16(font.xHeight);
    os2.S16(font.capHeight);
    os2.U16(0); // default character: glyph 0
    os2.U16(' ');
    os2.U16(1); // no contextual lookups

    Bytes post;
    post.U32(0x00030000); // no glyph names
    post.U32(0); // upright
    post.S16(-font.unitsPerEm / 16);
    post.S16(font.unitsPerEm / 16);
    post.U32(1); // fixed pitch
    for (int i = 0; i < 4; ++i) {
        post.U32(0);
    }

    // Every size is drawn on the grid without grey smoothing: the squares are
    // whole pixels at the sizes we use.
    Bytes gasp;
    gasp.U16(1);
    gasp.U16(1);
    gasp.U16(0xFFFF);
    gasp.U16(0x0001);

    struct Table
    {
        const char* tag;
        std::vector<std::uint8_t> data;
    };
    std::vector<Table> tables = {
        {"OS/2", os2.data},
        {"cmap", Cmap(font)},
        {"gasp", gasp.data},
        {"glyf", glyf.data},
        {"head", head.data},
        {"hhea", hhea.data},
        {"hmtx", hmtx.data},
        {"loca", loca.data},
        {"maxp", maxp.data},
        {"name", Name(font)},
        {"post", post.data},
    };
    std::sort(tables.begin(), tables.end(),
        [](const Table& a, const Table& b) { return std::string(a.tag, 4) < std::string(b.tag, 4); });

    const auto tableCount = static_cast<unsigned>(tables.size());
    const Search search = SearchFor(tableCount);
    Bytes file;
    file.U32(0x00010000);
    file.U16(tableCount);
    file.U16(16 * search.power);
    file.U16(search.exponent);
    file.U16(16 * tableCount - 16 * search.power);
    std::size_t offset = 12 + 16 * tables.size();
    std::size_t headOffset = 0;
    for (const Table& table : tables) {
        file.Tag(table.tag);
        file.U32(Checksum(table.data));
        file.U32(static_cast<std::uint32_t>(offset));
        file.U32(static_cast<std::uint32_t>(table.data.size()));
        if (std::string(table.tag, 4) == "head") {
            headOffset = offset;
        }
        offset += (table.data.size() + 3) / 4 * 4;
    }
    for (const Table& table : tables) {
        file.Append(table.data);
        file.PadTo4();
    }
    // The whole file then sums to the format's magic number.
    file.Put32At(headOffset + 8, 0xB1B0AFBA - Checksum(file.data));
    return file.data;
}
