#include "Files.h"

#include <cstdlib>
#include <vector>

void DeleteFileAtExit(const std::string& path)
{
    // Built before the handler is registered, so it is still there when the handler runs.
    static std::vector<std::string> paths;
    static const bool registered = std::atexit([] {
        for (const std::string& p : paths) {
            DeleteFile(p);
        }
    }) == 0;
    (void)registered;
    paths.push_back(path);
}
