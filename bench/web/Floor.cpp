// The web benchmarks' floor: what any page of ours costs before the game.
// One canvas of the form's size and one label in our pixel font, drawn once;
// with ?play, a click starts a redraw every 10 ms and the tune in a loop, the
// least a game in play does. The browser's side is FloorPage.js.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Written by gondravi_embed --array at build time.
extern const std::uint8_t gondraviFixedFont[];
extern const std::size_t gondraviFixedFontSize;

extern "C" {
void floor_build(const std::uint8_t* font, std::size_t size, const std::uint8_t* rgba, int width, int height);
void floor_draw();
void floor_arm_play();
}

namespace {

constexpr int kWidth = 336;
constexpr int kHeight = 219;

std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
int frame = 0;

void Redraw(void*)
{
    // A moving column, so that every frame has something new to draw.
    const int x = frame++ % kWidth;
    for (int y = 20; y < 180; ++y) {
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        p[0] = p[1] = p[2] = p[0] == 255 ? 0 : 255;
    }
    floor_draw();
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void floor_play()
{
    emscripten_set_interval(Redraw, 10, nullptr);
}

int main()
{
    floor_build(gondraviFixedFont, gondraviFixedFontSize, pixels.data(), kWidth, kHeight);
    floor_arm_play();
    return 0;
}
