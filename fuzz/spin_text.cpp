// Any text in the target's spin edit, as a paste would put it there. Value()
// reads a whole number, or the minimum 0 when the text is not one; leaving
// the box clamps a number into 0..999 and writes it back, and leaves any
// other text as it stands. The box is a real widget on the offscreen
// platform: the rule lives inside it.

#include "Application.h"
#include "Controls.h"
#include "Form.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Harness
{
    int argc = 1;
    char name[16] = "spin_text";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<TApplication> application;
    TForm* form = nullptr;
    TSpinEdit* spin = nullptr;
    TTrackBar* other = nullptr;
};

Harness* harness = nullptr;

// Optional sign, then one or more ASCII digits, within int.
std::optional<int> WholeNumber(const std::string& text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    long long value = 0;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[j] - '0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            return std::nullopt;
        }
    }
    value = text[0] == '-' ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    harness = new Harness;
    harness->application = std::make_unique<TApplication>(harness->argc, harness->argv);

    TFormDesc formDesc;
    formDesc.name = "fspin";
    formDesc.clientWidth = 200;
    formDesc.clientHeight = 100;
    auto form = std::make_unique<TForm>(formDesc);
    TControlDesc bar;
    bar.name = "tb0";
    bar.kind = TControlKind::TrackBar;
    bar.width = 100;
    bar.height = 30;
    bar.tabOrder = 0;
    bar.minimum = 2;
    bar.maximum = 10;
    TControlDesc edit;
    edit.name = "se0";
    edit.kind = TControlKind::SpinEdit;
    edit.top = 40;
    edit.width = 89;
    edit.height = 40;
    edit.tabOrder = 1;
    edit.minimum = 0;
    edit.maximum = 999;
    edit.value = 25;
    harness->other = dynamic_cast<TTrackBar*>(&form->CreateComponent(bar));
    harness->spin = dynamic_cast<TSpinEdit*>(&form->CreateComponent(edit));
    harness->form = form.get();
    harness->application->CreateForm(std::move(form));
    harness->application->ShowMainForm();
    harness->application->ProcessMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TSpinEdit& spin = *harness->spin;
    spin.SetFocus();
    if (!spin.Focused()) {
        std::abort(); // the harness cannot move the focus: nothing below would be tested
    }
    spin.SetText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string typed = spin.Text();
    const std::optional<int> number = WholeNumber(typed);
    if (spin.Value() != number.value_or(0)) {
        std::abort();
    }

    harness->other->SetFocus();
    if (spin.Focused()) {
        std::abort();
    }
    if (!number) {
        if (spin.Text() != typed || spin.Value() != 0) {
            std::abort(); // a text that is no number stays as it was
        }
        return 0;
    }
    const int clamped = *number < 0 ? 0 : *number > 999 ? 999 : *number;
    if (spin.Value() != clamped) {
        std::abort();
    }
    if (clamped != *number && spin.Text() != std::to_string(clamped)) {
        std::abort();
    }
    return 0;
}
