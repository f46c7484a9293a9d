#include "ButtonGlyph.h"
#include "QtWidgets.h"

#include <QImage>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

using namespace platform;

namespace {

// The glyph's pixels as the toolkit's picture, made once for each state.
const QImage& GlyphImage(bool enabled)
{
    static const auto make = [](const TGlyphImage& glyph) {
        QImage image(glyph.width, glyph.height, QImage::Format_ARGB32);
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                image.setPixel(x, y, glyph.argb[static_cast<std::size_t>(y * glyph.width + x)]);
            }
        }
        return image;
    };
    static const QImage normal = make(RetryGlyph(true));
    static const QImage greyed = make(RetryGlyph(false));
    return enabled ? normal : greyed;
}

// Draws its own glyph and caption where the shared code places them, whatever
// the style would do with an icon, and shows the focus as
// a dotted frame inside its edge (the style shows it only after Tab moves it
// through the toolkit, which the form does itself).
class BitBtnButton final : public QPushButton
{
public:
    BitBtnButton(QWidget* parent, const TControlDesc& desc)
        : QPushButton(ToQString(desc.caption), parent)
        , glyph(desc.buttonKind == TBitBtnKind::Retry)
    {
        setAutoDefault(false);
        setDefault(false);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, option);

        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(text());
        const int shift = isDown() ? 1 : 0;
        const TButtonContent content = PlaceButtonContent(width(), height(), textWidth, glyph);
        if (glyph) {
            // Whole device pixels of the glyph's, never smoothed.
            const QImage& image = GlyphImage(isEnabled());
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(
                QRect(content.glyphLeft + shift, content.glyphTop + shift, image.width(), image.height()),
                image);
        }
        const int x = content.captionLeft + shift;
        const QColor ink
            = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        painter.setPen(ink);
        painter.drawText(QRect(x, shift, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (hasFocus()) {
            QtPainter frame(painter, rect());
            PaintFocusFrame(frame,
                ToRect(rect().adjusted(
                    ButtonFocusInset, ButtonFocusInset, -ButtonFocusInset, -ButtonFocusInset)),
                ToRgb(ink));
        }
    }

private:
    bool glyph;
};

struct BitBtnImpl final : TControl::Impl
{
    BitBtnImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
        button = new BitBtnButton(parentWidget, desc);
        AdoptWidget(button, desc);
        QObject::connect(button, &QPushButton::clicked, [this] { Clicked(); });
    }

    std::string Text() const override { return ToStdString(button->text()); }
    void SetText(const std::string& text) override { button->setText(ToQString(text)); }

    QPushButton* button = nullptr; // owned by its parent widget
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateBitBtn(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<BitBtnImpl>(form, desc);
}
