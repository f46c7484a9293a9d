// A picture control once for every backend: loading, AutoSize and where the
// picture is drawn; the backend decodes and draws the pixels.
#include "Backend.h"
#include "Controls.h"
#include "PictureFit.h"

using namespace platform;

namespace {

TFit Drawn(const TImage& image, const TBitmap& bitmap)
{
    const ControlCore& core = image.Core();
    return FitPicture(
        bitmap.Width(), bitmap.Height(), image.Width(), image.Height(), core.stretch, core.proportional);
}

} // namespace

TImage::TImage(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, CreateImage(owner, desc))
{
    bitmap.OnChange = [this] {
        ControlCore& image = Core();
        image.picture = {bitmap.Width(), bitmap.Height()};
        image.TakePicture(bitmap);
        if (bitmap.Width() > 0 && bitmap.Height() > 0) {
            image.FitTo({bitmap.Width(), bitmap.Height()});
        }
        image.Repaint();
    };
}

TImage::~TImage() = default;

TBitmap& TImage::Bitmap()
{
    return bitmap;
}

int TImage::DrawnWidth() const
{
    return Drawn(*this, bitmap).width;
}

int TImage::DrawnHeight() const
{
    return Drawn(*this, bitmap).height;
}
