// The controls where the toolkit's own behaviour differs from the layout's:
// spin edit reading and clamping, track bar steps, sizes of labels and
// pictures, transparency.
#include "Grab.h"
#include "Input.h"
#include "PlatformFixture.h"

#include "Keys.h"
#include "TestSystem.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using Controls = PlatformTest;

TEST_F(Controls, SpinEditReadsTypesAndClampsAsTheLayoutExpects)
{
    // Each case starts from a freshly shown settings form whose spin edit holds 25 and has the
    // focus; act drives it, then both the text shown and the value read are compared.
    struct Case
    {
        const char* name;
        // Takes the form as well as the spin edit, because typed keys are sent through the form
        // and leaving the box means clicking another control on it.
        std::function<void(TForm&, TSpinEdit&)> act;
        const char* text;
        int value;
    };
    // Sends each key as a press followed by its release, in the order given, as typing would.
    const auto type = [](TForm& form, const std::vector<TKey>& keys) {
        for (const TKey key : keys) {
            SendKey(form, true, key);
            SendKey(form, false, key);
        }
    };
    // Clicking the start button moves the focus out of the spin edit, which is when the typed text
    // gets clamped; cases without this click read the text as typed.
    const auto clickStart = [](TForm& form) { SendMouseClick(Find<TBitBtn>(form, "start"), 5, 5); };
    const Case cases[] = {
        {"stored value", [](TForm&, TSpinEdit&) {}, "25", 25},
        {"1500 then a click elsewhere",
            [&](TForm& form, TSpinEdit& spin) {
                // Emptied first so the typed digits replace the stored 25 rather than join it.
                spin.SetText("");
                type(form, {'1', '5', '0', '0'});
                // Leaving the box turns 1500 into the top of the range, 999.
                clickStart(form);
            },
            "999", 999},
        {"-5 then a click elsewhere",
            [&](TForm& form, TSpinEdit& spin) {
                spin.SetText("");
                // Typed as the case's name gives it; on leaving, the text is replaced by the
                // bottom of the range, 0.
                type(form, {189, '5'});
                clickStart(form);
            },
            "0", 0},
        {"1500 still focused reads unclamped",
            [&](TForm& form, TSpinEdit& spin) {
                spin.SetText("");
                // No click follows, so the focus stays and the value reads the typed 1500 though
                // it is above 999.
                type(form, {'1', '5', '0', '0'});
            },
            "1500", 1500},
        {"letters stay and read as 0",
            [&](TForm& form, TSpinEdit& spin) {
                // Text that is no number is left as it stands on leaving and reads as 0.
                spin.SetText("abc");
                clickStart(form);
            },
            "abc", 0},
        {"empty reads as 0", [](TForm&, TSpinEdit& spin) { spin.SetText(""); }, "", 0},
        {"sign alone reads as 0", [](TForm&, TSpinEdit& spin) { spin.SetText("-"); }, "-", 0},
        {"decimal reads as 0", [](TForm&, TSpinEdit& spin) { spin.SetText("1.5"); }, "1.5", 0},
        {"disallowed typed characters dropped",
            [&](TForm& form, TSpinEdit& spin) {
                spin.SetText("");
                // The letter and the space are dropped as typed; what remains, 42., is no whole
                // number and so reads as 0.
                type(form, {'4', 'A', VK_SPACE, 191, '2', 190});
            },
            "42.", 0},
        {"up button at 999 stays 999",
            [](TForm&, TSpinEdit& spin) {
                spin.SetText("999");
                // A click eight pixels in from the right edge, near the top, hits the up button;
                // at the top of the range the text stays 999.
                SendMouseClick(spin, spin.Width() - 8, 6);
            },
            "999", 999},
        {"up button adds 1", [](TForm&, TSpinEdit& spin) { SendMouseClick(spin, spin.Width() - 8, 6); }, "26",
            26},
        {"down button at 0 stays 0",
            [](TForm&, TSpinEdit& spin) {
                spin.SetText("0");
                // The same column near the bottom edge hits the down button, which cannot go under
                // 0.
                SendMouseClick(spin, spin.Width() - 8, spin.Height() - 6);
            },
            "0", 0},
        {"Up key steps a text that is no number from 0",
            [&](TForm& form, TSpinEdit& spin) {
                spin.SetText("abc");
                // The Up key steps from the value read, 0 for text that is no number, giving 1.
                type(form, {VK_UP});
            },
            "1", 1},
        {"Down key writes back clamped",
            [&](TForm& form, TSpinEdit& spin) {
                spin.SetText("1500");
                // The stepped result is clamped before it is written back, so 1500 lands on 999.
                type(form, {VK_DOWN});
            },
            "999", 999},
    };
    for (const Case& c : cases) {
        // A new form per case, so no case inherits text, focus or value from the one before.
        TForm& form = Show(SettingsRows());
        auto& spin = Find<TSpinEdit>(form, "spin");
        // Typed keys reach only the focused control, and the click on start must take the focus
        // away from the spin edit.
        spin.SetFocus();
        c.act(form, spin);
        EXPECT_EQ(spin.Text(), c.text) << c.name;
        EXPECT_EQ(spin.Value(), c.value) << c.name;
        // Removes the case's form before the next Show creates another.
        Application->DestroyForms();
    }
}

