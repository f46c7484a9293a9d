#include "Controls.h"
#include "Form.h"
#include "QtWidgets.h"

#include <QPainter>

#include <cmath>

using namespace platform;

namespace {

struct ImageImpl final : TControl::Impl
{
    ImageImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
        , autoSize(desc.autoSize)
        , transparent(desc.transparent)
        , stretch(desc.stretch)
        , proportional(desc.proportional)
    {
    }

    // Decodes once per load so that painting only blits.
    void Load(const TBitmap& bitmap)
    {
        // The bits read as the toolkit's own one-bit format, their two
        // colours (or see-through) in its colour table, converted in one go.
        QImage bits(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Stride(), QImage::Format_Mono);
        const TRgb see = bitmap.TransparentColour();
        QList<QRgb> colours;
        for (int i = 0; i < 2; ++i) {
            const TRgb c = bitmap.Colour(i);
            colours.push_back(transparent && c == see ? 0u : qRgb(c.red, c.green, c.blue));
        }
        bits.setColorTable(colours);
        picture = bits.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (autoSize && !picture.isNull()) {
            SetBounds(QRect(bounds.topLeft(), picture.size()));
        }
        Repaint();
    }

    QSize DrawnSize() const
    {
        const int w = picture.width();
        const int h = picture.height();
        const int cw = bounds.width();
        const int ch = bounds.height();
        if (w == 0 || h == 0) {
            return {};
        }
        if (!stretch && !(proportional && (w > cw || h > ch))) {
            return {w, h};
        }
        if (!proportional) {
            return {cw, ch};
        }
        // The ratio is a double and the products are taken at extended
        // precision, as the layout's own drawing did: 44 * (41 / 44) lands a
        // hair below 41, and the runner is drawn one column narrower.
        const double ratio = static_cast<double>(w) / h;
        const auto scaled
            = [](int side, long double factor) { return static_cast<int>(std::trunc(side * factor)); };
        if (w > h) {
            int dh = scaled(cw, 1.0L / ratio);
            int dw = cw;
            if (dh > ch) {
                dh = ch;
                dw = scaled(ch, ratio);
            }
            return {dw, dh};
        }
        int dw = scaled(ch, ratio);
        int dh = ch;
        if (dw > cw) {
            dw = cw;
            dh = scaled(cw, 1.0L / ratio);
        }
        return {dw, dh};
    }

    void Paint(QPainter& painter) const override
    {
        if (picture.isNull()) {
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(bounds.topLeft(), DrawnSize()), picture);
    }

    bool autoSize;
    bool transparent;
    bool stretch;
    bool proportional;
    QImage picture;
};

} // namespace

TImage::TImage(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, std::make_unique<ImageImpl>(owner, desc))
{
    bitmap.OnChange = [this] { static_cast<ImageImpl&>(Private()).Load(bitmap); };
}

TImage::~TImage() = default;

TBitmap& TImage::Bitmap()
{
    return bitmap;
}

int TImage::DrawnWidth() const
{
    return static_cast<const ImageImpl&>(Private()).DrawnSize().width();
}

int TImage::DrawnHeight() const
{
    return static_cast<const ImageImpl&>(Private()).DrawnSize().height();
}
