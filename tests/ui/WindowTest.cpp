// The main window as the player first sees it: layout, start state, the
// settings controls, the credit bar and closing.
#include "Grab.h"
#include "Input.h"
#include "WindowFixture.h"

#include "Files.h"

#include "Random.h"

#include <fstream>

namespace {

// One expected placement per named control; the visible flag is checked alongside the four
// measurements.
struct Geometry
{
    const char* name;
    int left, top, width, height;
    bool visible;
};

// Maps any failure to size 0, so a missing tune file fails the size check in StartState instead of
// throwing out of the test.
std::uintmax_t FileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

} // namespace

using Window = WindowFixture;

TEST_F(Window, LayoutAfterCreation)
{
    EXPECT_EQ(W().Caption(), "Gondravi v.0.0");
    EXPECT_EQ(W().ClientWidth(), 336);
    EXPECT_EQ(W().ClientHeight(), 219);

    // Pictures and labels have taken the sizes of what they show.
    const Geometry geometry[] = {
        {"cp1", 8, 8, 320, 180, false},
        {"ci4", 25, 126, 41, 44, true},
        {"ci0", 1, 162, 1196, 17, true},
        {"ci2", 128, 122, 24, 47, true},
        {"ci1", 0, 58, 1196, 17, true},
        {"ci3", 360, 122, 24, 47, true},
        {"l1", 231, 12, 80, 30, true},
        {"l0", 10, 12, 128, 30, true},
        {"cp0", 8, 192, 321, 17, true},
        {"cp2", 8, 8, 320, 180, true},
        {"l5", 242, 22, 32, 30, true},
        {"tb0", 96, 16, 145, 45, true},
        {"se0", 112, 72, 89, 40, true},
        {"bb0", 32, 128, 257, 33, true},
    };
    for (const Geometry& g : geometry) {
        // FindComponent is looked up by name and cast to TControl; a name that is absent or not a
        // control yields null, and the ASSERT below ends the test before that pointer is used.
        auto* control = dynamic_cast<TControl*>(W().FindComponent(g.name));
        ASSERT_NE(control, nullptr) << g.name;
        EXPECT_EQ(control->Left(), g.left) << g.name;
        EXPECT_EQ(control->Top(), g.top) << g.name;
        EXPECT_EQ(control->Width(), g.width) << g.name;
        EXPECT_EQ(control->Height(), g.height) << g.name;
        EXPECT_EQ(control->Visible(), g.visible) << g.name;
    }
    EXPECT_EQ(W().ci4->DrawnWidth(), 40) << "the standing runner is squeezed by one column";
    EXPECT_EQ(W().ci4->DrawnHeight(), 44);
}

TEST_F(Window, StartState)
{
    EXPECT_EQ(W().l5->Caption(), "02");
    EXPECT_EQ(W().l1->Caption(), "00000");
    EXPECT_EQ(W().l0->Caption(), "Hi-00000");
    EXPECT_EQ(W().cp0->Caption(), "Pelvanor | Sutelmi");
    EXPECT_EQ(W().bb0->Caption(), "MULAI");
    EXPECT_TRUE(W().tb0->Focused());
    EXPECT_EQ(W().tb0->Position(), 2);
    EXPECT_EQ(W().se0->Value(), 25);
    EXPECT_FALSE(W().t0->Enabled());
    EXPECT_FALSE(W().t1->Enabled());
    EXPECT_EQ(W().t0->Interval(), 10);
    EXPECT_EQ(W().t1->Interval(), 100);

    EXPECT_EQ(S().spawnA, 160);
    EXPECT_EQ(S().spawnB, 160);
    EXPECT_EQ(S().score, 0);
    EXPECT_EQ(S().speed, 0);
    EXPECT_FALSE(S().running);

    // The tune waits in its file; the player is given the name but not opened.
    const std::string separator = PathSeparator();
    // rfind with position 0 is a starts-with check: the path must begin with the temporary
    // directory followed by two separators.
    EXPECT_EQ(S().musicPath.rfind(tempDir.string() + separator + separator, 0), 0u) << S().musicPath;
    EXPECT_EQ(FileSize(S().musicPath), 738242u);
    EXPECT_EQ(W().mm0->FileName(), S().musicPath);
    EXPECT_FALSE(W().mm0->DeviceOpen());
    EXPECT_TRUE(audio->Log().empty());
    EXPECT_TRUE(boxes.empty());
}

