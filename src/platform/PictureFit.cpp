#include "PictureFit.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace platform {

// The product is taken in integers from the double's exact binary value
// (mantissa times a power of two): extended precision gives the same result
// where the compiler has it, and this gives it where it has not.
int ScaleExactly(const int side, const double factor)
{
    if (side <= 0 || !(factor > 0.0)) {
        return 0;
    }
    if (!std::isfinite(factor)) {
        return INT_MAX;
    }
    int exponent = 0;
    const double fraction = std::frexp(factor, &exponent); // factor = fraction * 2^exponent, 0.5 <= fraction < 1
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53)); // exact, < 2^53
    exponent -= 53;
    // side * mantissa as high * 2^32 + low, each part well inside 64 bits.
    const std::uint64_t s = static_cast<std::uint64_t>(side);
    const std::uint64_t high = s * (mantissa >> 32);
    const std::uint64_t lowProduct = s * (mantissa & 0xFFFFFFFFu);
    const std::uint64_t upper = high + (lowProduct >> 32); // the product >> 32, < 2^84 / 2^32
    const std::uint64_t low = lowProduct & 0xFFFFFFFFu;
    if (exponent <= -32) {
        const int shift = -exponent - 32;
        const std::uint64_t result = shift >= 64 ? 0 : upper >> shift;
        return result > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(result);
    }
    // Factors of 2^21 and more: the product is far beyond any picture.
    if (exponent >= 0 || upper >= (std::uint64_t {1} << 31)) {
        return INT_MAX;
    }
    const int shift = -exponent; // 1..31
    const std::uint64_t result = (upper << (32 - shift)) | (low >> shift);
    return result > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(result);
}

TFit FitPicture(const int w, const int h, const int cw, const int ch, const bool stretch, const bool proportional)
{
    if (w == 0 || h == 0) {
        return {};
    }
    if (!stretch && !(proportional && (w > cw || h > ch))) {
        return {w, h};
    }
    if (!proportional) {
        return {cw, ch};
    }
    const double ratio = static_cast<double>(w) / h;
    if (w > h) {
        int dh = ScaleExactly(cw, 1.0 / ratio);
        int dw = cw;
        if (dh > ch) {
            dh = ch;
            dw = ScaleExactly(ch, ratio);
        }
        return {dw, dh};
    }
    int dw = ScaleExactly(ch, ratio);
    int dh = ch;
    if (dw > cw) {
        dw = cw;
        dh = ScaleExactly(cw, 1.0 / ratio);
    }
    return {dw, dh};
}

} // namespace platform
