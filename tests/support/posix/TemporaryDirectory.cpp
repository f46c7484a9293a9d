// The tests' temporary folders where the system is POSIX (Linux, and the
// browser's in-memory file system).
#include "TestSystem.h"

#include <cstdlib>
#include <stdexcept>

std::filesystem::path MakeTemporaryDirectory(const std::string& stem)
{
    std::string pattern = "/tmp/" + stem + ".XXXXXX";
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make " + pattern);
    }
    return pattern;
}

void UseTemporaryDirectory(const std::string& path)
{
    if (path.empty()) {
        unsetenv("TMPDIR");
    } else {
        setenv("TMPDIR", path.c_str(), 1);
    }
}
