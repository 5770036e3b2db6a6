#pragma once

// Scalar colour maths shared by the grading kernels. Everything here is a
// pure inline function of float values: no allocation, no state, safe from
// any thread. Colours are straight (not premultiplied) RGB triples.
//
// Value domains: kernels must accept any float. sanitized() maps NaN to 0 and
// clamps infinities to +/-kMaxValue so that every later step stays finite;
// each kernel calls it once on its input.

#include "GradingTools/Kernels/FastMath.h"
#include "Platform/ImageCore/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace velisto::kernels {

inline constexpr float kMaxValue = 65504.0f; // the largest half float
inline constexpr float kPi = 3.14159265358979f;

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
    Rgb rgb() const { return {r, g, b}; }
    bool operator==(const Rgba&) const = default;
};

inline Rgba withRgb(Rgba p, Rgb c) {
    return {c.r, c.g, c.b, p.a};
}

inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb operator*(Rgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(float k, Rgb a) {
    return a * k;
}
inline Rgb operator+(Rgb a, float k) {
    return {a.r + k, a.g + k, a.b + k};
}
inline Rgb operator-(Rgb a, float k) {
    return {a.r - k, a.g - k, a.b - k};
}

inline float clampf(float x, float lo, float hi) {
    return std::min(std::max(x, lo), hi);
}
inline float saturate(float x) {
    return clampf(x, 0.0f, 1.0f);
}
inline float mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Rgb mix(Rgb a, Rgb b, float t) {
    return a + (b - a) * t;
}
inline Rgb mix(Rgb a, Rgb b, Rgb t) {
    return a + (b - a) * t;
}
inline float smoothstep(float e0, float e1, float x) {
    // A product rather than a quotient: edges are constants, so this costs
    // no division per pixel.
    const float t = saturate((x - e0) * (1.0f / (e1 - e0)));
    return t * t * (3.0f - 2.0f * t);
}
inline float fract(float x) {
    return x - std::floor(x);
}
inline float maxOf(Rgb c) {
    return std::max(c.r, std::max(c.g, c.b));
}
inline float minOf(Rgb c) {
    return std::min(c.r, std::min(c.g, c.b));
}
inline Rgb splat(float v) {
    return {v, v, v};
}
inline Rgb clamp01(Rgb c) {
    return {saturate(c.r), saturate(c.g), saturate(c.b)};
}
inline Rgb maxRgb(Rgb c, float lo) {
    return {std::max(c.r, lo), std::max(c.g, lo), std::max(c.b, lo)};
}

inline float sanitized(float x) {
    if (std::isnan(x))
        return 0.0f;
    return clampf(x, -kMaxValue, kMaxValue);
}
inline Rgb sanitized(Rgb c) {
    return {sanitized(c.r), sanitized(c.g), sanitized(c.b)};
}
inline Rgba sanitized(Rgba p) {
    return {sanitized(p.r), sanitized(p.g), sanitized(p.b), saturate(sanitized(p.a))};
}

// Luma weights. Rec. 709 is the default of the kernels that take a lumaCoeff.
struct LumaWeights {
    float r = velisto::kRec709Luma[0];
    float g = velisto::kRec709Luma[1];
    float b = velisto::kRec709Luma[2];
    bool operator==(const LumaWeights&) const = default;
};
inline constexpr LumaWeights kRec709Luma{};
inline constexpr LumaWeights kRec601Luma{0.299f, 0.587f, 0.114f};

inline float luma(Rgb c, LumaWeights w = kRec709Luma) {
    return c.r * w.r + c.g * w.g + c.b * w.b;
}

// Odd extension of a power: keeps the sign and stays finite for negatives.
inline float signedPow(float x, float e) {
    return std::copysign(std::pow(std::fabs(x), e), x);
}

// sRGB transfer (IEC 61966-2-1), extended to negatives by odd symmetry and
// above 1 by the same power law.
inline float srgbToLinear(float v) {
    const float a = std::fabs(v);
    const float l = a <= 0.04045f ? a / 12.92f : std::pow((a + 0.055f) / 1.055f, 2.4f);
    return std::copysign(l, v);
}
inline float linearToSrgb(float l) {
    const float a = std::fabs(l);
    const float v = a <= 0.0031308f ? a * 12.92f : 1.055f * std::pow(a, 1.0f / 2.4f) - 0.055f;
    return std::copysign(v, l);
}
inline Rgb srgbToLinear(Rgb c) {
    return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)};
}
inline Rgb linearToSrgb(Rgb c) {
    return {linearToSrgb(c.r), linearToSrgb(c.g), linearToSrgb(c.b)};
}