// The track bar runs from 2 to 10 and starts at 2; arrows move one step, page keys two, Home and
// End jump to the ends, and every key must raise OnChange even where the position cannot move.
TEST_F(Controls, TrackBarStepsOneByArrowTwoByPageAndStaysInRange)
{
    TForm& form = Show(SettingsRows());
    auto& track = Find<TTrackBar>(form, "track");
    std::vector<int> reported;
    // Records the position at each change so the whole sequence can be compared afterwards, not
    // just the last value.
    track.OnChange = [&] { reported.push_back(track.Position()); };
    EXPECT_EQ(track.Position(), 2);
    EXPECT_EQ(track.Min(), 2);
    EXPECT_EQ(track.Max(), 10);

    // Traced from 2: Right 3, Next 5, Down 6, Next 8 and 10, Right held at 10, Left 9, Prior 7, Up
    // 6, Prior 4 and 2, Left held at 2, End 10, Home 2.
    const std::pair<TKey, int> steps[] = {
        {VK_RIGHT, 3},
        {VK_NEXT, 5},
        {VK_DOWN, 6},
        {VK_NEXT, 8},
        {VK_NEXT, 10},
        {VK_RIGHT, 10},
        {VK_LEFT, 9},
        {VK_PRIOR, 7},
        {VK_UP, 6},
        {VK_PRIOR, 4},
        {VK_PRIOR, 2},
        {VK_LEFT, 2},
        {VK_END, 10},
        {VK_HOME, 2},
    };
    for (const auto& [key, expected] : steps) {
        SendKey(form, true, key);
        SendKey(form, false, key);
        // Lets posted messages run so the position read is the one after the key has been handled.
        Application->ProcessMessages();
        EXPECT_EQ(track.Position(), expected) << "key " << key;
    }
    // Every scroll is reported, also those that could not move at an end.
    std::vector<int> expected;
    for (const auto& step : steps) {
        expected.push_back(step.second);
    }
    // Fourteen keys give fourteen reports; the two presses at an end repeat the unchanged
    // position.
    EXPECT_EQ(reported, expected);
}

