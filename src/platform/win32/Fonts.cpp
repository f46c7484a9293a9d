#include "Exceptions.h"
#include "FontFile.h"
#include "Win32.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace platform {

namespace {

// Our pixel font, handed to GDI from the program's bytes once and kept for
// the program's life; private to the process, so nothing is installed.
void LoadPixelFont()
{
    static const bool loaded = [] {
        const std::span<const std::uint8_t> file = FixedFontFile();
        DWORD fonts = 0;
        if (!AddFontMemResourceEx(
                const_cast<std::uint8_t*>(file.data()), static_cast<DWORD>(file.size()), nullptr, &fonts)
            || fonts == 0) {
            throw Exception("The program's own font cannot be loaded");
        }
        return true;
    }();
    (void)loaded;
}

} // namespace

TextFace DefaultFont()
{
    return TextFace {};
}

TextFace ResolveFont(const TFontDesc& desc, const TextFace& parent)
{
    if (!desc.name) {
        return parent;
    }
    if (lstrcmpiA(desc.name, "Fixedsys") == 0) {
        // Here, as the control is made, rather than in a paint, where no
        // exception may pass through the system's window procedure.
        LoadPixelFont();
        return TextFace {true, FixedFontFamily, -FontPixelsPerEm * FixedFontMultiple(desc.height)};
    }
    return TextFace {false, desc.name, desc.height == 0 ? -11 : desc.height};
}

namespace {

// The stored face's widths of two sample lines at its 96-dpi height (13 pixels
// a line): a face that stands in for it must draw neither line wider.
constexpr int StoredHeight = 11;
constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int StoredLettersWidth = 326;
constexpr char Figures[] = "0123456789 .,:;=|-+()";
constexpr int StoredFiguresWidth = 98;

// How a face of the layout is asked for at the current scale.
struct Request
{
    const char* name = nullptr;
    int width = 0; // the average character width asked for; 0 for the face's own
};

HFONT CreateRequested(int height, const Request& request)
{
    return CreateFontA(height, request.width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, request.name);
}

// What the system gave for a request: its face name, its average character
// width and its widths of the two sample lines.
struct Given
{
    std::string name;
    int average = 0;
    int letters = 0;
    int figures = 0;
};

Given Measure(int height, const Request& request)
{
    const HDC dc = GetDC(nullptr);
    const HFONT font = CreateRequested(height, request);
    const HGDIOBJ old = SelectObject(dc, font);
    Given given;
    char name[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof name, name);
    given.name = name;
    TEXTMETRICA metrics {};
    GetTextMetricsA(dc, &metrics);
    given.average = metrics.tmAveCharWidth;
    SIZE size {};
    GetTextExtentPoint32A(dc, Letters, sizeof Letters - 1, &size);
    given.letters = size.cx;
    GetTextExtentPoint32A(dc, Figures, sizeof Figures - 1, &size);
    given.figures = size.cx;
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return given;
}

// The stored face is a bitmap face made for 96 dpi, where it has the layout's
// metrics; at a higher density its scalable twin takes its place. A system
// with neither gives some other face for the name: that face is narrowed
// until it draws the sample lines no wider than the stored face would, so
// that every caption fits the size the layout gave it.
Request Resolve(const char* name, int height)
{
    const int asked = -height; // the character height, as the layout asks for it
    const bool stored = lstrcmpiA(name, "MS Sans Serif") == 0;
    std::vector<const char*> names;
    if (stored && Scale() > 1) {
        names.push_back("Microsoft Sans Serif");
    }
    names.push_back(name);
    for (const char* candidate : names) {
        if (lstrcmpiA(Measure(asked, Request {candidate}).name.c_str(), candidate) == 0) {
            return Request {candidate};
        }
    }
    if (!stored) {
        return Request {name};
    }
    const int letters = StoredLettersWidth * height / StoredHeight;
    const int figures = StoredFiguresWidth * height / StoredHeight;
    Request request {name};
    for (int width = Measure(asked, request).average; width > 1; --width) {
        request.width = width;
        const Given given = Measure(asked, request);
        if (given.letters <= letters && given.figures <= figures) {
            break;
        }
    }
    return request;
}

Request RequestFor(const TextFace& face, int height)
{
    // Asked at every paint: the answer is kept for the name, height and scale.
    static std::map<std::pair<std::string, int>, Request> known;
    const auto key = std::make_pair(std::string(face.name), height);
    auto found = known.find(key);
    if (found == known.end()) {
        found = known.emplace(key, Resolve(face.name, std::abs(height))).first;
    }
    return found->second;
}

} // namespace

HFONT CreateFace(const TextFace& face)
{
    if (!face.pixel) {
        const int height = ToDevice(face.height);
        return CreateRequested(height, RequestFor(face, height));
    }
    // Whole pixels to the em at a whole scale, and no smoothing: every glyph
    // is its art's squares, as in the other backend.
    return CreateFontA(ToDevice(face.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, face.name);
}

SIZE MeasureText(const TextFace& face, const std::string& text)
{
    const HDC dc = GetDC(nullptr);
    const HFONT font = CreateFace(face);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICA metrics {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    const int s = Scale();
    return SIZE {(size.cx + s - 1) / s, (metrics.tmHeight + s - 1) / s};
}

void DrawFaceText(HDC dc, const RECT& area, const TextFace& face, const std::string& text, UINT format)
{
    const HFONT font = CreateFace(face);
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT box = area;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace platform
