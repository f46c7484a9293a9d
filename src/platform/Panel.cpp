// A panel once for every backend; its caption is the backend's to show.
#include "Backend.h"
#include "Controls.h"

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
