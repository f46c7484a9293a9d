#include "Application.h"
#include "Controls.h"
#include "Form.h"
#include "QtWidgets.h"

#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

using namespace platform;

namespace {

constexpr int GlyphSpacing = 4;
constexpr int FocusInset = 3;
constexpr int RetryModalResult = 4;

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
            DrawFocusFrame(painter, rect().adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset), ink);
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
        modalResult = desc.buttonKind == TBitBtnKind::Retry ? RetryModalResult : 0;
    }

    QPushButton* button = nullptr; // owned by its parent widget
    int modalResult = 0;
};

} // namespace

TBitBtn::TBitBtn(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, std::make_unique<BitBtnImpl>(owner, desc))
{
    QObject::connect(static_cast<BitBtnImpl&>(Private()).button, &QPushButton::clicked,
        [this] { DispatchEvent([this] { Click(); }); });
}

std::string TBitBtn::Caption() const
{
    return ToStdString(static_cast<const BitBtnImpl&>(Private()).button->text());
}

void TBitBtn::Click()
{
    // The window is never modal, so the result only records the click.
    if (const int result = static_cast<const BitBtnImpl&>(Private()).modalResult) {
        Owner().ModalResult = result;
    }
    if (OnClick) {
        OnClick();
    }
}
