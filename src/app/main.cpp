// Process entry: start-up comes with the main window.
#include <cstdio>

int main()
{
    std::puts("gondravi: the main window is not built yet.");
    return 0;
}
