// The GUI subsystem's entry, for toolchains that start there: no console
// window, the program's own main. (mingw-w64 starts at main itself.)
#include "Win32.h"

#include <cstdlib>

int main(int argc, char** argv);

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return main(__argc, __argv);
}
