/*
 * Implements an image control that keeps its picture as a one-bit GDI bitmap. TakePicture converts
 * each loaded TBitmap, setting a bit wherever a pixel equals the transparent colour and freeing
 * any earlier bitmap. PaintPicture stretches the stored bitmap into the drawn rectangle, and the
 * destructor frees it.
 */
#include "Win32.h"

#include <vector>

using namespace platform;

namespace {

struct ImageImpl final : TControl::Impl
{
    ImageImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
    }

    ~ImageImpl() override
    {
        if (picture) {
            DeleteObject(picture);
        }
    }
    ImageImpl(const ImageImpl&) = delete;
    ImageImpl& operator=(const ImageImpl&) = delete;

    // Decodes once per load into a one-bit bitmap, white set, so that painting
    // only blits: copied when opaque, ANDed when transparent, which leaves
    // what lies behind wherever the picture is white.
    void TakePicture(const TBitmap& bitmap) override
    {
        // Monochrome rows passed to CreateBitmap must be word-aligned: a width of 20 gives
        // ((20+15)/16)*2 = 4 bytes.
        const int stride = ((bitmap.Width() + 15) / 16) * 2;
        std::vector<BYTE> bits(
            static_cast<std::size_t>(stride) * static_cast<std::size_t>(bitmap.Height()), 0);
        const TRgb white = bitmap.TransparentColour();
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                // Every other colour leaves its bit at 0, so the picture is reduced to black and
                // white.
                if (bitmap.Colour(bitmap.PixelIndex(x, y)) == white) {
                    bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
                }
            }
        }
        if (picture) {
            DeleteObject(picture);
        }
        picture = CreateBitmap(bitmap.Width(), bitmap.Height(), 1, 1, bits.data());
        pictureWidth = bitmap.Width();
        pictureHeight = bitmap.Height();
    }

    void PaintPicture(HDC dc, const RECT& drawn) const override
    {
        if (!picture) {
            return;
        }
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, picture);
        SetTextColor(dc, RGB(0, 0, 0));
        // Black text and a white background map the source's 0 bits to black and its 1 bits to
        // white when blitting to a colour DC.
        SetBkColor(dc, RGB(255, 255, 255));
        // Nearest neighbour: the pixels stay square.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top, source, 0,
            0, pictureWidth, pictureHeight, transparent ? SRCAND : SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }

    HBITMAP picture = nullptr;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateImage(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<ImageImpl>(form, desc);
}
