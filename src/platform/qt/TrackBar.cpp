#include "Application.h"
#include "Controls.h"
#include "Form.h"
#include "QtWidgets.h"

#include <QKeyEvent>
#include <QSlider>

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
    }

    QSlider* slider = nullptr; // owned by its parent widget
    bool actionPending = false;
};

} // namespace

TTrackBar::TTrackBar(TForm& owner, const TControlDesc& desc)
    : TControl(owner, desc, std::make_unique<TrackBarImpl>(owner, desc))
{
    auto& impl = static_cast<TrackBarImpl&>(Private());
    const auto changed = [this] {
        DispatchEvent([this] {
            if (OnChange) {
                OnChange();
            }
        });
    };
    QObject::connect(impl.slider, &QSlider::valueChanged, [&impl, changed] {
        impl.actionPending = false;
        changed();
    });
    // A scroll that leaves the position where it was (an arrow at an end) is
    // still reported, once the toolkit has settled the value.
    QObject::connect(impl.slider, &QSlider::actionTriggered, [&impl, changed](int) {
        impl.actionPending = true;
        QMetaObject::invokeMethod(
            impl.slider,
            [&impl, changed] {
                if (impl.actionPending) {
                    impl.actionPending = false;
                    changed();
                }
            },
            Qt::QueuedConnection);
    });
}

int TTrackBar::Position() const
{
    return static_cast<const TrackBarImpl&>(Private()).slider->value();
}

void TTrackBar::SetPosition(int position)
{
    static_cast<TrackBarImpl&>(Private()).slider->setValue(position);
}

int TTrackBar::Min() const
{
    return static_cast<const TrackBarImpl&>(Private()).slider->minimum();
}

int TTrackBar::Max() const
{
    return static_cast<const TrackBarImpl&>(Private()).slider->maximum();
}
