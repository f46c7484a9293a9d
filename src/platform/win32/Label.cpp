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
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateLabel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<LabelImpl>(form, desc);
}
