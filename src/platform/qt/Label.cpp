#include "Controls.h"
#include "Form.h"
#include "QtWidgets.h"

#include <QPainter>

using namespace platform;

namespace {

struct LabelImpl final : TControl::Impl
{
    LabelImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
        , autoSize(desc.autoSize)
        , caption(ToQString(desc.caption))
    {
        Fit();
    }

    void Fit()
    {
        if (autoSize) {
            SetBounds(QRect(bounds.topLeft(), MeasureText(font, caption)));
        }
    }

    // Drawn transparent, as labels are under visual styles.
    void Paint(QPainter& painter) const override
    {
        painter.setPen(Qt::black);
        DrawText(painter, bounds, font, caption, Qt::AlignLeft | Qt::AlignTop);
    }

    bool autoSize;
    QString caption;
};

} // namespace

TLabel::TLabel(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, std::make_unique<LabelImpl>(owner, desc))
{
}

std::string TLabel::Caption() const
{
    return ToStdString(static_cast<const LabelImpl&>(Private()).caption);
}

void TLabel::SetCaption(const std::string& caption)
{
    auto& label = static_cast<LabelImpl&>(Private());
    const QString text = ToQString(caption);
    if (text == label.caption) {
        return;
    }
    label.caption = text;
    label.Fit();
    label.Repaint();
}
