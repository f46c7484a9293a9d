#pragma once
// What the shared tests need from the system they run on, one file per
// backend (support/qt, support/win32).

#include <filesystem>
#include <string>
#include <vector>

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

// Drops what the toolkit keeps of earlier drawings, so that the next one is
// drawn from scratch; the system's own controls keep nothing of the kind.
void ForgetDrawingCaches();

// The system's own push button shows the focus on its face as well (a themed
// button is drawn as the default one while it holds the focus); where the
// button is ours, the dotted frame alone shows it.
bool PushButtonFaceShowsTheFocus();

// The Windows build runs under Wine rather than Windows itself: the few
// places where Wine is known to differ from Windows say so.
bool RunningUnderWine();

// What an open message box showed, as the test that answered it saw it.
struct SeenMessageBox
{
    std::string text; // line breaks as shown, each as '\n'
    std::string caption;
    unsigned icon = 0; // MB_ICONERROR, MB_ICONINFORMATION, or 0 for none or another
    std::vector<int> buttons; // IDOK, IDYES, IDNO, in that order
    int defaultButton = 0;
};

// Once the next message box is up (the call that shows it runs after this),
// notes what it shows in seen and answers it with the button, as a click would.
void AnswerNextMessageBox(int button, SeenMessageBox& seen);
