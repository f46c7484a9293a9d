#include "Controls.h"
#include "Form.h"
#include "Win32.h"

using namespace platform;

namespace {

struct LabelImpl final : TControl::Impl
{
    LabelImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
        , autoSize(desc.autoSize)
        , caption(desc.caption)
    {
        Fit();
    }

    void Fit()
    {
        if (autoSize) {
            const SIZE size = MeasureText(font, caption);
            SetBounds(left, top, size.cx, size.cy);
        }
    }

    // Drawn transparent, as labels are under visual styles.
    void Paint(HDC dc) const override { DrawFaceText(dc, DeviceBounds(), font, caption, DT_LEFT | DT_TOP); }

    bool autoSize;
    std::string caption;
};

} // namespace

TLabel::TLabel(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, std::make_unique<LabelImpl>(owner, desc))
{
}

std::string TLabel::Caption() const
{
    return static_cast<const LabelImpl&>(Private()).caption;
}

void TLabel::SetCaption(const std::string& caption)
{
    auto& label = static_cast<LabelImpl&>(Private());
    if (caption == label.caption) {
        return;
    }
    label.Repaint();
    label.caption = caption;
    label.Fit();
    label.Repaint();
}