// Focus wraps in both directions: Tab from the button returns to the speed bar, and Shift+Tab from
// the bar goes back to the button.
TEST_F(Window, TabMovesAmongTheThreeSettingsControls)
{
    EXPECT_TRUE(W().tb0->Focused());
    Press(VK_TAB);
    EXPECT_TRUE(W().se0->Focused());
    Press(VK_TAB);
    EXPECT_TRUE(W().bb0->Focused());
    Press(VK_TAB);
    EXPECT_TRUE(W().tb0->Focused());
    Press(VK_TAB, ssShift);
    EXPECT_TRUE(W().bb0->Focused());
}

TEST_F(Window, SpeedBarShowsItsPositionInTwoDigits)
{
    const char* const shown[] = {"02", "03", "04", "05", "06", "07", "08", "09", "10"};
    // Positions 2 to 10 map to indices 0 to 8, so position 7 reads shown[5], "07".
    for (int position = 2; position <= 10; ++position) {
        W().tb0->SetPosition(position);
        W().tb0Change();
        EXPECT_EQ(W().l5->Caption(), shown[position - 2]);
    }
    // Keys on the focused bar: arrows by 1, pages by 2, never past its ends.
    W().tb0->SetPosition(2);
    W().tb0->SetFocus();
    // Starting at 2, Right gives 3; the four Page Down presses would give 5, 7, 9 and 11, and the
    // last is held at the maximum 10.
    Press(VK_RIGHT);
    EXPECT_EQ(W().l5->Caption(), "03");
    Press(VK_NEXT);
    Press(VK_NEXT);
    Press(VK_NEXT);
    Press(VK_NEXT);
    EXPECT_EQ(W().tb0->Position(), 10);
    EXPECT_EQ(W().l5->Caption(), "10");
    Press(VK_LEFT);
    EXPECT_EQ(W().l5->Caption(), "09");
}

TEST_F(Window, TargetIsReadFromTheSpinEditAsItStandsAtTheClick)
{
    struct Case
    {
        const char* typed;
        int target;
        const char* shown;
    };
    // Out-of-range numbers are clamped and the text rewritten to match (1500 shows "999"), while
    // text that is not a whole number is left as typed and the target becomes 0.
    const Case cases[] = {
        {"1500", 999, "999"},
        {"-5", 0, "0"},
        {"abc", 0, "abc"},
        {"", 0, ""},
        {"1.5", 0, "1.5"},
        {"40", 40, "40"},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the window so no earlier click or typed text carries over into the
        // next.
        DestroyWindow();
        CreateWindow();
        W().se0->SetFocus();
        W().se0->SetText(c.typed);
        // The click goes through the toolkit as a mouse press, so the spin edit loses focus the
        // way it would for the player, and its text is read in that state.
        ClickStart();
        EXPECT_EQ(S().target, c.target) << c.typed;
        EXPECT_EQ(W().se0->Text(), c.shown) << c.typed;
    }
}

TEST_F(Window, CreditBarOpensTheWebSiteAndTouchesNothingElse)
{
    // The click lands inside the bar at (10, 5); one opened address is recorded, and the game's
    // timers and speed stay as they were.
    SendMouseClick(*W().cp0, 10, 5);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_TRUE(W().cp2->Visible());
    EXPECT_FALSE(W().t0->Enabled());
    EXPECT_EQ(S().speed, 0);
}