// The focus shows as the classic dotted frame: every other pixel dark along a
// rectangle around the track bar and inside the button's edge; nothing else
// of the control changes with the focus, but for the face of a push button
// that the system draws.
TEST_F(Controls, FocusShowsAsADottedFrameAndOnlyThat)
{
    TForm& form = Show(SettingsRows());
    // Each control gets its frame's inset and whether pixels off the frame may differ between the
    // focused and unfocused grabs.
    struct Case
    {
        const char* name;
        int inset; // of the frame from the control's edge
        bool faceMayChange;
    };
    // The track bar's frame lies on its outer edge; the start button's is three pixels in, and
    // whether its face may change depends on how the system draws push buttons.
    const Case cases[] = {{"track", 0, false}, {"start", 3, PushButtonFaceShowsTheFocus()}};
    // A pixel is dark when its channels sum below 300: black is, mid grey 128,128,128 summing to
    // 384 is not.
    const auto dark = [](TRgb c) { return c.red + c.green + c.blue < 300; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& control = Find<TControl>(form, c.name);
        control.SetFocus();
        Application->ProcessMessages();
        const TPixels focused = Grab(control);
        // The style draws some parts anew only when its cache misses them;
        // the control must look the same either way.
        ForgetDrawingCaches();
        // Clearing the caches and grabbing again must give identical pixels, or the focused look
        // would depend on what had been drawn before.
        EXPECT_EQ(Grab(control).argb, focused.argb) << "the picture depends on the style's cache";
        // Giving the focus to the spin edit takes it from the control, so the next grab shows it
        // unfocused.
        Find<TControl>(form, "spin").SetFocus();
        Application->ProcessMessages();
        const TPixels unfocused = Grab(control);

        const int left = c.inset;
        const int top = c.inset;
        // Right and bottom are the last column and row of the frame; with inset 3 on an
        // 80-pixel-wide grab, right is 76.
        const int right = focused.width - 1 - c.inset;
        const int bottom = focused.height - 1 - c.inset;
        int dots = 0;
        int gaps = 0;
        for (int y = 0; y < focused.height; ++y) {
            for (int x = 0; x < focused.width; ++x) {
                // A pixel is on the frame when it lies within the rectangle and on one of its four
                // sides.
                const bool onFrame = x >= left && x <= right && y >= top && y <= bottom
                    && (x == left || x == right || y == top || y == bottom);
                if (!onFrame) {
                    if (!c.faceMayChange) {
                        // Off the frame nothing may differ unless the face may change; ASSERT
                        // stops at the first difference so one shifted control does not flood the
                        // output.
                        ASSERT_EQ(focused.At(x, y), unfocused.At(x, y)) << "at " << x << "," << y;
                    }
                    continue;
                }
                // Unfocused, the frame's pixels are never dark, so dark pixels there when focused
                // come from the focus.
                EXPECT_FALSE(dark(unfocused.At(x, y))) << "at " << x << "," << y;
                // Pixels at an even distance from the top-left corner must be dark dots and those
                // at an odd distance light gaps, so the pattern alternates along each side.
                if ((x - left + y - top) % 2 == 0) {
                    dots += dark(focused.At(x, y)) ? 1 : 0;
                } else {
                    gaps += dark(focused.At(x, y)) ? 0 : 1;
                }
            }
        }
        // The frame's pixel count: for left 0, right 9, top 0, bottom 5 it is 2 * (9 + 5) = 28,
        // the ten pixels of the top and bottom rows plus four more down each side.
        const int perimeter = 2 * (right - left + bottom - top);
        // A frame pixel adds to dots or gaps only when it matches its parity, so the sum reaches
        // the perimeter only if every one does.
        EXPECT_EQ(dots + gaps, perimeter) << "the frame is dotted all round";
    }
}

// An auto-sized label in the 32-pixel bitmap font takes 16 pixels per character and 30 rows
// whatever the caption, and keeps its left and top.
TEST_F(Controls, LabelsSizeThemselvesToTheBitmapFontKeepingLeftAndTop)
{
    // Placed at 231,12 in a 1 by 1 box, so any resizing shows in width and height and any drift in
    // left or top.
    TForm& form = Show({{.name = "pad", .kind = TControlKind::Panel, .width = 320, .height = 180},
        {.name = "text",
            .kind = TControlKind::Label,
            .parent = "pad",
            .left = 231,
            .top = 12,
            .width = 1,
            .height = 1,
            .caption = "00000",
            .font = {"Fixedsys", -32},
            .autoSize = true}});
    auto& label = Find<TLabel>(form, "text");
    // Widths are characters times 16: five give 80, eight give 128, two give 32, and the empty
    // caption shrinks to 0 wide while staying 30 high.
    const std::tuple<const char*, int, int> cases[]
        = {{"00000", 80, 30}, {"Hi-00000", 128, 30}, {"02", 32, 30}, {"", 0, 30}};
    for (const auto& [caption, width, height] : cases) {
        label.SetCaption(caption);
        EXPECT_EQ(label.Width(), width) << caption;
        EXPECT_EQ(label.Height(), height) << caption;
        EXPECT_EQ(label.Left(), 231);
        EXPECT_EQ(label.Top(), 12);
    }
}

