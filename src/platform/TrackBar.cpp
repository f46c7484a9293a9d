// A track bar once for every backend; the backend gives the bar and reports
// its scrolls (ControlCore::Changed).
#include "Backend.h"
#include "Controls.h"

TTrackBar::TTrackBar(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, platform::CreateTrackBar(owner, desc))
{
}

int TTrackBar::Position() const
{
    return Core().Position();
}

void TTrackBar::SetPosition(int position)
{
    Core().SetPosition(position);
}

int TTrackBar::Min() const
{
    return Core().minimum;
}

int TTrackBar::Max() const
{
    return Core().maximum;
}
