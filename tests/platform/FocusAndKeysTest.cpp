// Key delivery and focus: the form's key handlers hear keys only while the
// form itself holds the focus, Tab moves the focus, auto-repeat sends presses.
#include "Input.h"
#include "PlatformFixture.h"

#include "Keys.h"
#include "TestSystem.h"

namespace {

struct KeyLog
{
    std::vector<std::pair<TKey, TShiftState>> downs;
    std::vector<std::pair<TKey, TShiftState>> ups;

    void Attach(TForm& form)
    {
        form.OnKeyDown = [this](TKey& key, TShiftState shift) { downs.emplace_back(key, shift); };
        form.OnKeyUp = [this](TKey& key, TShiftState shift) { ups.emplace_back(key, shift); };
    }
};

class FocusAndKeys : public PlatformTest
{
protected:
    // The play state: the settings panel hidden while it held the focus.
    TForm& ShowPlayState()
    {
        TForm& form = Show(SettingsRows());
        Find<TControl>(form, "field").Show();
        Find<TControl>(form, "settings").Hide();
        Application->ProcessMessages();
        return form;
    }
};

TEST_F(FocusAndKeys, FirstTabStopHasFocusAndTabCyclesTheSettingsControls)
{
    TForm& form = Show(SettingsRows());
    EXPECT_EQ(form.ActiveControl(), &Find<TControl>(form, "track"));
    EXPECT_FALSE(form.Focused());

    const char* const forward[] = {"spin", "start", "track"};
    for (const char* name : forward) {
        SendKey(form, true, VK_TAB);
        SendKey(form, false, VK_TAB);
        EXPECT_EQ(form.ActiveControl(), &Find<TControl>(form, name)) << name;
    }
    SendKey(form, true, VK_TAB, ssShift);
    EXPECT_EQ(form.ActiveControl(), &Find<TControl>(form, "start"));
}

TEST_F(FocusAndKeys, KeysReachTheFormOnlyWhileItHoldsTheFocus)
{
    TForm& form = Show(SettingsRows());
    KeyLog log;
    log.Attach(form);
    // Letters the track bar ignores travel up to the form but must stop there.
    SendKey(form, true, 'A');
    SendKey(form, false, 'A');
    SendKey(form, true, VK_SPACE);
    SendKey(form, false, VK_SPACE);
    EXPECT_TRUE(log.downs.empty());
    EXPECT_TRUE(log.ups.empty());

    Find<TControl>(form, "field").Show();
    Find<TControl>(form, "settings").Hide();
    EXPECT_TRUE(form.Focused());
    EXPECT_EQ(form.ActiveControl(), nullptr);
    SendKey(form, true, VK_SPACE);
    SendKey(form, false, VK_SPACE);
    EXPECT_EQ(log.downs, (decltype(log.downs) {{VK_SPACE, 0}}));
    EXPECT_EQ(log.ups, (decltype(log.ups) {{VK_SPACE, 0}}));
}

TEST_F(FocusAndKeys, HidingThePanelWithTheFocusLeavesItWithTheFormForGood)
{
    TForm& form = Show(SettingsRows());
    Find<TControl>(form, "spin").SetFocus();
    Find<TControl>(form, "settings").Hide();
    Application->ProcessMessages();
    EXPECT_TRUE(form.Focused());
    EXPECT_EQ(form.ActiveControl(), nullptr);

    // Nothing on the play field can take it, not even Tab.
    Find<TControl>(form, "field").Show();
    SendKey(form, true, VK_TAB);
    EXPECT_TRUE(form.Focused());

    // Another window comes to the front and goes; the form gets its focus back.
    ActivateAnotherWindowAndBack(form);
    EXPECT_TRUE(form.Focused());
    EXPECT_TRUE(FormHoldsSystemFocus(form));
}

TEST_F(FocusAndKeys, TabPressIsTakenButItsReleaseIsDelivered)
{
    TForm& form = ShowPlayState();
    KeyLog log;
    log.Attach(form);
    SendKey(form, true, VK_TAB);
    SendKey(form, false, VK_TAB);
    SendKey(form, true, VK_TAB, ssShift);
    SendKey(form, false, VK_TAB, ssShift);
    EXPECT_TRUE(log.downs.empty());
    ASSERT_EQ(log.ups.size(), 2u);
    EXPECT_EQ(log.ups[0].first, VK_TAB);
    EXPECT_TRUE(form.Focused());

    // With Ctrl or Alt, Tab is an ordinary key.
    SendKey(form, true, VK_TAB, ssCtrl);
    ASSERT_EQ(log.downs.size(), 1u);
    EXPECT_EQ(log.downs[0], (std::pair<TKey, TShiftState> {VK_TAB, ssCtrl}));
}

TEST_F(FocusAndKeys, AutoRepeatSendsPressesOnly)
{
    TForm& form = ShowPlayState();
    KeyLog log;
    log.Attach(form);
    // Held Up as X11 reports it: press, then release/press pairs marked as repeats.
    SendKey(form, true, VK_UP);
    for (int i = 0; i < 3; ++i) {
        SendKey(form, false, VK_UP, 0, true);
        SendKey(form, true, VK_UP, 0, true);
    }
    SendKey(form, false, VK_UP);
    EXPECT_EQ(log.downs.size(), 4u);
    ASSERT_EQ(log.ups.size(), 1u);
    EXPECT_EQ(log.ups[0].first, VK_UP);
}

TEST_F(FocusAndKeys, KeysArriveAsVirtualKeyCodesWithModifiers)
{
    TForm& form = ShowPlayState();
    KeyLog log;
    log.Attach(form);
    const std::pair<TKey, TShiftState> cases[] = {
        {VK_UP, ssShift},
        {VK_UP, ssCtrl | ssShift},
        {VK_DOWN, 0},
        {VK_LEFT, 0},
        {VK_RIGHT, ssAlt},
        {VK_SPACE, 0},
        {VK_RETURN, 0},
        {VK_ESCAPE, 0},
        {'A', 0},
        {'Z', ssShift},
        {'0', 0},
        {'9', 0},
        {VK_F1, 0},
        {VK_F1 + 11, 0},
        {VK_SHIFT, ssShift},
        {VK_CONTROL, ssCtrl},
        {VK_MENU, ssAlt},
        {VK_PRIOR, 0},
        {VK_DELETE, 0},
    };
    for (const auto& [key, shift] : cases) {
        SendKey(form, true, key, shift);
    }
    ASSERT_EQ(log.downs.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(log.downs[i], cases[i]) << "case " << i;
    }
}

TEST_F(FocusAndKeys, AnErrorInAKeyHandlerIsShownAndDeliveryGoesOn)
{
    TForm& form = ShowPlayState();
    int ups = 0;
    form.OnKeyDown = [](TKey&, TShiftState) { throw std::runtime_error("Key failed"); };
    form.OnKeyUp = [&ups](TKey&, TShiftState) { ++ups; };
    SendKey(form, true, VK_UP);
    SendKey(form, false, VK_UP);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Key failed.");
    EXPECT_EQ(ups, 1);
}

} // namespace