TEST_F(Controls, BitmapFontDigitsAreInkedAndDistinct)
{
    TForm& form = Show({{.name = "pad",
                            .kind = TControlKind::Panel,
                            .width = 320,
                            .height = 60,
                            .bevelOuter = TBevelCut::None},
        {.name = "text",
            .kind = TControlKind::Label,
            .parent = "pad",
            .caption = "0123456789",
            .font = {"Fixedsys", -32},
            .autoSize = true}});
    // The panel has no bevel, and the test reads digit d from columns d * 16 to d * 16 + 15 of its
    // first 30 rows.
    const TPixels pixels = Grab(Find<TControl>(form, "pad"));
    std::vector<std::vector<bool>> cells;
    for (int digit = 0; digit < 10; ++digit) {
        std::vector<bool> cell;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Only pure black counts as ink, so grey edge pixels from smoothing would not
                // count.
                cell.push_back(pixels.At(digit * 16 + x, y) == TRgb {0, 0, 0});
            }
        }
        // More than 20 ink pixels in a 16 by 30 cell rules out a blank or nearly blank digit.
        EXPECT_GT(std::count(cell.begin(), cell.end(), true), 20) << digit;
        // Pixels come in 2 x 2 blocks: drawn doubled, never smoothed.
        for (int y = 0; y < 30; y += 2) {
            for (int x = 0; x < 16; x += 2) {
                // Each pixel at even x and y must match its right and lower neighbours: ink at 4,6
                // means ink at 5,6 and at 4,7.
                const bool ink = cell[static_cast<std::size_t>(y * 16 + x)];
                EXPECT_EQ(cell[static_cast<std::size_t>(y * 16 + x + 1)], ink);
                EXPECT_EQ(cell[static_cast<std::size_t>((y + 1) * 16 + x)], ink);
            }
        }
        for (const auto& earlier : cells) {
            // Compared with every earlier digit, so no two of the ten share a pattern.
            EXPECT_NE(earlier, cell) << digit;
        }
        cells.push_back(cell);
    }
}

TEST_F(Controls, PicturesSizeToTheBitmapAndFitProportionallyOneColumnNarrower)
{
    TForm& form = Show({{.name = "pad", .kind = TControlKind::Panel, .width = 320, .height = 180},
        {.name = "runner",
            .kind = TControlKind::Image,
            .parent = "pad",
            .left = 25,
            .top = 126,
            .width = 41,
            .height = 44,
            .autoSize = true,
            .transparent = true,
            .stretch = true,
            .proportional = true},
        {.name = "plain",
            .kind = TControlKind::Image,
            .parent = "pad",
            .left = 5,
            .top = 6,
            .width = 1,
            .height = 1,
            .autoSize = true}});
    // Every pixel of the generated bitmaps is set, since only their sizes matter here.
    const auto all = [](int, int) { return true; };
    struct Case
    {
        const char* image;
        int width, height, drawnWidth, drawnHeight;
    };
    // With stretch and proportional the runner's drawn width comes from its height times the
    // width-to-height ratio, truncated: 41/44 and 42/43 land just under a whole number and lose a
    // column, while 30/60 is exactly 0.5 and gives 30.
    const Case cases[] = {
        {"runner", 41, 44, 40, 44}, // the standing runner
        {"runner", 42, 43, 41, 43}, // a running frame
        {"runner", 30, 60, 30, 60}, // exact ratios lose nothing
        {"plain", 24, 47, 24, 47},
        {"plain", 1196, 17, 1196, 17},
    };
    for (const Case& c : cases) {
        auto& image = Find<TImage>(form, c.image);
        // Read before each load and checked after it, so auto-sizing never shifts the picture's
        // left or top.
        const int left = image.Left();
        const int top = image.Top();
        // The control auto-sizes to the loaded bitmap, so Width and Height follow it whatever box
        // it had before.
        LoadBitmap(image, OneBitBitmapFile(c.width, c.height, all));
        EXPECT_EQ(image.Width(), c.width) << c.image << c.width;
        EXPECT_EQ(image.Height(), c.height);
        // The drawn size is the one painted; for the plain picture it equals the bitmap even at
        // 1196 wide, beyond the 320-pixel panel.
        EXPECT_EQ(image.DrawnWidth(), c.drawnWidth) << c.image << c.width;
        EXPECT_EQ(image.DrawnHeight(), c.drawnHeight);
        EXPECT_EQ(image.Left(), left);
        EXPECT_EQ(image.Top(), top);
    }
}

