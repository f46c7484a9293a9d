// A label once for every backend: its caption and AutoSize; the backend
// measures and draws the text.
#include "Backend.h"
#include "Controls.h"

using namespace platform;

namespace {

void Fit(ControlCore& label)
{
    if (label.autoSize) {
        label.FitTo(label.MeasureText(label.Text()));
    }
}

} // namespace

TLabel::TLabel(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, CreateLabel(owner, desc))
{
    Fit(Core());
}

std::string TLabel::Caption() const
{
    return Core().Text();
}

void TLabel::SetCaption(const std::string& caption)
{
    ControlCore& label = Core();
    if (caption == label.Text()) {
        return;
    }
    label.SetText(caption);
    Fit(label);
    label.Repaint();
}
