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
    std::vector<std::pair<const std::uint8_t*, std::size_t>> images;
    for (const TIconImage& image : MainIconImages()) {
        images.emplace_back(image.png, image.bytes);
    }
    application.SetIcon(images);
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
