#pragma once
// The program's own named resources: the six pictures and the tune, found by
// name without regard to case, and the images of the application icon. All
// bytes live in the program for its whole run.

#include "IconImage.h"
#include "Stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A new stream at position 0 over the resource's bytes where they lie, nothing
// copied. A name without a resource raises EResNotFound "Resource <name> not
// found", the name as asked.
std::unique_ptr<TStream> OpenResStream(const std::string& name);

// The same bytes without a stream; the same error.
std::span<const std::uint8_t> ResourceBytes(const std::string& name);

// The application icon "MAINICON", largest first: 256, 128, 64, 48, 40, 32,
// 24, 20 and 16 pixels. Each as a PNG; all but the 256-pixel image, which an
// X11 window cannot carry, also as pixels, taken from the Windows icon file
// at build time.
std::vector<TIconImage> MainIconImages();
