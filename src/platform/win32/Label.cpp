#include "Win32.h"

using namespace platform;

namespace {

struct LabelImpl final : TControl::Impl
{
    LabelImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
    }

    // Where the old text was is repainted too: the new one may be shorter.
    void SetText(const std::string& newText) override
    {
        Repaint();
        Impl::SetText(newText);
    }

    // Drawn transparent, as labels are under visual styles.
    void Paint(HDC dc) const override { DrawFaceText(dc, DeviceBounds(), font, text, DT_LEFT | DT_TOP); }
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateLabel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<LabelImpl>(form, desc);
}
