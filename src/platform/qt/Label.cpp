#include "QtWidgets.h"

using namespace platform;

namespace {

struct LabelImpl final : TControl::Impl
{
    LabelImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
        , caption(ToQString(text))
    {
    }

    // The text is compared at every score tick, the caption drawn less often.
    void SetText(const std::string& newText) override
    {
        Impl::SetText(newText);
        caption = ToQString(newText);
    }

    QString TextToDraw(const std::string& drawn) const override
    {
        return drawn == text ? caption : ToQString(drawn);
    }

    QString caption; // the text as drawn
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateLabel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<LabelImpl>(form, desc);
}
