// The web benchmarks' floor: what any page of ours costs before the game.
// One canvas of the form's size and one label in our pixel font, drawn once;
// with ?play, a click starts a redraw every 10 ms and the tune in a loop, the
// least a game in play does.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Written by gondravi_embed --array at build time.
extern const std::uint8_t gondraviFixedFont[];
extern const std::size_t gondraviFixedFontSize;

namespace {

constexpr int kWidth = 336;
constexpr int kHeight = 219;

std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 255);
int frame = 0;

} // namespace

// The page's one canvas and one label; the label's font is loaded from the
// module's bytes as the game loads it. The page is ready once both are drawn.
EM_JS(void, floor_build, (const std::uint8_t* font, std::size_t size, const std::uint8_t* rgba, int width, int height), {
    const form = document.getElementById('Tff0');
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.style.cssText = 'position:absolute;left:0;top:0;width:' + width + 'px;height:' + height + 'px;image-rendering:pixelated';
    form.appendChild(canvas);
    const label = document.createElement('div');
    label.id = 'l1';
    label.textContent = '00000';
    label.style.cssText = 'position:absolute;left:239px;top:20px;font:' + (32) + 'px "Gondravi Pixel";line-height:30px;white-space:pre';
    form.appendChild(label);
    Module.floorCanvas = canvas.getContext('2d');
    Module.floorImage = new ImageData(width, height);
    const draw = () => {
        Module.floorImage.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
        Module.floorCanvas.putImageData(Module.floorImage, 0, 0);
    };
    Module.floorDraw = draw;
    const face = new FontFace('Gondravi Pixel', HEAPU8.slice(font, font + size));
    face.load().then(loaded => {
        document.fonts.add(loaded);
        draw();
        // Ready once the frame that shows them is made, as the game says it.
        requestAnimationFrame(() => setTimeout(() => { document.documentElement.dataset.state = 'ready'; }));
    });
});

EM_JS(void, floor_draw, (), { Module.floorDraw(); });

// The tune, fetched and decoded once, looped through Web Audio from the click.
EM_JS(void, floor_arm_play, (), {
    if (!new URLSearchParams(location.search).has('play')) return;
    const start = async () => {
        document.removeEventListener('pointerdown', start);
        const context = new AudioContext();
        context.resume();
        const bytes = await (await fetch('bgm.mp3')).arrayBuffer();
        const buffer = await context.decodeAudioData(bytes);
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = true;
        source.connect(context.destination);
        source.start();
        Module._floor_play();
    };
    document.addEventListener('pointerdown', start);
});

namespace {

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
