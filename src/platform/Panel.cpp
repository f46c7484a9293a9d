// A panel once for every backend: its caption, and its face drawn through
// the backend's painter.
#include "Backend.h"
#include "Controls.h"
#include "Painter.h"

namespace {

// Visual styles draw the window's background on panels: white like the form.
constexpr TRgb Face {255, 255, 255};
constexpr TRgb BevelLight {255, 255, 255};
constexpr TRgb BevelShadow {160, 160, 160};

} // namespace

void platform::PaintPanelFace(Painter& painter, const ControlCore& panel, const TRect& client,
    const TRect& part, TBevelCut outer, TBevelCut inner, const std::string& caption)
{
    painter.Fill(part, Face);
    TRect frame = client;
    for (const TBevelCut cut : {outer, inner}) {
        if (cut == TBevelCut::None) {
            continue;
        }
        const bool raised = cut == TBevelCut::Raised;
        painter.Bevel(frame, raised ? BevelLight : BevelShadow, raised ? BevelShadow : BevelLight);
        frame = {frame.left + 1, frame.top + 1, frame.width - 2, frame.height - 2};
    }
    if (!caption.empty()) {
        painter.Text(panel, frame, caption, TTextPlace::Centre);
    }
}

TPanel::TPanel(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, platform::CreatePanel(owner, desc))
{
}

std::string TPanel::Caption() const
{
    return Core().Text();
}

void TPanel::SetCaption(const std::string& caption)
{
    Core().SetText(caption);
}
