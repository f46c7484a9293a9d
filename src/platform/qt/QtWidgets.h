#pragma once
// Private to the platform layer: the Qt side of forms and controls. Nothing
// outside src/platform includes this.

#include "Backend.h"
#include "Controls.h"
#include "Form.h"
#include "GraphicList.h"
#include "Keys.h"
#include "Painter.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QCloseEvent;
class QKeyEvent;
class QMoveEvent;
class QResizeEvent;
class QPainter;
class QPaintEvent;

namespace platform {

inline QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline TRect ToRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

inline QRect ToQRect(const TRect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

inline TRgb ToRgb(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
        static_cast<std::uint8_t>(colour.blue())};
}

inline std::string ToStdString(const QString& text)
{
    return text.toUtf8().toStdString();
}

// A font of the stored layout as we draw it: the old fixed font becomes our
// own pixel font (FontFile.h) at a whole multiple of its pixels, every other
// face the desktop's sans-serif.
QFont ResolveFont(const TFontDesc& desc, const QFont& parent);
QFont DefaultFont();

QSize MeasureText(const QFont& font, const QString& text);
// Draws in the painter's pen colour.
void DrawText(
    QPainter& painter, const QRect& area, const QFont& font, const QString& text, Qt::Alignment alignment);

// Keys between the toolkit and the form's handlers.
TKey VirtualKeyFromEvent(const QKeyEvent& event);
TShiftState ShiftFromModifiers(Qt::KeyboardModifiers modifiers);
int QtKeyFromVirtualKey(TKey key);

// The shared layer's painter (Painter.h) on a toolkit painter whose clip is
// part, the area being painted: fills go straight into the window's pixels
// where they can (DirectPixels.h), and the clip changes only where a text or
// a picture needs it.
class QtPainter final : public Painter
{
public:
    QtPainter(QPainter& painter, const QRect& part);
    void Fill(const TRect& rect, TRgb colour) override;
    void Bevel(const TRect& frame, TRgb topLeft, TRgb bottomRight) override;
    void Text(const ControlCore& owner, const TRect& box, const std::string& text, TTextPlace place) override;
    void Picture(const ControlCore& image, const TRect& drawn, const TRect& area) override;

private:
    void ClipTo(const QRect& area);

    QPainter& painter;
    QRect part;
    QRect clip;
    QRgb face = 0; // what the whole part was filled with, once filled
    bool filled = false;
};

// A widget that draws graphic controls (pictures, labels) in stored order.
class ContainerWidget : public QWidget
{
public:
    explicit ContainerWidget(QWidget* parent);
    // Repaints where a graphic moved: one rectangle around all that moved
    // since the last paint, which the toolkit paints and shows in one go.
    void UpdateMoved(const TRect& from, const TRect& to);
    QFont textFont;
    platform::GraphicList graphics;

protected:
    // Paints the update one rectangle at a time, each through PaintPart under
    // a clip of that rectangle: there the toolkit fills and blends on its fast
    // paths, and an update may be several rectangles (a label's beside the
    // moved pictures', an expose).
    void paintEvent(QPaintEvent* event) override;
    // The widget's own drawing of part, which is the painter's clip, ending
    // with the graphic controls (Painter.h's PaintGraphics).
    virtual void PaintPart(QtPainter& painter, const QRect& part) const = 0;
};

// The top-level window of a form.
class FormWidget final : public ContainerWidget
{
public:
    FormWidget(TForm::Impl& owner, const TFormDesc& desc);
    bool focusNextPrevChild(bool next) override;
    // Set when a fixed size is kept by putting it back rather than by limits.
    QSize heldSize;
    bool restoring = false; // a maximise is being undone

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void PaintPart(QtPainter& painter, const QRect& part) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm::Impl& owner;
    TRgb colour;
    bool fixedSize;
};

} // namespace platform

struct TControl::Impl : platform::ControlCore
{
    Impl(TForm& form, const TControlDesc& desc);
    ~Impl() override;

    // Windowed controls call this once their widget exists.
    void AdoptWidget(QWidget* widget, const TControlDesc& desc);
    // The widget that holds the control's children, if it may have any.
    virtual platform::ContainerWidget* Container() const { return nullptr; }
    // A picture control draws its picture scaled to drawn, only within area
    // (in its parent's coordinates, within the painter's clip).
    virtual void PaintPicture(QPainter&, const QRect& /*drawn*/, const QRect& /*area*/) const { }
    // A text of the control's as drawn (a label keeps its caption's).
    virtual QString TextToDraw(const std::string& text) const { return platform::ToQString(text); }
    bool IsGraphic() const override { return widget.isNull() && !windowed; }
    bool HoldsChildren() const override { return Container() != nullptr; }
    void Attached() override;
    void SetBounds(const QRect& rect);
    void SetBounds(int left, int top, int width, int height) override
    {
        SetBounds(QRect(left, top, width, height));
    }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool CanFocus() const override;
    bool Focused() const override;
    void SetFocus() override;
    void Repaint() const override;
    platform::TSize MeasureText(const std::string& text) const override;

    QPointer<platform::ContainerWidget> parentWidget;
    QFont font;
    bool windowed = false;
    QPointer<QWidget> widget;
};

struct TForm::Impl final : platform::FormCore
{
    Impl(TForm& form, const TFormDesc& desc);
    ~Impl() override;

    // Places the window's outer frame at the desktop's centre, again once the
    // window manager has told the frame's size.
    void ShowCentred();
    void Centre();
    void RecentreIfFrameChanged();
    void KeyEvent(QKeyEvent& event, bool press);

    platform::FormWidget* widget = nullptr; // owned by widgetOwner
    std::unique_ptr<QWidget> widgetOwner;
    bool suppressFocusMove = false;
    bool centrePending = false;
    QSize centredFrame;
};
