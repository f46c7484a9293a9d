// A panel as an element with a canvas for its face, which the shared code
// paints (PaintPanelFace) through a painter onto whole device pixels.
#include "Page.h"
#include "Painter.h"

using namespace platform;

namespace {

// Packs the channels as 0xRRGGBB for the page, e.g. red 0x12, green 0x34, blue 0x56 gives
// 0x123456.
int Rgb(TRgb colour)
{
    return colour.red << 16 | colour.green << 8 | colour.blue;
}

class PanelPainter final : public Painter
{
public:
    explicit PanelPainter(int element)
        : element(element)
    {
    }

    void Fill(const TRect& rect, TRgb colour) override
    {
        page_face_fill(element, rect.left, rect.top, rect.width, rect.height, Rgb(colour));
    }

    void Bevel(const TRect& frame, TRgb topLeft, TRgb bottomRight) override
    {
        // The last column and row inside the frame, so the bevel stays within it.
        const int right = frame.Right() - 1;
        const int bottom = frame.Bottom() - 1;
        Fill({frame.left, frame.top, frame.width, 1}, topLeft);
        Fill({frame.left, frame.top, 1, frame.height}, topLeft);
        // Drawn after the top-left edges, so the two shared corners (top right and bottom left)
        // end in the bottomRight colour.
        Fill({frame.left, bottom, frame.width, 1}, bottomRight);
        Fill({right, frame.top, 1, frame.height}, bottomRight);
    }

    // A panel's caption, centred; labels and pictures are elements of their own.
    void Text(const ControlCore&, const TRect& box, const std::string& text, TTextPlace) override
    {
        // The placement and the control are not used; the caption goes into the whole box.
        page_face_text(element, box.left, box.top, box.width, box.height, text.c_str());
    }

private:
    int element;
};

struct PanelImpl final : TControl::Impl
{
    PanelImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc, ElementKind::Panel)
        , outer(desc.bevelOuter)
        , inner(desc.bevelInner)
    {
        // The member initialisers have run by now, so the first face already shows the bevels and
        // is there before any resize.
        Redraw();
    }

    void SetBounds(int left, int top, int width, int height) override
    {
        // Compared before the base class takes the new bounds. A move alone never redraws, since
        // the face is painted in the panel's own coordinates from 0,0.
        const bool resized = width != bounds.width || height != bounds.height;
        Impl::SetBounds(left, top, width, height);
        if (resized) {
            Redraw();
        }
    }

    void SetText(const std::string& newText) override
    {
        // Setting the same text again draws nothing.
        if (newText != text) {
            text = newText;
            Redraw();
        }
    }

    // Repaint is const while Redraw changes the canvas, hence the cast.
    void Repaint() const override { const_cast<PanelImpl*>(this)->Redraw(); }

    void Redraw() override
    {
        page_face_begin(element, bounds.width, bounds.height);
        PanelPainter painter(element);
        const TRect client {0, 0, bounds.width, bounds.height};
        PaintPanelFace(painter, *this, client, client, outer, inner, text);
    }

    void Event(EventKind kind, int, int) override
    {
        if (kind == EventKind::Click) {
            Clicked();
        }
    }

    TBevelCut outer;
    TBevelCut inner;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreatePanel(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<PanelImpl>(form, desc);
}
