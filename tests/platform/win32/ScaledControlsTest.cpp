// The Windows controls where the system's own drawing had to be brought to
// the layout: the target box as one framed control, and everything at a
// whole scale above 96 dpi growing with it.
#include "ButtonGlyph.h"
#include "DevicePixels.h"
#include "Input.h"
#include "PlatformFixture.h"
#include "Win32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using WindowsControls = PlatformTest;

// The forms of a test shown at a whole scale, 96 dpi again afterwards.
class AtScale
{
public:
    explicit AtScale(int factor) { platform::SetScale(factor); }
    ~AtScale()
    {
        Application->DestroyForms();
        platform::SetScale(1);
    }
    AtScale(const AtScale&) = delete;
    AtScale& operator=(const AtScale&) = delete;
};

HWND Child(HWND parent, const char* className)
{
    return FindWindowExA(parent, nullptr, className, nullptr);
}

// A window's client area in device pixels, as it prints itself.
struct DevicePixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)] & 0xFFFFFFu; }
};

DevicePixels PrintDevice(HWND window)
{
    TPixels printed = platform::PrintDevicePixels(window);
    return {printed.width, printed.height, std::move(printed.argb)};
}

TEST_F(WindowsControls, TargetBoxIsOneFrameWithItsButtonsInsideAtTheRightEdge)
{
    TForm& form = Show(SettingsRows());
    auto& spin = Find<TSpinEdit>(form, "spin");
    const HWND box = spin.Private().hwnd;
    const HWND edit = Child(box, "Edit");
    const HWND buttons = Child(box, UPDOWN_CLASSA);
    ASSERT_TRUE(edit && buttons);
    EXPECT_FALSE(GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
        << "the edit box has a frame of its own";

    // The frame runs all round the control's 89 x 40, over the buttons too.
    const TPixels shown = Grab(spin);
    ASSERT_EQ(shown.width, 89);
    ASSERT_EQ(shown.height, 40);
    const TRgb top = shown.At(10, 0);
    const TRgb left = shown.At(0, 20);
    EXPECT_NE(top, (TRgb {255, 255, 255})) << "no frame";
    for (int x = 0; x < shown.width - 1; ++x) {
        EXPECT_EQ(shown.At(x, 0), top) << "top edge at " << x;
    }
    for (int y = 0; y < shown.height - 1; ++y) {
        EXPECT_EQ(shown.At(0, y), left) << "left edge at " << y;
    }
    const TRgb right = shown.At(shown.width - 1, 20);
    for (int y = 1; y < shown.height; ++y) {
        EXPECT_EQ(shown.At(shown.width - 1, y), right) << "right edge at " << y;
    }

    // The buttons fill the frame's inside at its right edge.
    RECT inside {};
    GetClientRect(box, &inside);
    RECT placed {};
    GetWindowRect(buttons, &placed);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.right, inside.right - 2);
    EXPECT_EQ(placed.top, 2);
    EXPECT_EQ(placed.bottom, inside.bottom - 2);
    EXPECT_EQ(placed.right - placed.left, 16);
}

TEST_F(WindowsControls, TypedDigitsShowWholeWhileTheBoxHasTheFocus)
{
    TForm& form = Show(SettingsRows());
    auto& spin = Find<TSpinEdit>(form, "spin");
    spin.SetFocus();
    spin.SetText("");
    for (const TKey key : {'1', '5', '0', '0'}) {
        SendKey(form, true, key);
        SendKey(form, false, key);
    }
    ASSERT_EQ(spin.Text(), "1500");
    const HWND edit = Child(spin.Private().hwnd, "Edit");
    // A single-line edit box answers with the first character it shows.
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the text scrolled";
    RECT inside {};
    GetClientRect(edit, &inside);
    const LRESULT last = SendMessageA(edit, EM_POSFROMCHAR, 3, 0);
    EXPECT_LE(static_cast<short>(LOWORD(last)) + 16, inside.right) << "the last digit is cut";
}

// The face the system gives for the window's font, or the stand-in narrowed
// to it, keeps every small text within the size the layout gave its label.
TEST_F(WindowsControls, SmallTextsFitTheirLabelsAtEveryScale)
{
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const AtScale shown(scale);
        TForm& form = Show(SmallTextRows());
        for (const auto& [name, caption, width] : SmallTexts()) {
            SCOPED_TRACE(caption);
            const auto& label = Find<TLabel>(form, name);
            EXPECT_LE(label.Width(), width) << "the text runs under the control beside it";
            EXPECT_GE(label.Width(), width * 3 / 5) << "far narrower than the stored face";
            EXPECT_LE(label.Height(), 13);
        }
    }
}

