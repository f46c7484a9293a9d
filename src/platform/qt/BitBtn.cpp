#include "QtWidgets.h"
#include "RetryGlyph.h"

#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

using namespace platform;

namespace {

constexpr int GlyphSpacing = 4;

// Draws its own glyph and caption so that both sit centred together with a
// fixed gap, whatever the style would do with an icon, and shows the focus as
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
        const int glyphWidth = glyph ? RetryGlyphSize + GlyphSpacing : 0;
        const int shift = isDown() ? 1 : 0;
        int x = (width() - glyphWidth - textWidth) / 2 + shift;
        if (glyph) {
            DrawRetryGlyph(painter, x, (height() - RetryGlyphSize) / 2 + shift, isEnabled());
            x += glyphWidth;
        }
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
