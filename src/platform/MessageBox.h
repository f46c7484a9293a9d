#pragma once
// Modal message boxes with the flags and answers of the classic message-box call.

#include <functional>
#include <string>

class TForm;

enum : unsigned
{
    MB_OK = 0x00,
    MB_YESNO = 0x04,
    MB_ICONERROR = 0x10,
    MB_ICONINFORMATION = 0x40,
};

enum : int
{
    IDOK = 1,
    IDYES = 6,
    IDNO = 7,
};

struct TMessageBoxCall
{
    std::string text; // a CR alone ("\r") breaks the line
    std::string caption;
    unsigned flags = 0;
};

// Shows the box modal to owner (may be null) and returns the button pressed:
// IDYES, IDNO or IDOK; 0 when the box could not be shown. The application's
// Terminate ends an open box with 0, and after it no box is shown (0 at once).
int MessageBox(TForm* owner, const std::string& text, const std::string& caption, unsigned flags);

namespace platform {
// While a stand-in is set, every box, the error box included, goes to it
// instead of the screen, and its result is the answer; an empty function
// restores the real dialog. Tests set it (testing/MessageBoxResponder.h).
void SetMessageBoxStandIn(std::function<int(const TMessageBoxCall& call)> standIn);
} // namespace platform
