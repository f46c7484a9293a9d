#include "QtWidgets.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>

#include <algorithm>

using namespace platform;

namespace {

// Up and Page Up count towards the minimum, as on the track bar the game was
// laid out with; Qt would count them up.
class TrackBarSlider final : public QSlider
{
public:
    explicit TrackBarSlider(QWidget* parent)
        : QSlider(Qt::Horizontal, parent)
    {
    }

protected:
    // The style's own focus colours stay out: the dotted frame shows the focus.
    void initStyleOption(QStyleOptionSlider* option) const override
    {
        QSlider::initStyleOption(option);
        option->state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    }

    // The style would draw the ticks in whatever colour its groove cache last
    // left behind, blue or grey by turns; they are drawn here in one colour,
    // under the handle's centre at every value. The focus shows as a dotted
    // frame around the whole control.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        if (isSliderDown()) {
            option.activeSubControls = QStyle::SC_SliderHandle;
            option.state |= QStyle::State_Sunken;
        }
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

        const QColor ink
            = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        const int reach = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
        const int step = std::max(1, tickInterval());
        for (int value = minimum(); value <= maximum(); value += step) {
            QStyleOptionSlider at = option;
            at.sliderPosition = value;
            at.sliderValue = value;
            const int x
                = style()->subControlRect(QStyle::CC_Slider, &at, QStyle::SC_SliderHandle, this).center().x();
            // The end ticks reach one pixel further out.
            const int inset = value == minimum() || value == maximum() ? 1 : 2;
            if (tickPosition() & TicksAbove) {
                painter.fillRect(QRect(x, inset, 1, reach - inset + 1), ink);
            }
            if (tickPosition() & TicksBelow) {
                painter.fillRect(QRect(x, height() - 1 - reach, 1, reach - inset + 1), ink);
            }
            if (value > maximum() - step) {
                break; // no overflow past the maximum
            }
        }
        if (hasFocus()) {
            QtPainter frame(painter, rect());
            PaintFocusFrame(frame, ToRect(rect()), ToRgb(ink));
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
            triggerAction(SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            triggerAction(SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            triggerAction(SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            triggerAction(SliderPageStepAdd);
            break;
        default:
            QSlider::keyPressEvent(event);
            return;
        }
        event->accept();
    }
};

struct TrackBarImpl final : TControl::Impl
{
    TrackBarImpl(TForm& form, const TControlDesc& desc)
        : Impl(form, desc)
    {
        slider = new TrackBarSlider(parentWidget);
        slider->setRange(desc.minimum, desc.maximum);
        slider->setValue(desc.value);
        slider->setSingleStep(1);
        slider->setPageStep(2);
        slider->setTickInterval(1);
        slider->setTickPosition(desc.tickMarks == TTickMarks::Both ? QSlider::TicksBothSides
                : desc.tickMarks == TTickMarks::TopLeft            ? QSlider::TicksAbove
                                                                   : QSlider::TicksBelow);
        slider->setFocusPolicy(Qt::StrongFocus);
        AdoptWidget(slider, desc);
        QObject::connect(slider, &QSlider::valueChanged, [this] {
            actionPending = false;
            Changed();
        });
        // A scroll that leaves the position where it was (an arrow at an end)
        // is still reported, once the toolkit has settled the value.
        QObject::connect(slider, &QSlider::actionTriggered, [this](int) {
            actionPending = true;
            QMetaObject::invokeMethod(
                slider,
                [this] {
                    if (actionPending) {
                        actionPending = false;
                        Changed();
                    }
                },
                Qt::QueuedConnection);
        });
    }

    int Position() const override { return slider->value(); }
    void SetPosition(int position) override { slider->setValue(position); }

    QSlider* slider = nullptr; // owned by its parent widget
    bool actionPending = false;
};

} // namespace

std::unique_ptr<ControlCore> platform::CreateTrackBar(TForm& form, const TControlDesc& desc)
{
    return std::make_unique<TrackBarImpl>(form, desc);
}
