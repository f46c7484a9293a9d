// A label as DOM text: our pixel font for the stored fixed font, else the
// desktop's sans-serif stand-in.
#include "FontFile.h"
#include "Page.h"

using namespace platform;

namespace {

struct LabelImpl final : TControl::Impl
{
    LabelImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc, ElementKind::Label)
    {
        // The pixel font at a whole multiple of its own size (FontFile.h).
        page_font(element, desc.font.name ? FixedFontMultiple(desc.font.height) : 0);
        page_set_text(element, text.c_str());
    }

    void SetText(const std::string& newText) override
    {
        Impl::SetText(newText);
        page_set_text(element, newText.c_str());
    }
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateLabel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<LabelImpl>(form, desc);
}
