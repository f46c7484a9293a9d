#include "QtWidgets.h"

#include <QPainter>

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

    // Drawn transparent, as labels are under visual styles.
    void Paint(QPainter& painter) const override
    {
        painter.setPen(Qt::black);
        DrawText(painter, bounds, font, caption, Qt::AlignLeft | Qt::AlignTop);
    }

    QString caption; // the text as drawn
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateLabel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<LabelImpl>(form, desc);
}
