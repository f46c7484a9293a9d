// Draws a contact sheet of the six pictures from their text art, each at four
// times its size on a light background with its name underneath. The strips
// are shown in two halves so the sheet stays a sensible width. The names use
// a few hand-drawn letters of our own rather than a system font.
//   gondravi_sheet <assets dir> <out.png>

#include "TextArt.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Art = TextArt;

// Scale enlarges sprites and strips; LetterScale enlarges the label glyphs separately.
constexpr int Scale = 4;
constexpr int Margin = 24;
constexpr int LabelGap = 10;
constexpr int LetterScale = 4;

const QRgb background = qRgb(236, 238, 228);
const QRgb frame = qRgb(190, 194, 180);
const QRgb ink = qRgb(32, 32, 32);
const QRgb paper = qRgb(255, 255, 255);
const QRgb labelInk = qRgb(70, 80, 120);

// Five by seven letters, just the ones the names need.
const std::map<char, Art> letters = {
    {'t', {"..#..", "..#..", "#####", "..#..", "..#..", "..#..", "...##"}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."}},
    {'j', {"...#.", ".....", "..##.", "...#.", "...#.", "#..#.", ".##.."}},
    {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
};

// Copies count columns from every row, starting at first. substr shortens the part if the range
// runs past a row's end and throws if first lies beyond it.
Art Columns(const Art& art, std::size_t first, std::size_t count)
{
    Art part;
    for (const std::string& row : art) {
        part.push_back(row.substr(first, count));
    }
    return part;
}

int ArtWidth(const Art& art)
{
    // Width comes from the first row, so callers need at least one row and rows of equal length.
    return static_cast<int>(art.front().size());
}

int ArtHeight(const Art& art)
{
    return static_cast<int>(art.size());
}

// Fills with no clipping, so the caller must keep the rectangle inside the image.
void Fill(QImage& image, int left, int top, int width, int height, QRgb colour)
{
    for (int y = top; y < top + height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + left, line + left + width, colour);
    }
}

// Each art pixel becomes a scale by scale block. With drawOff false, '.' pixels are left
// untouched, so labels sit on the background.
void DrawArt(QImage& image, const Art& art, int left, int top, int scale, QRgb on, QRgb off, bool drawOff)
{
    for (int y = 0; y < ArtHeight(art); ++y) {
        for (int x = 0; x < ArtWidth(art); ++x) {
            const bool set = art[y][x] == '#';
            if (set || drawOff) {
                Fill(image, left + x * scale, top + y * scale, scale, scale, set ? on : off);
            }
        }
    }
}

constexpr int LabelHeight = 7 * LetterScale;

void DrawLabel(QImage& image, const std::string& text, int left, int top)
{
    for (const char c : text) {
        // letters.at throws for any character without a glyph, and main's catch reports it. The
        // off colour 0 is never drawn, because drawOff is false.
        DrawArt(image, letters.at(c), left, top, LetterScale, labelInk, 0, false);
        // Advances six letter columns per character: five for the glyph and one for spacing.
        left += 6 * LetterScale;
    }
}

struct Tile
{
    std::string name;
    Art art;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: gondravi_sheet <assets dir> <out.png>\n";
        return 2;
    }
    try {
        const std::string dir = argv[1];
        const auto art = [&](const char* name) { return ReadTextArt(dir + '/' + name + ".txt"); };
        const Art ground = art("jd");
        const Art ceiling = TurnedHalf(ground);
        // With an odd width the second half gets the extra column, so 101 columns split into 50
        // and 51.
        const std::size_t half = ground.front().size() / 2;

        const std::vector<Tile> sprites
            = {{"t", art("t")}, {"tl", art("tl")}, {"tr", art("tr")}, {"k", art("k")}};
        const std::vector<Tile> strips = {
            {"jd", Columns(ground, 0, half)},
            {"jd", Columns(ground, half, ground.front().size() - half)},
            {"ju", Columns(ceiling, 0, half)},
            {"ju", Columns(ceiling, half, ceiling.front().size() - half)},
        };

        // Sprites share one row, with a margin before the first one and after each one.
        int spritesWidth = Margin;
        int spritesHeight = 0;
        for (const Tile& tile : sprites) {
            spritesWidth += ArtWidth(tile.art) * Scale + Margin;
            spritesHeight = std::max(spritesHeight, ArtHeight(tile.art) * Scale);
        }
        int stripsWidth = 0;
        for (const Tile& tile : strips) {
            // Strips are stacked one under another, so only the widest strip sets the width.
            stripsWidth = std::max(stripsWidth, ArtWidth(tile.art) * Scale + 2 * Margin);
        }
        const int rowHeight = LabelGap + LabelHeight + Margin;
        // Every strip is given the first strip's height.
        const int stripHeight = ArtHeight(strips.front().art) * Scale;
        const int width = std::max(spritesWidth, stripsWidth);
        // The height is the top margin, the sprite row with its label row, then each strip with
        // its own label row. Each label row is 10 + 28 + 24 = 62 pixels.
        const int height = Margin + spritesHeight + rowHeight
            + static_cast<int>(strips.size()) * (stripHeight + rowHeight);

        QImage sheet(width, height, QImage::Format_RGB32);
        sheet.fill(background);

        // Sprites stand on one base line, as they do in the game.
        int left = Margin;
        for (const Tile& tile : sprites) {
            const int w = ArtWidth(tile.art) * Scale;
            const int h = ArtHeight(tile.art) * Scale;
            // Aligns sprite bottoms, so a shorter sprite starts lower.
            const int top = Margin + spritesHeight - h;
            // The frame is one pixel larger on every side and drawn first; the art then covers all
            // but a one-pixel border. Margin leaves room for the pixel at left - 1.
            Fill(sheet, left - 1, top - 1, w + 2, h + 2, frame);
            DrawArt(sheet, tile.art, left, top, Scale, ink, paper, true);
            DrawLabel(sheet, tile.name, left, Margin + spritesHeight + LabelGap);
            left += w + Margin;
        }

        int top = Margin + spritesHeight + rowHeight;
        for (const Tile& tile : strips) {
            const int w = ArtWidth(tile.art) * Scale;
            Fill(sheet, Margin - 1, top - 1, w + 2, stripHeight + 2, frame);
            DrawArt(sheet, tile.art, Margin, top, Scale, ink, paper, true);
            DrawLabel(sheet, tile.name, Margin, top + stripHeight + LabelGap);
            top += stripHeight + rowHeight;
        }

        // Saves as PNG whatever extension the path has.
        if (!sheet.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "gondravi_sheet: " << error.what() << '\n';
        return 1;
    }
}
