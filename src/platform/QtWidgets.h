#pragma once
// Private to the platform layer: the Qt side of forms and controls. Nothing
// outside src/platform includes this.

#include "Controls.h"
#include "Form.h"
#include "Keys.h"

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
class QPainter;
class QPaintEvent;

namespace platform {

inline QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text)
{
    return text.toUtf8().toStdString();
}

// A font of the stored layout as we draw it: the old fixed font becomes our
// own bitmap font, every other face the desktop's sans-serif.
struct TextFace
{
    bool bitmap = false;
    int scale = 1; // the bitmap font's pixel multiple
    QFont font;
};

TextFace ResolveFont(const TFontDesc& desc, const TextFace& parent);
TextFace DefaultFont();
QSize MeasureText(const TextFace& font, const QString& text);
// Draws in the painter's pen colour.
void DrawText(
    QPainter& painter, const QRect& area, const TextFace& font, const QString& text, Qt::Alignment alignment);

// Our bitmap font: cells of FixedCellWidth x FixedCellHeight for 32..126;
// other characters show as '?'.
constexpr int FixedCellWidth = 8;
constexpr int FixedCellHeight = 15;
const QImage& FixedGlyphs(); // one strip, glyph n at x = (n - 32) * FixedCellWidth, opaque where inked

// Keys between the toolkit and the form's handlers.
TKey VirtualKeyFromEvent(const QKeyEvent& event);
TShiftState ShiftFromModifiers(Qt::KeyboardModifiers modifiers);
int QtKeyFromVirtualKey(TKey key);
QString TextForVirtualKey(TKey key, TShiftState shift);
Qt::KeyboardModifiers ModifiersFromShift(TShiftState shift);

// The glyph of a Retry button, 18 x 18, drawn at (x, y).
void DrawRetryGlyph(QPainter& painter, int x, int y, bool enabled);
constexpr int RetryGlyphSize = 18;

TPixels ToPixels(const QImage& image);

// Ends every open message box as if it could not be shown (answer 0): the
// quit ends modal loops as it ends the main one.
void EndMessageBoxes();

// Tests: the milliseconds left until the timer's next tick, -1 when stopped.
int RemainingMilliseconds(const TTimer& timer);

// A widget that draws graphic controls (pictures, labels) in stored order.
class ContainerWidget : public QWidget
{
public:
    explicit ContainerWidget(QWidget* parent);
    void AddGraphic(TControl::Impl* graphic) { graphics.push_back(graphic); }
    void RemoveGraphic(TControl::Impl* graphic);
    TextFace textFont;

protected:
    void PaintGraphics(QPainter& painter, const QRegion& area) const;

private:
    std::vector<TControl::Impl*> graphics;
};

// The top-level window of a form.
class FormWidget final : public ContainerWidget
{
public:
    FormWidget(TForm::Impl& owner, const TFormDesc& desc);
    bool focusNextPrevChild(bool next) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TForm::Impl& owner;
    QColor colour;
};

} // namespace platform

struct TControl::Impl
{
    Impl(TForm& form, const TControlDesc& desc);
    virtual ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Windowed controls call this once their widget exists.
    void AdoptWidget(QWidget* widget, const TControlDesc& desc);
    // The widget that holds the control's children, if it may have any.
    virtual platform::ContainerWidget* Container() const { return nullptr; }
    // Graphic controls draw themselves on their parent; bounds are in its coordinates.
    virtual void Paint(QPainter&) const { }
    bool IsGraphic() const { return widget.isNull() && !windowed; }
    void SetBounds(const QRect& rect);
    QRect Bounds() const;
    void Repaint() const;

    TControl* control = nullptr; // set by TControl's constructor
    TForm& form;
    Impl* parent = nullptr; // null: the form itself
    QPointer<platform::ContainerWidget> parentWidget;
    int tabOrder = -1;
    platform::TextFace font;
    bool windowed = false;
    QPointer<QWidget> widget;
    QRect bounds;
    bool visible = true;
};

struct TForm::Impl
{
    explicit Impl(TForm& form, const TFormDesc& desc);
    ~Impl();

    // Every focusable control in tab order, nested panels in their place.
    std::vector<TControl*> TabOrderList() const;
    void FocusFirst();
    // Places the window's outer frame at the desktop's centre, again once the
    // window manager has told the frame's size.
    void ShowCentred();
    void Centre();
    void RecentreIfFrameChanged();
    bool SelectNext(bool forward);
    // The close request: OnCloseQuery, then hide; the main form terminates.
    bool QueryAndClose();
    void KeyEvent(QKeyEvent& event, bool press);

    TForm& form;
    platform::FormWidget* widget = nullptr; // owned by widgetOwner
    std::unique_ptr<QWidget> widgetOwner;
    std::vector<TControl*> controls; // creation order
    bool suppressFocusMove = false;
    bool closing = false;
    bool desktopCentre = true;
    bool centrePending = false;
    QSize centredFrame;
};
