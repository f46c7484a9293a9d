// Process entry: the application object, its title and icon, the main window,
// and the message loop until one of the ways out.
#include "Application.h"
#include "Resources.h"
#include "Tff0.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

void UseMainIcon(TApplication& application)
{
    application.SetIcon(MainIconImages());
}

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    UseMainIcon(application);
    application.SetDesktopEntry(GONDRAVI_APP_ID);
    Application->Initialize();
    Application->SetTitle("Gondravi");
    auto form = std::make_unique<Tff0>();
    ff0 = form.get();
    Application->CreateForm(std::move(form));
    return Application->Run();
}