TEST_F(Controls, TransparentPicturesDrawOnlyTheirBlackPixelsInStoredOrder)
{
    TForm& form = Show({{.name = "pad",
                            .kind = TControlKind::Panel,
                            .width = 100,
                            .height = 50,
                            .bevelOuter = TBevelCut::None},
        {.name = "under",
            .kind = TControlKind::Image,
            .parent = "pad",
            .left = 10,
            .top = 10,
            .autoSize = true,
            .transparent = true},
        {.name = "over",
            .kind = TControlKind::Image,
            .parent = "pad",
            .left = 10,
            .top = 10,
            .autoSize = true,
            .transparent = true},
        {.name = "opaque",
            .kind = TControlKind::Image,
            .parent = "pad",
            .left = 60,
            .top = 10,
            .autoSize = true}});
    // Under: solid black. Over: a black left half, white right half.
    LoadBitmap(Find<TImage>(form, "under"), OneBitBitmapFile(20, 20, [](int, int) { return true; }));
    // The upper picture, black in its left ten columns, shares the place of the solid black one
    // beneath it.
    LoadBitmap(Find<TImage>(form, "over"), OneBitBitmapFile(20, 20, [](int x, int) { return x < 10; }));
    // An opaque copy of the same halves at 60,10.
    LoadBitmap(Find<TImage>(form, "opaque"), OneBitBitmapFile(20, 20, [](int x, int) { return x < 10; }));
    Application->ProcessMessages();

    const TPixels pixels = Grab(Find<TControl>(form, "pad"));
    const TRgb black {0, 0, 0};
    const TRgb white {255, 255, 255};
    // 12,12 lies in the left half of both transparent pictures.
    EXPECT_EQ(pixels.At(12, 12), black);
    // 25,12 is fifteen columns into them, in the upper picture's white half, so the black seen
    // there can only come from the lower one.
    EXPECT_EQ(pixels.At(25, 12), black) << "white of the upper picture lets black through";
    EXPECT_EQ(pixels.At(62, 12), black);
    // 75,12 is fifteen columns into the opaque picture's white half.
    EXPECT_EQ(pixels.At(75, 12), white) << "an opaque picture draws its white";
    // 5,5 lies outside every picture and shows the panel's white.
    EXPECT_EQ(pixels.At(5, 5), white);

    // Moving a picture repaints where it was and where it is.
    Find<TControl>(form, "under").SetLeft(40);
    // Both moved thirty columns right, to 40,10.
    Find<TControl>(form, "over").SetLeft(40);
    Application->ProcessMessages();
    const TPixels moved = Grab(Find<TControl>(form, "pad"));
    // The old place must be repainted as panel white; 45,12 is five columns into the moved
    // pictures and black.
    EXPECT_EQ(moved.At(12, 12), white);
    EXPECT_EQ(moved.At(45, 12), black);
}

