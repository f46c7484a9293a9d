// What the shared layer draws: the paint list of a container and the focus
// frame, over the backend's painter.
#include "Painter.h"

#include "PictureFit.h"

namespace platform {

void PaintGraphics(Painter& painter, const GraphicList& graphics, const TRect& part)
{
    graphics.Painting();
    for (const ControlCore* graphic : graphics.Items()) {
        if (!graphic->visible) {
            continue;
        }
        const TRect bounds = graphic->Bounds();
        const TRect reached = bounds.Intersected(part);
        if (reached.Empty()) {
            continue;
        }
        if (graphic->kind == TControlKind::Label) {
            painter.Text(*graphic, bounds, graphic->Text(), TTextPlace::TopLeft);
        } else if (graphic->kind == TControlKind::Image && graphic->picture.width > 0) {
            const TFit fit = FitPicture(graphic->picture.width, graphic->picture.height, bounds.width,
                bounds.height, graphic->stretch, graphic->proportional);
            painter.Picture(*graphic, {bounds.left, bounds.top, fit.width, fit.height}, reached);
        }
    }
}

void PaintFocusFrame(Painter& painter, const TRect& rect, TRgb colour)
{
    // Whole pixels, so that a scaled screen widens the dots instead of blurring them.
    const auto dot = [&painter, &rect, colour](int x, int y) {
        if ((x - rect.left + y - rect.top) % 2 == 0) {
            painter.Fill({x, y, 1, 1}, colour);
        }
    };
    const int right = rect.Right() - 1;
    const int bottom = rect.Bottom() - 1;
    for (int x = rect.left; x <= right; ++x) {
        dot(x, rect.top);
        dot(x, bottom);
    }
    for (int y = rect.top + 1; y < bottom; ++y) {
        dot(rect.left, y);
        dot(right, y);
    }
}

} // namespace platform
