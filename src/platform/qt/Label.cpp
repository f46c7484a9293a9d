#include "QtWidgets.h"

#include <QPainter>

using namespace platform;

namespace {

struct LabelImpl final : TControl::Impl
{
    LabelImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
        , caption(ToQString(desc.caption))
    {
    }

    std::string Text() const override { return ToStdString(caption); }
    void SetText(const std::string& text) override { caption = ToQString(text); }

    // Drawn transparent, as labels are under visual styles.
    void Paint(QPainter& painter) const override
    {
        painter.setPen(Qt::black);
        DrawText(painter, bounds, font, caption, Qt::AlignLeft | Qt::AlignTop);
    }

    QString caption;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateLabel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<LabelImpl>(form, desc);
}