TEST_F(Controls, APictureLoadedAgainAfterOthersShowsAsItDidAtFirst)
{
    // As the runner's are: standing, two strides, standing again.
    TForm& form = Show({{.name = "pad",
                            .kind = TControlKind::Panel,
                            .width = 60,
                            .height = 40,
                            .bevelOuter = TBevelCut::None},
        {.name = "runner",
            .kind = TControlKind::Image,
            .parent = "pad",
            .left = 10,
            .top = 10,
            .autoSize = true,
            .transparent = true}});
    auto& runner = Find<TImage>(form, "runner");
    // Standing is black in its left half, left in its top half, right in its bottom half, each
    // drawn at 10,10 on the white panel.
    const std::vector<std::uint8_t> standing = OneBitBitmapFile(20, 20, [](int x, int) { return x < 10; });
    const std::vector<std::uint8_t> left = OneBitBitmapFile(20, 20, [](int, int y) { return y < 10; });
    const std::vector<std::uint8_t> right = OneBitBitmapFile(20, 20, [](int, int y) { return y >= 10; });
    const TRgb black {0, 0, 0};
    const TRgb white {255, 255, 255};
    // Standing comes back after the strides and is loaded twice running, so each grab must show
    // the bitmap just loaded.
    for (const auto* file : {&standing, &left, &right, &standing, &standing, &right, &left, &standing}) {
        LoadBitmap(runner, *file);
        Application->ProcessMessages();
        const TPixels pixels = Grab(Find<TControl>(form, "pad"));
        // leftHalf is set only for standing and topHalf only for left; both false means right.
        const bool leftHalf = file == &standing;
        const bool topHalf = file == &left;
        // 12,25 is offset 2,15 in the picture: black for standing and for right, white for left.
        EXPECT_EQ(pixels.At(12, 25), leftHalf || !topHalf ? black : white);
        // 25,12 is offset 15,2: black only in the top half of left.
        EXPECT_EQ(pixels.At(25, 12), !leftHalf && topHalf ? black : white);
        // 25,25 is offset 15,15: black only in the bottom half of right.
        EXPECT_EQ(pixels.At(25, 25), !leftHalf && !topHalf ? black : white);
    }
}

TEST_F(Controls, PanelsArePaintedWhiteWithTheirCaptionAndClickOnTheLeftButton)
{
    TForm& form = Show(SettingsRows());
    auto& bar = Find<TPanel>(form, "bar");
    int clicks = 0;
    bar.OnClick = [&clicks] { ++clicks; };
    SendMouseClick(bar, 5, 5);
    EXPECT_EQ(clicks, 1);
    // The track bar keeps the focus it had on showing, since the panel cannot take it.
    EXPECT_EQ(form.ActiveControl(), &Find<TControl>(form, "track")) << "a panel takes no focus";
    EXPECT_FALSE(bar.CanFocus());

    const TPixels pixels = Grab(bar);
    // 3,8 lies inside both bevel rings, on the panel's white face.
    EXPECT_EQ(pixels.At(3, 8), (TRgb {255, 255, 255}));
    // A lowered outer bevel around a raised inner one: each ring's top and
    // left in one colour, bottom and right in the other, which also takes
    // the two corners where the lines meet.
    const TRgb light {255, 255, 255};
    const TRgb shadow {160, 160, 160};
    const int right = pixels.width - 1;
    const int bottom = pixels.height - 1;
    // The outer ring has shadow at top and left and light at bottom and right, the top-right and
    // bottom-left corners included; the inner ring one pixel in has the colours the other way
    // round.
    const struct
    {
        int x;
        int y;
        TRgb colour;
    } bevel[] = {
        {0, 0, shadow},
        {5, 0, shadow},
        {0, 5, shadow},
        {right, 0, light},
        {0, bottom, light},
        {5, bottom, light},
        {right, 5, light},
        {right, bottom, light},
        {1, 1, light},
        {5, 1, light},
        {1, 5, light},
        {right - 1, 1, shadow},
        {1, bottom - 1, shadow},
        {5, bottom - 1, shadow},
        {right - 1, 5, shadow},
        {right - 1, bottom - 1, shadow},
    };
    for (const auto& [x, y, colour] : bevel) {
        EXPECT_EQ(pixels.At(x, y), colour) << x << ", " << y;
    }
    bool captionInked = false;
    // At least one pixel with red below 128 must lie between columns 100 and 219 on row 8.
    for (int x = 100; x < 220; ++x) {
        captionInked = captionInked || pixels.At(x, 8).red < 128;
    }
    EXPECT_TRUE(captionInked);
}

} // namespace

