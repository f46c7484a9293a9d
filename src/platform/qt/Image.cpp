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
        QImage converted(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32_Premultiplied);
        const TRgb see = bitmap.TransparentColour();
        for (int y = 0; y < bitmap.Height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(converted.scanLine(y));
            for (int x = 0; x < bitmap.Width(); ++x) {
                const TRgb c = bitmap.Colour(bitmap.PixelIndex(x, y));
                row[x] = transparent && c == see ? 0u : qRgb(c.red, c.green, c.blue);
            }
        }
        picture = converted;
        if (autoSize && !picture.isNull()) {
            SetBounds(QRect(bounds.topLeft(), picture.size()));
        }
        Repaint();
    }

    QSize DrawnSize() const
    {
        const TFit fit
            = FitPicture(picture.width(), picture.height(), bounds.width(), bounds.height(), stretch, proportional);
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