TEST_F(WindowsControls, TrackBarAtTwiceTheScaleIsItsPictureAt96DpiDoubled)
{
    DevicePixels bars[2];
    for (const int scale : {1, 2}) {
        const AtScale shown(scale);
        TForm& form = Show(SettingsRows());
        auto& track = Find<TTrackBar>(form, "track");
        track.SetPosition(6);
        Find<TControl>(form, "spin").SetFocus();
        Application->ProcessMessages();
        bars[scale - 1] = PrintDevice(track.Private().hwnd);
    }
    const DevicePixels& small = bars[0];
    const DevicePixels& large = bars[1];
    ASSERT_EQ(large.width, 2 * small.width);
    ASSERT_EQ(large.height, 2 * small.height);
    // Thumb, channel and ticks where they were, each pixel a 2 x 2 block.
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            if (large.At(x, y) != small.At(x / 2, y / 2)) {
                if (mismatches++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y) + ": "
                        + std::to_string(large.At(x, y)) + " for " + std::to_string(small.At(x / 2, y / 2));
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first at " << first;
}

TEST_F(WindowsControls, TrackBarAtTwiceTheScaleMovesWhereItsThumbIsDrawn)
{
    const AtScale twice(2);
    TForm& form = Show(SettingsRows());
    auto& track = Find<TTrackBar>(form, "track");
    track.SetFocus();
    // A click on the channel's right end, in layout pixels: a page towards it.
    SendMouseClick(track, 135, 22);
    EXPECT_EQ(track.Position(), 4);
    // A drag of the thumb from its place at 4 to the channel's right end.
    const HWND bar = track.Private().hwnd;
    RECT channel {};
    SendMessageA(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    const auto at = [](int x, int y) { return MAKELPARAM(2 * x, 2 * y); };
    const int thumbX = 8 + (145 - 16) * 2 / 8; // the drawn channel runs from 8 to 137 at 96 dpi
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at(thumbX, 22));
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, at(137, 22));
    SendMessageA(bar, WM_LBUTTONUP, 0, at(137, 22));
    EXPECT_EQ(track.Position(), 10);
}

TEST_F(WindowsControls, StartButtonGlyphIsItsPixelsDoubledAtTwiceTheScale)
{
    const AtScale twice(2);
    TForm& form = Show(SettingsRows());
    const DevicePixels button = PrintDevice(Find<TBitBtn>(form, "start").Private().hwnd);
    const platform::TGlyphImage& glyph = platform::RetryGlyph(true);
    // The glyph's square on the button: where its first opaque pixel lands.
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < glyph.height && firstX < 0; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (glyph.argb[static_cast<std::size_t>(y * glyph.width + x)] >> 24) {
                firstX = x;
                firstY = y;
                break;
            }
        }
    }
    ASSERT_GE(firstX, 0);
    const std::uint32_t firstColour
        = glyph.argb[static_cast<std::size_t>(firstY * glyph.width + firstX)] & 0xFFFFFFu;
    int left = -1;
    int top = -1;
    for (int y = 0; y < button.height && left < 0; ++y) {
        for (int x = 0; x < button.width; ++x) {
            if (button.At(x, y) == firstColour) {
                left = x - 2 * firstX;
                top = y - 2 * firstY;
                break;
            }
        }
    }
    ASSERT_GE(left, 0) << "the glyph's colours are not on the button";
    const std::uint32_t face = button.At(left - 2, top);
    int mismatches = 0;
    for (int y = 0; y < 2 * glyph.height; ++y) {
        for (int x = 0; x < 2 * glyph.width; ++x) {
            const std::uint32_t pixel = glyph.argb[static_cast<std::size_t>((y / 2) * glyph.width + x / 2)];
            const std::uint32_t expected = (pixel >> 24) ? pixel & 0xFFFFFFu : face;
            mismatches += button.At(left + x, top + y) == expected ? 0 : 1;
        }
    }
    EXPECT_EQ(mismatches, 0) << "the glyph is smoothed or not doubled pixel for pixel";
}

} // namespace
