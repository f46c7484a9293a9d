/*
 * Grabs a form or control in the web build. It asks the test host for a PNG of the element's box,
 * then decodes it in the browser into the tests' ARGB words.
 */
#include "Grab.h"

#include "Form.h"
#include "Host.h"
#include "Page.h"

#include <emscripten.h>

#include <cstdlib>

using namespace platform;

namespace {

// The screenshot's PNG (base64) decoded by the browser into ARGB words.
// clang-format off
EM_ASYNC_JS(std::uint32_t*, test_decode_png, (const char* base64, int* width, int* height), {
    const bytes = Uint8Array.from(atob(UTF8ToString(base64)), c => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const rgba = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const at = _malloc(rgba.length || 4);
    for (let i = 0, o = at >> 2; i < rgba.length; i += 4, o++) {
        // Canvas data is RGBA bytes. Each pixel is repacked as alpha, red, green, blue from the
        // high byte down, and >>> 0 keeps the word unsigned.
        HEAPU32[o] = ((rgba[i + 3] << 24) | (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]) >>> 0;
    }
    HEAP32[width >> 2] = bitmap.width;
    HEAP32[height >> 2] = bitmap.height;
    return at;
});
// clang-format on

// The page is shown at ratio 1, so a CSS pixel is a 96-dpi pixel.
TPixels GrabElement(int element)
{
    const std::string png = AskTestHost("{\"kind\":\"grab\",\"box\":\"" + ElementBox(element) + "\"}");
    TPixels pixels;
    // Waits for the browser's asynchronous decode, which also fills the width and height.
    std::uint32_t* argb = test_decode_png(png.c_str(), &pixels.width, &pixels.height);
    pixels.argb.assign(
        argb, argb + static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    // The buffer came from the module's malloc, so it is released with free once copied.
    std::free(argb);
    return pixels;
}

} // namespace

TPixels Grab(const TForm& form)
{
    return GrabElement(form.Private().element);
}

TPixels Grab(const TControl& control)
{
    return GrabElement(control.Private().element);
}
