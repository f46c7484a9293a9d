#pragma once
// What the shared tests need from the system they run on, one file per
// backend (support/qt, support/win32).

#include <filesystem>
#include <string>

class TForm;

// A new, empty directory of the test's own under the system's temporary one.
std::filesystem::path MakeTemporaryDirectory(const std::string& stem);

// The directory the program is to take as the system's temporary directory;
// empty restores the system's own.
void UseTemporaryDirectory(const std::string& path);

// Another top-level window comes to the front and goes; then the form's
// window is activated again, as a user would click it.
void ActivateAnotherWindowAndBack(TForm& form);

// The system's own keyboard focus is on the form's window itself.
bool FormHoldsSystemFocus(const TForm& form);

// The Windows build runs under Wine rather than Windows itself: the few
// places where Wine is known to differ from Windows say so.
bool RunningUnderWine();
