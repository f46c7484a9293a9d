#pragma once
// Private to the platform layer: what the shared layer draws with. A backend
// implements it on its toolkit for one paint of one control; coordinates are
// layout pixels in that control's client area. The shared code decides what
// is drawn where (a panel's face below); a control the toolkit draws natively
// (a push button, a slider) needs none of it.

#include "Backend.h"
#include "Bitmap.h"
#include "Form.h"

#include <string>

namespace platform {

class Painter
{
public:
    virtual ~Painter() = default;
    virtual void Fill(const TRect& rect, TRgb colour) = 0;
    // A bevel one pixel wide just inside frame: the top and left edges in
    // one colour, then the bottom and right ones in the other.
    virtual void Bevel(const TRect& frame, TRgb topLeft, TRgb bottomRight) = 0;
    // A line of the control's text in black, centred in area.
    virtual void CentredText(const TRect& area, const std::string& text) = 0;
};

// A panel's face where part needs it: the fill, the bevels of its two cuts
// from the outside in, and the caption centred within them.
void PaintPanelFace(Painter& painter, const TRect& client, const TRect& part, TBevelCut outer,
    TBevelCut inner, const std::string& caption);

} // namespace platform
