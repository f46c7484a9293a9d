/*
 * Turns Qt widget grabs into the tests' pixel form. A form grabs its window widget. A control
 * grabs its own widget or, when it has none, its bounds within the parent widget.
 */
#include "Grab.h"

#include "QtWidgets.h"
#include "ToPixels.h"

#include <QImage>

using namespace platform;

TPixels platform::ToPixels(const QImage& grabbed)
{
    QImage image = grabbed;
    // Tests count 96-dpi pixels whatever the screen's density.
    if (image.devicePixelRatio() != 1.0) {
        const QSize logical = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
        // Example: a 200×100 image at ratio 2 becomes 100×50 logical pixels.
        image = image.scaled(logical); // nearest neighbour by default
    }
    // ARGB32 holds each pixel as one 32-bit word, so a scan line copies straight into the vector.
    image = image.convertToFormat(QImage::Format_ARGB32);
    TPixels pixels;
    pixels.width = image.width();
    pixels.height = image.height();
    pixels.argb.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        pixels.argb.insert(pixels.argb.end(), row, row + image.width());
    }
    return pixels;
}

TPixels Grab(const TForm& form)
{
    return ToPixels(form.Private().widget->grab().toImage());
}

TPixels Grab(const TControl& control)
{
    const TControl::Impl& impl = control.Private();
    if (impl.widget) {
        return ToPixels(impl.widget->grab().toImage());
    }
    return ToPixels(impl.parentWidget->grab(ToQRect(impl.bounds)).toImage());
}
