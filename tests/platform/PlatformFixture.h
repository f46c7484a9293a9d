/*
 * Helpers shared by the platform tests. `PlatformTest` installs a message-box responder in `SetUp`
 * and removes it in `TearDown`, along with every form. The responder records each box in `boxes`
 * and answers with `answer`. `Show` builds a form from `TControlDesc` rows, hands it to
 * `Application` as the main form and pumps messages once. `Find` fetches a named control of a
 * given type. `OneBitBitmapFile` writes a bitmap file into memory for `LoadBitmap` to feed to an
 * image, while `SettingsRows` and `SmallTextRows` supply the layouts the tests show.
 */
#pragma once
// A small form built from layout rows, shown as the main form for the test
// and destroyed after it; plus one-bit bitmap files made in memory.

#include "Application.h"
#include "Bitmap.h"
#include "Controls.h"
#include "Form.h"
#include "MessageBox.h"
#include "MessageBoxResponder.h"
#include "Stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A one-bit bitmap file, palette black (0) and white (1); inked(x, y) picks black.
inline std::vector<std::uint8_t> OneBitBitmapFile(
    int width, int height, const std::function<bool(int, int)>& inked)
{
    // Each row is padded to a multiple of 4 bytes: a width of 10 gives (10+31)/32*4 = 4 bytes, and
    // a width of 33 gives 8.
    const int stride = ((width + 31) / 32) * 4;
    // A 14-byte file header, a 40-byte info header and two 4-byte palette entries put the pixels
    // at byte 62.
    const std::uint32_t pixelOffset = 14 + 40 + 8;
    const std::uint32_t fileSize = pixelOffset + static_cast<std::uint32_t>(stride * height);
    std::vector<std::uint8_t> file;
    // Every field is written little-endian, low byte first, as the bitmap format requires.
    const auto u16 = [&file](std::uint32_t v) {
        file.push_back(static_cast<std::uint8_t>(v));
        file.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    file.push_back('B');
    file.push_back('M');
    u32(fileSize);
    u32(0);
    u32(pixelOffset);
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    // A positive height means the rows are stored bottom-up, which is why the loop below starts at
    // the last row.
    u32(static_cast<std::uint32_t>(height));
    // One plane and one bit per pixel.
    u16(1);
    u16(1);
    // No compression, followed by the size of the pixel data.
    u32(0);
    u32(static_cast<std::uint32_t>(stride * height));
    // Horizontal and vertical resolution, in pixels per metre.
    u32(3780);
    u32(3780);
    // Two palette colours are used, and 0 marks none as important.
    u32(2);
    u32(0);
    u32(0x00000000); // black
    u32(0x00FFFFFF); // white
    for (int row = height - 1; row >= 0; --row) { // bottom row first
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            // A set bit selects palette entry 1 (white), so only pixels that are not inked get a
            // bit. The leftmost pixel is the high bit: x = 9 sets 0x40 in byte 1.
            if (!inked(x, row)) {
                bits[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        file.insert(file.end(), bits.begin(), bits.end());
    }
    return file;
}

inline void LoadBitmap(TImage& image, const std::vector<std::uint8_t>& file)
{
    // The stream reads straight from the caller's vector, so `file` must stay alive for the whole
    // load.
    TBytesStream stream(file.data(), file.size());
    image.Bitmap().LoadFromStream(stream);
}

class PlatformTest : public testing::Test
{
protected:
    // Builds the form from the rows, makes it the main form and shows it.
    TForm& Show(const std::vector<TControlDesc>& rows, int width = 336, int height = 219)
    {
        // Every form is named "tf" and uses an 11-pixel MS Sans Serif font; the client size
        // defaults to 336 x 219.
        auto form = std::make_unique<TForm>(TFormDesc {.name = "tf",
            .caption = "Test v.0.0",
            .clientWidth = width,
            .clientHeight = height,
            .font = {"MS Sans Serif", -11}});
        for (const TControlDesc& row : rows) {
            form->CreateComponent(row);
        }
        // The reference is taken before the `unique_ptr` is moved away. After the move
        // `Application` owns the form until `DestroyForms` runs in `TearDown`.
        TForm& shown = *form;
        Application->CreateForm(std::move(form));
        Application->ShowMainForm();
        // Messages posted while the form is shown are handled before the test looks at it.
        Application->ProcessMessages();
        return shown;
    }

    template <typename T> static T& Find(const TForm& form, const std::string& name)
    {
        // A missing name and a control of another type both give null here, and both end in the
        // same exception.
        T* found = dynamic_cast<T*>(form.FindComponent(name));
        if (!found) {
            throw std::runtime_error("no control " + name);
        }
        return *found;
    }

    // Every box is answered by the responder and recorded.
    void SetUp() override
    {
        // The lambda holds `this`, so `TearDown` must remove it before the fixture goes away.
        SetMessageBoxResponder([this](const TMessageBoxCall& call) {
            boxes.push_back(call);
            return answer;
        });
    }

    void TearDown() override
    {
        // The responder is removed before the forms are destroyed, so it no longer refers to this
        // fixture.
        SetMessageBoxResponder({});
        Application->DestroyForms();
    }

    std::vector<TMessageBoxCall> boxes;
    // The answer the responder gives to every box; a test may change it before raising one.
    int answer = IDOK;
};

// The settings-panel shape: a visible panel with three tab stops, a hidden
// panel, a credit bar.
inline std::vector<TControlDesc> SettingsRows()
{
    // "field" and "settings" occupy the same rectangle, and "field" starts hidden. The controls
    // inside "settings" take tab orders 0 to 2 among themselves.
    return {
        {.name = "field",
            .kind = TControlKind::Panel,
            .left = 8,
            .top = 8,
            .width = 320,
            .height = 180,
            .tabOrder = 0,
            .visible = false,
            .bevelInner = TBevelCut::Lowered,
            .bevelOuter = TBevelCut::None},
        {.name = "bar",
            .kind = TControlKind::Panel,
            .left = 8,
            .top = 192,
            .width = 321,
            .height = 17,
            .tabOrder = 1,
            .caption = "credit",
            .bevelInner = TBevelCut::Raised,
            .bevelOuter = TBevelCut::Lowered},
        {.name = "settings",
            .kind = TControlKind::Panel,
            .left = 8,
            .top = 8,
            .width = 320,
            .height = 180,
            .tabOrder = 2,
            .bevelInner = TBevelCut::Lowered,
            .bevelOuter = TBevelCut::None},
        {.name = "track",
            .kind = TControlKind::TrackBar,
            .parent = "settings",
            .left = 96,
            .top = 16,
            .width = 145,
            .height = 45,
            .tabOrder = 0,
            .minimum = 2,
            .maximum = 10,
            .value = 2,
            .tickMarks = TTickMarks::Both},
        {.name = "spin",
            .kind = TControlKind::SpinEdit,
            .parent = "settings",
            .left = 112,
            .top = 72,
            .width = 89,
            .height = 40,
            .tabOrder = 1,
            .font = {"Fixedsys", -32},
            .minimum = 0,
            .maximum = 999,
            .value = 25},
        {.name = "start",
            .kind = TControlKind::BitBtn,
            .parent = "settings",
            .left = 32,
            .top = 128,
            .width = 257,
            .height = 33,
            .tabOrder = 2,
            .caption = "MULAI",
            .buttonKind = TBitBtnKind::Retry},
    };
}

// The settings panel's small texts in the window's font, each a label with
// the width the layout stored for it.
struct SmallText
{
    const char* name;
    const char* caption;
    int width;
};

// Each width is the one the layout stored for that label, which `SmallTextRows` passes along with
// `autoSize` on.
inline std::vector<SmallText> SmallTexts()
{
    return {
        {"speed", "Kecepatan : ", 61}, {"target", "Maks. Capaian : ", 80}, {"hint", "0 = tak terhingga", 80}};
}

inline std::vector<TControlDesc> SmallTextRows()
{
    std::vector<TControlDesc> rows {
        {.name = "pad", .kind = TControlKind::Panel, .width = 320, .height = 180}};
    // The labels stack 20 pixels apart from the top of "pad": at 10, 30 and 50.
    int top = 10;
    for (const SmallText& text : SmallTexts()) {
        rows.push_back({.name = text.name,
            .kind = TControlKind::Label,
            .parent = "pad",
            .left = 32,
            .top = top,
            .width = text.width,
            .height = 13,
            .caption = text.caption,
            .autoSize = true});
        top += 20;
    }
    return rows;
}
