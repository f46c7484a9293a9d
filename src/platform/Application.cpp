// The application once for every backend: the forms, the main form, the
// loop's rules and the error box. The toolkit and its message loop are the
// backend's (ApplicationCore in Backend.h).
#include "Application.h"

#include "Backend.h"
#include "Form.h"
#include "MessageBox.h"

TApplication* Application = nullptr;

struct TApplication::Impl
{
    std::unique_ptr<platform::ApplicationCore> core;
};

TApplication::TApplication(int& argc, char** argv)
    : impl(std::make_unique<Impl>())
{
    impl->core = platform::CreateApplicationCore(*this, argc, argv);
    // Only now: the backend's windows may ask for the main form while they are made.
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    // Not while its windows could still ask for the main form. On Wayland
    // the backend's end may end the process.
    Application = nullptr;
    impl->core.reset();
}

void TApplication::Initialize() { }

void TApplication::SetTitle(const std::string& title)
{
    impl->core->title = title;
    impl->core->ShowTitle(title);
}

const std::string& TApplication::Title() const
{
    return impl->core->title;
}

void TApplication::SetDesktopEntry(const std::string& id)
{
    impl->core->SetDesktopEntry(id);
}

void TApplication::SetIcon(const std::vector<TIconImage>& images)
{
    impl->core->SetIcon(images);
}

void TApplication::CreateForm(std::unique_ptr<TForm> form)
{
    TForm& created = *form;
    forms.push_back(std::move(form));
    DispatchEvent([&created] {
        if (created.OnCreate) {
            created.OnCreate();
        }
    });
    if (!impl->core->mainForm) {
        impl->core->mainForm = &created;
    }
}

TForm* TApplication::MainForm() const
{
    return impl->core->mainForm;
}

void TApplication::ShowMainForm()
{
    TForm* form = impl->core->mainForm;
    if (!form) {
        return;
    }
    impl->core->ShowMainWindow(*form);
    form->Core().FocusFirst();
}

int TApplication::Run()
{
    ShowMainForm();
    while (!impl->core->terminated && impl->core->HandleNextMessage()) { }
    impl->core->ran = true;
    return 0;
}

void TApplication::ProcessMessages()
{
    if (!impl->core->terminated) {
        impl->core->HandlePendingMessages();
    }
}

void TApplication::Terminate()
{
    if (impl->core->terminated) {
        return;
    }
    impl->core->terminated = true;
    impl->core->PostQuit();
}

bool TApplication::Terminated() const
{
    return impl->core->terminated;
}

void TApplication::DestroyForms()
{
    impl->core->mainForm = nullptr;
    forms.clear();
    impl->core->DropQuit();
    impl->core->terminated = false;
}

void TApplication::ShowException(const std::exception& error)
{
    MessageBox(impl->core->mainForm, ErrorBoxText(error.what()), impl->core->title, MB_OK | MB_ICONERROR);
}
