// The application as the page: the pixel font loaded from the program's
// bytes, and the message loop over Page.js's queue of the browser's events.
// The loop waits through Asyncify, so that the shared loop and the handlers'
// own pumps read as on the desktop.
#include "Application.h"

#include "FontFile.h"
#include "Form.h"
#include "MessageBox.h"
#include "Page.h"

#include <emscripten.h>

#include <deque>
#include <functional>

using namespace platform;

namespace {

// The face must be ready before the first label measures its text.
EM_ASYNC_JS(void, page_load_font, (const char* family, const std::uint8_t* bytes, int size),
    { await Page.loadFont(UTF8ToString(family), HEAPU8.slice(bytes, bytes + size)); });

EM_ASYNC_JS(void, page_wait_event, (), { await Page.waitEvent(); });

std::deque<std::function<void()>>& Posted()
{
    static std::deque<std::function<void()>> posted;
    return posted;
}

class ApplicationImpl final : public ApplicationCore
{
public:
    ApplicationImpl()
    {
        const std::span<const std::uint8_t> font = FixedFontFile();
        page_load_font(FixedFontFamily, font.data(), static_cast<int>(font.size()));
    }

    ~ApplicationImpl() override
    {
        if (ran) {
            page_ended();
        }
    }

    // The page's title is the form's caption; the manifest names the app.
    void ShowTitle(const std::string&) override { }
    void SetDesktopEntry(const std::string&) override { }
    // The tab's icon: the first image the program holds as a PNG.
    void SetIcon(const std::vector<TIconImage>& images) override
    {
        for (const TIconImage& image : images) {
            if (image.png != nullptr) {
                page_icon(image.png, static_cast<int>(image.bytes));
                return;
            }
        }
    }

    // Centred, focused, and marked ready once its first frame is drawn.
    void ShowMainWindow(TForm& form) override
    {
        page_show(form.Private().element, 1);
        page_shown();
    }

    bool HandleNextMessage() override
    {
        if (!HandleOne()) {
            page_wait_event();
            HandleOne();
        }
        return true;
    }

    void HandlePendingMessages() override
    {
        while (!terminated && HandleOne()) { }
    }

    void PostQuit() override
    {
        EndMessageBoxes();
        page_wake();
    }

private:
    bool HandleOne()
    {
        int event[4] = {};
        if (!page_next_event(event)) {
            return false;
        }
        const auto kind = static_cast<EventKind>(event[0]);
        switch (kind) {
        case EventKind::Key:
        case EventKind::Tab:
            if (mainForm) {
                if (kind == EventKind::Key) {
                    mainForm->Private().KeyEvent(event[2], event[3]);
                } else {
                    mainForm->Core().SelectNext(event[2] != 0);
                }
            }
            break;
        case EventKind::Timer:
            TimerEvent(event[1]);
            break;
        case EventKind::Posted:
            RunPosted();
            break;
        case EventKind::AudioEnd:
            AudioEnded(event[2]);
            break;
        case EventKind::Repaint:
            if (mainForm) {
                for (TControl* control : mainForm->Private().controls) {
                    control->Private().Redraw();
                }
            }
            break;
        default:
            if (TControl::Impl* control = ControlOfElement(event[1])) {
                control->Event(kind, event[2], event[3]);
            }
            break;
        }
        return true;
    }
};

} // namespace

void platform::RunPosted()
{
    std::deque<std::function<void()>> calls;
    calls.swap(Posted());
    for (const auto& call : calls) {
        call();
    }
}

void platform::PostToGuiThread(std::function<void()> call)
{
    Posted().push_back(std::move(call));
    page_wake();
}

std::unique_ptr<ApplicationCore> platform::CreateApplicationCore(TApplication&, int&, char**)
{
    return std::make_unique<ApplicationImpl>();
}
