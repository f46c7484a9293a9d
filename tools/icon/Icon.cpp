// Draws the icon "MAINICON" from the standing runner's text art: the runner in
// grey inside a white outline on a transparent background, as PNGs of the nine
// sizes and one .ico holding all of them.
//   gondravi_icon <t.txt> <out dir>

#include "TextArt.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sizes run largest first, and main relies on that order twice: each directory entry reads
// iconSizes[i] for the i-th entry, and only the first size, 256, is kept as PNG.
const int iconSizes[] = {256, 128, 64, 48, 40, 32, 24, 20, 16};

// Each art pixel becomes a block this big before the picture is scaled down,
// so that every size is an average of the same fine drawing.
constexpr int Fine = 16;
// The outline radius is in fine pixels, so 22 of the 16 per art pixel gives a white border about
// 1.4 art pixels wide before scaling.
constexpr int OutlineRadius = 22;

// Builds the picture at Fine times the art's size in three layers: a grey mask of the body, a
// second mask of the body grown by a disc, and the composed ARGB image. Expects non-empty art
// whose rows are all as long as the first.
QImage DrawFine(const std::vector<std::string>& art)
{
    const int artWidth = static_cast<int>(art.front().size());
    const int artHeight = static_cast<int>(art.size());
    // Leaves room for the outline plus one spare art pixel on each side. A 12 by 14 art gives
    // 14*16 + 44 + 32 = 300, so a disc stamped from any body pixel stays inside the image.
    const int side = std::max(artWidth, artHeight) * Fine + 2 * OutlineRadius + 2 * Fine;
    // Centres the art: a width of 12 in a side of 300 gives a left edge of (300 - 192) / 2 = 54.
    const int left = (side - artWidth * Fine) / 2;
    const int top = (side - artHeight * Fine) / 2;

    QImage body(side, side, QImage::Format_Grayscale8);
    body.fill(0);
    for (int y = 0; y < artHeight; ++y) {
        for (int x = 0; x < artWidth; ++x) {
            if (art[y][x] == '#') {
                for (int dy = 0; dy < Fine; ++dy) {
                    std::uint8_t* line = body.scanLine(top + y * Fine + dy);
                    std::fill(line + left + x * Fine, line + left + (x + 1) * Fine, 255);
                }
            }
        }
    }

    // The outline is the body grown by a disc: round corners at every size.
    std::vector<int> disc;
    for (int dy = -OutlineRadius; dy <= OutlineRadius; ++dy) {
        // Half-width of the disc for each row offset: 22 at dy = 0 and 0 at dy = ±22, so each row
        // fills 2*span+1 pixels.
        disc.push_back(static_cast<int>(std::sqrt(double(OutlineRadius * OutlineRadius - dy * dy))));
    }
    QImage outline(side, side, QImage::Format_Grayscale8);
    outline.fill(0);
    for (int y = 0; y < side; ++y) {
        const std::uint8_t* line = body.constScanLine(y);
        for (int x = 0; x < side; ++x) {
            // Background pixels add nothing. Every body pixel stamps the whole disc, which also
            // covers the body itself, so the outline mask contains the body.
            if (line[x] == 0) {
                continue;
            }
            for (int dy = -OutlineRadius; dy <= OutlineRadius; ++dy) {
                const int span = disc[dy + OutlineRadius];
                // y + dy and x ± span stay in range because the margin from the side computation
                // is wider than OutlineRadius on every side of the art.
                std::uint8_t* out = outline.scanLine(y + dy);
                std::fill(out + x - span, out + x + span + 1, 255);
            }
        }
    }

    const QRgb grey = qRgba(112, 112, 112, 255);
    const QRgb white = qRgba(255, 255, 255, 255);
    QImage fine(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(fine.scanLine(y));
        const std::uint8_t* b = body.constScanLine(y);
        const std::uint8_t* o = outline.constScanLine(y);
        for (int x = 0; x < side; ++x) {
            // The body wins over the outline, so white shows only as the ring outside the grey,
            // and everything else is fully transparent.
            out[x] = b[x] ? grey : o[x] ? white : qRgba(0, 0, 0, 0);
        }
    }
    return fine;
}

