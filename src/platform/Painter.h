#pragma once
// Private to the platform layer: what the shared layer draws with. A backend
// implements it on its toolkit for one paint of one window; coordinates are
// layout pixels in that window's client area. The shared code decides what
// is drawn where: a panel's face, the graphic controls a container draws on
// itself and the focus frame below. A control the toolkit draws natively (a
// push button, a slider, the browser's form controls) needs none of it.

#include "Backend.h"
#include "Bitmap.h"
#include "Form.h"
#include "GraphicList.h"

#include <string>

namespace platform {

enum class TTextPlace
{
    TopLeft,
    Centre,
};

class Painter
{
public:
    virtual ~Painter() = default;
    virtual void Fill(const TRect& rect, TRgb colour) = 0;
    // A bevel one pixel wide just inside frame: the top and left edges in
    // one colour, then the bottom and right ones in the other.
    virtual void Bevel(const TRect& frame, TRgb topLeft, TRgb bottomRight) = 0;
    // A line of text in black, in the font of the control it belongs to (a
    // label's own, a panel's caption), placed in box; a label's shows only
    // within box.
    virtual void Text(const ControlCore& owner, const TRect& box, const std::string& text, TTextPlace place)
        = 0;
    // The one-bit picture the image last took (ControlCore::TakePicture),
    // scaled to drawn by whole source pixels, its see-through pixels leaving
    // what lies behind; only the part within area. Only a backend that paints
    // the graphic controls on their container (PaintGraphics) is asked for it.
    virtual void Picture(const ControlCore& /*image*/, const TRect& /*drawn*/, const TRect& /*area*/) { }
};

// A panel's face where part needs it: the fill, the bevels of its two cuts
// from the outside in, and the caption centred within them.
void PaintPanelFace(Painter& painter, const ControlCore& panel, const TRect& client, const TRect& part,
    TBevelCut outer, TBevelCut inner, const std::string& caption);

// The graphic controls (pictures, labels) of a container that reach into
// part, in stored order, each only within part.
void PaintGraphics(Painter& painter, const GraphicList& graphics, const TRect& part);

// The keyboard focus as the classic desktop shows it: every other pixel along
// the rectangle's edge from its top left (both top corners included).
void PaintFocusFrame(Painter& painter, const TRect& rect, TRgb colour);
// A push button's frame lies this far inside its edge.
constexpr int ButtonFocusInset = 3;

} // namespace platform
