#pragma once
// Private to the Qt backend: the font configuration read ahead.

#include <thread>

namespace platform {

// Reads the system's font configuration on a thread of its own from
// construction on; the first font the program measures waits for it. Reading
// it (hundreds of small XML files) is the costliest step before the first
// frame, and it can overlap the toolkit's own start and the display's
// connection. At most one lives at a time.
class FontConfigurationReader
{
public:
    FontConfigurationReader();
    ~FontConfigurationReader();

    // Returns once no reading is under way.
    static void Wait();

private:
    // Not a static: a process that ends by exit() runs static destructors,
    // and a thread still joinable there would abort it.
    std::thread thread;
};

} // namespace platform
