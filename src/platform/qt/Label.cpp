#include "QtWidgets.h"

#include <QPainter>

using namespace platform;

namespace {

struct LabelImpl final : TControl::Impl
{
    LabelImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
        , text(desc.caption)
        , caption(ToQString(text))
    {
    }

    // Both kept: the caption is compared at every score tick, drawn less often.
    std::string Text() const override { return text; }
    void SetText(const std::string& newText) override
    {
        text = newText;
        caption = ToQString(text);
    }

    // Drawn transparent, as labels are under visual styles.
    void Paint(QPainter& painter) const override
    {
        painter.setPen(Qt::black);
        DrawText(painter, bounds, font, caption, Qt::AlignLeft | Qt::AlignTop);
    }

    std::string text;
    QString caption;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateLabel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<LabelImpl>(form, desc);
}
