#include "Controls.h"
#include "Form.h"
#include "PictureFit.h"
#include "QtWidgets.h"

#include <QPainter>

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
        const TFit fit = FitPicture(
            picture.width(), picture.height(), bounds.width(), bounds.height(), stretch, proportional);
        return {fit.width, fit.height};
    }

    void Paint(QPainter& painter) const override
    {
        if (picture.isNull()) {
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(bounds.topLeft(), DrawnSize()), picture);
    }

    bool PaintsWithinBounds() const override
    {
        const QSize drawn = DrawnSize();
        return drawn.width() <= bounds.width() && drawn.height() <= bounds.height();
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
