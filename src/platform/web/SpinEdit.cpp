// A spin edit as an <input> with two step buttons. Page.js holds back what
// is typed and queues it; the shared rules (SpinEditText.h) decide what the
// box takes, how it steps and what leaving it makes of the text.
#include "FontFile.h"
#include "Page.h"
#include "SpinEditText.h"

using namespace platform;

namespace {

struct SpinEditImpl final : TControl::Impl
{
    SpinEditImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc, ElementKind::SpinEdit)
        , range(desc.minimum, desc.maximum)
    {
        // A named font passes FixedFontMultiple of its height; no name passes 0, FontKind::Small.
        page_font(element, desc.font.name ? FixedFontMultiple(desc.font.height) : 0);
        // The starting value is written as the range formats it.
        SetText(range.TextOf(desc.value));
    }

    std::string Text() const override { return TakeString(page_text(element)); }
    void SetText(const std::string& text) override { page_set_text(element, text.c_str()); }

    void Event(EventKind kind, int a, int b) override
    {
        switch (kind) {
        case EventKind::Typed:
            // The page only queues a keystroke; it reaches the box only if the shared rules take
            // that character with this decimal separator, and is otherwise dropped.
            if (AllowedWhileTyping(static_cast<char32_t>(a), static_cast<char32_t>(b))) {
                page_insert_text(element, Utf8(static_cast<char32_t>(a)).c_str());
            }
            break;
        case EventKind::Step:
            // The step works on whatever text is in the box now; selecting it all lets the next
            // keystroke replace it.
            SetText(range.Stepped(Text(), a));
            page_select_all(element);
            break;
        case EventKind::Leave:
            // The box is rewritten only when the rules give a new text for it.
            if (const auto left = range.AfterLeaving(Text())) {
                SetText(*left);
            }
            break;
        default:
            break;
        }
    }

    // Encodes one code point as UTF-8 in 1 to 4 bytes by its range, e.g. U+00E9 gives 0xC3 0xA9
    // and U+20AC gives 0xE2 0x82 0xAC.
    static std::string Utf8(char32_t c)
    {
        std::string out;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    }

    SpinRange range;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateSpinEdit(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<SpinEditImpl>(form, desc);
}