namespace {

TEST_F(Controls, StartButtonIsNeitherDefaultNorCancelButSpaceClicksIt)
{
    TForm& form = Show(SettingsRows());
    auto& start = Find<TBitBtn>(form, "start");
    int clicks = 0;
    start.OnClick = [&clicks] { ++clicks; };
    start.SetFocus();
    // Neither Return nor Escape may click the focused start button.
    for (const TKey key : {VK_RETURN, VK_ESCAPE}) {
        SendKey(form, true, key);
        SendKey(form, false, key);
    }
    EXPECT_EQ(clicks, 0);
    SendKey(form, true, VK_SPACE);
    SendKey(form, false, VK_SPACE);
    EXPECT_EQ(clicks, 1);
    // Besides OnClick, the click sets the form's ModalResult, read here as 4.
    EXPECT_EQ(form.ModalResult, 4);
    EXPECT_EQ(start.Caption(), "MULAI");
}

TEST_F(Controls, StartButtonGlyphShowsTheFaceAroundItFourPixelsBeforeTheCaption)
{
    TForm& form = Show(SettingsRows());
    const TPixels button = Grab(Find<TBitBtn>(form, "start"));
    // Glyph pixels are told by green standing more than 30 above red and blue; caption ink by
    // dark, nearly grey pixels.
    const auto green = [](TRgb c) { return c.green > c.red + 30 && c.green > c.blue + 30; };
    const auto ink = [](TRgb c) {
        return c.red < 110 && c.green < 110 && c.blue < 110 && std::abs(c.red - c.green) < 20;
    };
    // Starting past every pixel, a value left unchanged means nothing was found, which the asserts
    // catch.
    int glyphLeft = button.width;
    int glyphTop = button.height;
    int captionLeft = button.width;
    for (int y = 0; y < button.height; ++y) {
        for (int x = 0; x < button.width; ++x) {
            if (green(button.At(x, y))) {
                glyphLeft = std::min(glyphLeft, x);
                glyphTop = std::min(glyphTop, y);
            } else if (ink(button.At(x, y)) && x > 8 && x < button.width - 8 && y > 6
                && y < button.height - 6) {
                captionLeft = std::min(captionLeft, x);
            }
        }
    }
    ASSERT_LT(glyphLeft, button.width) << "no glyph";
    ASSERT_LT(captionLeft, button.width) << "no caption";
    // The art's arrows begin two pixels into its 18-pixel square.
    glyphLeft -= 2;
    glyphTop -= 2;
    // The face beside the glyph on the same row: a face may shade from top to bottom.
    for (const auto& [x, y] :
        {std::pair {0, 17}, std::pair {0, 0}, std::pair {17, 0}, std::pair {17, 17}, std::pair {9, 9}}) {
        // Each probe at the square's corners and middle must equal the face two pixels left of the
        // square on the same row, so the glyph's background shows the face.
        EXPECT_EQ(button.At(glyphLeft + x, glyphTop + y), button.At(glyphLeft - 2, glyphTop + y))
            << "glyph pixel " << x << "," << y;
    }
    // The caption begins 4 or 5 pixels after the 18-pixel square ends: a square at 10 ends at 28,
    // so the caption starts at 32 or 33.
    EXPECT_GE(captionLeft - (glyphLeft + 18), 4) << "glyph and caption too close";
    EXPECT_LE(captionLeft - (glyphLeft + 18), 5) << "glyph and caption too far apart";
    // Centred vertically within a pixel: a 30-high button puts the square's top at 6.
    EXPECT_NEAR(glyphTop, (button.height - 18) / 2, 1);
}

} // namespace