TEST_F(Window, KeysBeforeThePreparationReachOnlyTheSettings)
{
    // The speed bar has focus, so Up cannot go below its minimum of 2 and Down then raises it to
    // 3; Space moves nothing.
    Press(VK_UP);
    Release(VK_UP);
    Press(VK_DOWN);
    Release(VK_DOWN);
    Press(VK_SPACE);
    Release(VK_SPACE);
    // 126 is the runner's top from the layout, so no jump or duck has moved it.
    EXPECT_EQ(W().ci4->Top(), 126);
    EXPECT_FALSE(S().jumpHeld);
    EXPECT_FALSE(S().running);
    EXPECT_FALSE(W().t0->Enabled());
    EXPECT_EQ(W().tb0->Position(), 3) << "the arrows moved the focused speed bar, Up towards its minimum";
}

TEST_F(Window, ClosingDeletesTheTuneFile)
{
    const std::string path = S().musicPath;
    ASSERT_TRUE(std::filesystem::exists(path));
    // Closing removes the tune file and ends the application's message loop.
    W().Close();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Window, ClosingWhileTheTuneIsOpenLetsGoOfItFirst)
{
    W().bb0->Click();
    ASSERT_TRUE(audio->IsOpen());
    const std::string path = S().musicPath;
    W().Close();
    // The output is closed before the file is deleted, so nothing still holds the file when it
    // goes.
    EXPECT_FALSE(audio->IsOpen());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Window, TemporaryDirectoryThatCannotTakeTheFileShowsOneErrorAndTheWindowStillOpens)
{
    DestroyWindow();
    boxes.clear();
    audio.reset(); // the real output: it has no file to open
    // Not a directory: fails for every user, root included.
    const std::filesystem::path notADirectory = tempDir / "file";
    // The temporary stream writes and closes within this statement, so a plain file already stands
    // where the directory is expected.
    std::ofstream(notADirectory) << "x";
    UseTemporaryDirectory(notADirectory.string());
    CreateWindow();

    const auto errors = ErrorBoxes();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, "Gondravi");
    EXPECT_EQ(errors[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(errors[0].text.rfind("Cannot create file \"" + S().musicPath + "\". ", 0), 0u)
        << errors[0].text;
    // The text opens with the path and its quotes, and the last character must be a period.
    EXPECT_EQ(errors[0].text.back(), '.');
    EXPECT_EQ(W().ci4->Width(), 41) << "the pictures were loaded before the error";
    EXPECT_EQ(W().ci3->Width(), 24);
    EXPECT_EQ(W().mm0->FileName(), "");

    // Every preparation then fails at opening the tune, and the game still plays.
    SendMouseClick(*W().bb0, 5, 5);
    ASSERT_EQ(ErrorBoxes().size(), 2u);
    EXPECT_EQ(W().cp0->Caption(), "Sedang mempersiapkan bidang permainan...");
    EXPECT_TRUE(W().cp1->Visible());
    // Space starts the game although no tune could be opened.
    Press(VK_SPACE);
    EXPECT_TRUE(S().running);
}

TEST_F(Window, PlayFieldIsDrawnWithWhiteSeeThrough)
{
    W().bb0->Click();
    // Grab copies the play field's pixels, 320 by 180 as laid out, so points are read in the
    // field's own coordinates.
    const TPixels field = Grab(*W().cp1);
    ASSERT_EQ(field.width, 320);
    ASSERT_EQ(field.height, 180);
    const TRgb black {0, 0, 0};
    const TRgb white {255, 255, 255};

    // The ground line at y 169 runs unbroken behind the runner: its white
    // pixels hide nothing, and its soles stand on the line.
    for (int x = 2; x < 110; ++x) {
        EXPECT_EQ(field.At(x, 169), black) << "ground line at x " << x;
    }
    EXPECT_EQ(field.At(45, 151), black) << "runner's body";
    EXPECT_EQ(field.At(50, 129), white) << "runner's eye";
    EXPECT_EQ(field.At(27, 127), white) << "around the runner";
    // Cactus A at x 128 ends on the row above the line, drawn over the strip.
    EXPECT_EQ(field.At(128 + 10, 166), black);
    EXPECT_EQ(field.At(128 + 12, 150), black);
    // The ceiling line at y 67.
    EXPECT_EQ(field.At(100, 67), black);
}