// A perceptual tone coordinate of a linear luminance: roughly the display
// encoding (0.18 -> about 0.46, 1 -> 1), used to place tonal masks of the
// kernels that run on linear values. Always inlined: the vector clones of
// the row loops cannot inline a function of another target otherwise, and an
// out-of-line scalar call per pixel stops them vectorising.
[[gnu::always_inline]] inline float toneOfLinear(float y) {
    return fastPow(saturate(y), 1.0f / 2.2f);
}

// HSV in the branchless form of Sam Hocevar's "Fast branchless RGB to HSV
// conversion in GLSL"; hue, saturation and value in 0..1 for in-range colours.
struct Hsv {
    float h = 0;
    float s = 0;
    float v = 0;
};
inline float stepf(float edge, float x) {
    return x < edge ? 0.0f : 1.0f;
}
inline Hsv rgbToHsv(Rgb c) {
    constexpr float kx = 0.0f, ky = -1.0f / 3.0f, kz = 2.0f / 3.0f, kw = -1.0f;
    const float s1 = stepf(c.b, c.g);
    const float px = mix(c.b, c.g, s1), py = mix(c.g, c.b, s1), pz = mix(kw, kx, s1), pw = mix(kz, ky, s1);
    const float s2 = stepf(px, c.r);
    const float qx = mix(px, c.r, s2), qy = mix(py, py, s2), qz = mix(pw, pz, s2), qw = mix(c.r, px, s2);
    const float d = qx - std::min(qw, qy);
    constexpr float e = 1.0e-10f;
    return {std::fabs(qz + (qw - qy) / (6.0f * d + e)), d / (qx + e), qx};
}
inline Rgb hsvToRgb(Hsv c) {
    auto channel = [&](float k) {
        const float p = std::fabs(fract(c.h + k) * 6.0f - 3.0f);
        return c.v * mix(1.0f, saturate(p - 1.0f), c.s);
    };
    return {channel(1.0f), channel(2.0f / 3.0f), channel(1.0f / 3.0f)};
}

// Smooth weight of a hue (turns) inside a window around `centre` of
// half-width `halfWidth` (turns), wrapping around the circle: 1 at the
// centre, 0 beyond the half-width, raised-cosine in between.
inline float hueWindow(float hue, float centre, float halfWidth) {
    float d = std::fabs(fract(hue - centre + 0.5f) - 0.5f);
    if (d >= halfWidth)
        return 0.0f;
    return 0.5f + 0.5f * std::cos(kPi * d / halfWidth);
}

// Oklab (Bjorn Ottosson, "A perceptual color space for image processing",
// 2020), from linear sRGB. The cube root is odd-extended for negatives.
struct Lab {
    float L = 0;
    float a = 0;
    float b = 0;
};
inline Lab linearSrgbToOklab(Rgb c) {
    const float l = std::cbrt(0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b);
    const float m = std::cbrt(0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b);
    const float s = std::cbrt(0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}
inline Rgb oklabToLinearSrgb(Lab c) {
    const float l_ = c.L + 0.3963377774f * c.a + 0.2158037573f * c.b;
    const float m_ = c.L - 0.1055613458f * c.a - 0.0638541728f * c.b;
    const float s_ = c.L - 0.0894841775f * c.a - 1.2914855480f * c.b;
    const float l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
    return {4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s,
            -1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s,
            -0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s};
}

// A 3 x 3 matrix applied to column vectors, row-major.
struct Matrix3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Rgb apply(Rgb c) const {
        return {m[0] * c.r + m[1] * c.g + m[2] * c.b, m[3] * c.r + m[4] * c.g + m[5] * c.b,
                m[6] * c.r + m[7] * c.g + m[8] * c.b};
    }
};

} // namespace velisto::kernels