// Encodes into memory so the same bytes can be written as a PNG and embedded as the 256 entry of
// the .ico.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        throw std::runtime_error("cannot encode PNG");
    }
    return bytes;
}

// Writes little-endian, as the BMP header and the ICO directory need; only the low 16 bits of
// value are used.
void Put16(QByteArray& out, std::uint32_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An icon entry as a 32-bit bitmap: the colour rows bottom-up, then the
// one-bit mask that older readers use, set where the image is see-through.
QByteArray IconBitmap(const QImage& image)
{
    const int side = image.width();
    // Mask rows are padded to whole 32-bit words: side 20 gives (20+31)/32*4 = 4 bytes, side 48
    // gives 8.
    const int maskStride = (side + 31) / 32 * 4;
    QByteArray out;
    Put32(out, 40);
    Put32(out, side);
    // The height field counts the colour image and the mask together, hence twice the side.
    Put32(out, 2 * side);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    // Pixel data size, colour plus mask: a 16-pixel entry gives 1024 + 64 = 1088 bytes.
    Put32(out, side * side * 4 + maskStride * side);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    // Rows go bottom-up, as bitmaps store them, with channels in blue, green, red, alpha order.
    // main converts to non-premultiplied ARGB32, so the alpha here is straight.
    for (int y = side - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            out.append(static_cast<char>(qAlpha(line[x])));
        }
    }
    for (int y = side - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        for (int x = 0; x < side; ++x) {
            if (qAlpha(line[x]) == 0) {
                // The leftmost pixel is bit 7 of each byte, so x = 9 sets 0x40 in byte 1.
                mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(mask);
    }
    return out;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2, kept apart from 1, which means drawing or writing
    // failed.
    if (argc != 3) {
        std::cerr << "usage: gondravi_icon <t.txt> <out dir>\n";
        return 2;
    }
    try {
        const QString outDir = QString::fromLocal8Bit(argv[2]);
        const QImage fine = DrawFine(ReadTextArt(argv[1]));

        std::vector<QByteArray> entries;
        for (const int size : iconSizes) {
            // Every size is smoothly scaled from the same fine picture, then converted to straight
            // ARGB32, which IconBitmap reads channel by channel.
            const QImage image = fine.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .convertToFormat(QImage::Format_ARGB32);
            const QByteArray png = Png(image);
            WriteFile(QStringLiteral("%1/gondravi-%2.png").arg(outDir).arg(size), png);
            // Large entries stay PNG-compressed; the rest are plain bitmaps,
            // which every reader understands.
            entries.push_back(size >= 256 ? png : IconBitmap(image));
        }

        QByteArray ico;
        // ICO header: a reserved 0, type 1 for an icon, then the number of entries.
        Put16(ico, 0);
        Put16(ico, 1);
        Put16(ico, static_cast<std::uint32_t>(entries.size()));
        // Image data starts after the 6-byte header and one 16-byte directory entry per size,
        // which is 6 + 16*9 = 150 for nine sizes.
        std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int size = iconSizes[i];
            // Width and height get one byte each, where 0 stands for 256.
            ico.append(static_cast<char>(size >= 256 ? 0 : size));
            ico.append(static_cast<char>(size >= 256 ? 0 : size));
            ico.append('\0');
            ico.append('\0');
            Put16(ico, 1);
            Put16(ico, 32);
            Put32(ico, static_cast<std::uint32_t>(entries[i].size()));
            Put32(ico, offset);
            // Each offset is the previous one plus that entry's size, which matches the order the
            // entries are appended in below.
            offset += static_cast<std::uint32_t>(entries[i].size());
        }
        for (const QByteArray& entry : entries) {
            ico.append(entry);
        }
        WriteFile(outDir + QStringLiteral("/gondravi.ico"), ico);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "gondravi_icon: " << error.what() << '\n';
        return 1;
    }
}
