// The named mutex the program holds for its whole run, so that the installer
// and the uninstaller can see it runs and leave its files alone. Only held,
// never tested here: any number of copies may run. The system releases it
// when the process ends, however it ends.
//
// Nothing calls into this file, so src/app links it into the program itself
// (from the platform library it would never be pulled in); mingw-w64 starts
// at main, so WinMain.cpp is not linked either.
#include <windows.h>

namespace {

// Before main: held before the first window shows.
[[maybe_unused]] const HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\GondraviRunning");

} // namespace
