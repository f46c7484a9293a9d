// The real message box: buttons, icon, the CR line break, the answer and the
// form's focus afterwards; and the error box through the test's responder.
#include "MessageBoxResponder.h"
#include "PlatformFixture.h"

#include "TestSystem.h"

#include <vector>

namespace {

using MessageBoxes = PlatformTest;

TEST_F(MessageBoxes, RealBoxBreaksLinesAtCrAndReturnsTheAnswer)
{
    TForm& form = Show(SettingsRows());
    Find<TControl>(form, "settings").Hide();
    // The fixture's responder is emptied, so `MessageBox` shows the real box instead of recording
    // into `boxes`. `AnswerNextMessageBox` then presses `c.press` and fills `seen`.
    SetMessageBoxResponder({});

    struct Case
    {
        unsigned flags;
        int press;
        unsigned icon;
        std::vector<int> buttons;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONERROR, IDNO, MB_ICONERROR, {IDYES, IDNO}},
        {MB_YESNO | MB_ICONINFORMATION, IDYES, MB_ICONINFORMATION, {IDYES, IDNO}},
        {MB_OK | MB_ICONERROR, IDOK, MB_ICONERROR, {IDOK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SeenMessageBox seen;
        AnswerNextMessageBox(c.press, seen);
        // The CR in the text reaches the box as a line feed; the returned value is the button
        // pressed.
        EXPECT_EQ(MessageBox(&form, "first part !\rMau main lagi ?", "Gondravi", c.flags), c.press);
        EXPECT_EQ(seen.text, "first part !\nMau main lagi ?");
        EXPECT_EQ(seen.caption, "Gondravi");
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.defaultButton, c.buttons.front()) << "Yes, or OK, answers Return";
        // Pending messages are handled first, so the focus check sees the state after the box has
        // closed.
        Application->ProcessMessages();
        EXPECT_TRUE(form.Focused()) << "the form keeps the focus after the box";
    }
}

TEST_F(MessageBoxes, TheErrorBoxGoesThroughTheResponderWithTheTitle)
{
    Application->SetTitle("Gondravi");
    // The error box goes through the fixture's responder. It adds a full stop to the message,
    // takes the application title as its caption and uses `MB_OK` with `MB_ICONERROR`.
    Application->ShowException(std::runtime_error("No MCI device open"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No MCI device open.");
    EXPECT_EQ(boxes[0].caption, "Gondravi");
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR);
}

} // namespace
