#pragma once

// Tone kernels: exposure, contrast, whites and blacks, the film curve
// (contrast, shadow toe, highlight shoulder), the legacy highlights and
// shadows adjustment and fade. Each is a per-pixel function of one straight
// RGB colour (see PixelMath.h); a kernel object is built once per render
// from its parameters and is then const and thread-safe.
//
// Domains: kernels marked "working space" run on linear light (linear sRGB,
// or linear DaVinci Wide Gamut while the edit's colour-space transform is
// on). Kernels marked "display-encoded" run between colour-space transforms
// that hand them sRGB-encoded Rec. 709 values.

#include "GradingTools/Kernels/PixelMath.h"

namespace velisto::kernels {

// Exposure in stops: a gain of 2^exposure (working space, linear).
// Parameter range -2..2; 0 is neutral.
struct ExposureKernel {
    float gain = 1;
    explicit ExposureKernel(float exposureEv) : gain(std::exp2(exposureEv)) {}
    bool isIdentity() const { return gain == 1.0f; }
    Rgb operator()(Rgb c) const { return c * gain; }
};

// Contrast around display mid-grey (display-encoded). Range -3..3; 0 neutral.
// Positive: the symmetric power S-curve y = p (x/p)^k below the pivot p and
// 1 - (1-p) ((1-x)/(1-p))^k above, with slope k = 1 + 0.4 c at the pivot;
// black and white stay put, so nothing clips. Negative: a linear flattening
// towards the pivot (lifted blacks, dimmed whites). Values outside 0..1 keep
// their distance from the curve's end point, so HDR and negative values
// pass through continuously.
struct ContrastKernel {
    static constexpr float kPivot = 0.46f; // 0.18 linear, sRGB-encoded
    float contrast = 0;
    float k = 1;
    explicit ContrastKernel(float c) : contrast(c), k(c >= 0 ? 1.0f + 0.4f * c : 1.0f / (1.0f - 0.3f * c)) {}
    bool isIdentity() const { return contrast == 0.0f; }
    // Written as selects, and always inlined, so that rows of it vectorise.
    [[gnu::always_inline]] float curve(float x) const {
        const bool below = x < kPivot;
        const float u = below ? x * (1.0f / kPivot) : (1.0f - x) * (1.0f / (1.0f - kPivot));
        const float p = fastPow(u, k);
        const float s = below ? kPivot * p : 1.0f - (1.0f - kPivot) * p;
        const float positive = x > 0 && x < 1 ? s : x;
        return contrast < 0 ? kPivot + (x - kPivot) * k : positive;
    }
    [[gnu::always_inline]] Rgb operator()(Rgb c) const { return {curve(c.r), curve(c.g), curve(c.b)}; }
};

// Whites and blacks (working space, linear). Ranges -2..2; 0 neutral.
// A hue-preserving gain from the pixel's luma Y:
//   gain = 2^(blacks * wB(Y) + 0.5 * whites * wW(Y))
// wB = 1 / (1 + (Y/0.03)^2) acts on the deepest tones (two stops at black at
// the slider ends), wW = u^2 / (1 + u^2) with u = Y / 0.5 on the brightest.
// The weights keep the curve monotonic over the whole range.
struct WhitesAndBlacksKernel {
    float whites = 0;
    float blacks = 0;
    LumaWeights weights;
    WhitesAndBlacksKernel(float w, float b, LumaWeights lw) : whites(w), blacks(b), weights(lw) {}
    bool isIdentity() const { return whites == 0.0f && blacks == 0.0f; }
    Rgb operator()(Rgb c) const {
        const float y = std::max(luma(c, weights), 0.0f);
        const float ub = y * (1.0f / 0.03f);
        const float uw2 = (y * 2.0f) * (y * 2.0f);
        // Both weights from one division (finite: y is at most kMaxValue).
        const float b = 1.0f + ub * ub, w = 1.0f + uw2;
        const float r = 1.0f / (b * w);
        const float wb = w * r;
        const float ww = uw2 * b * r;
        return c * fastExp2(blacks * wb + 0.5f * whites * ww);
    }
};

// Film curve, contrast (working space, linear). Range -1..1; 0 neutral.
// Scales the luma's distance from mid-grey in stops by s = 2^(0.6 a), as a
// hue-preserving gain. The stops are soft-limited to +/-8 (8 tanh(L/8)) so
// HDR values stay bounded, and the effect fades towards black
// (w = Y / (Y + 0.01)) so noise and negative values are left alone.
struct FilmContrastKernel {
    float amount = 0;
    float slopeMinusOne = 0;
    LumaWeights weights;
    explicit FilmContrastKernel(float a, LumaWeights lw = kRec709Luma)
        : amount(a), slopeMinusOne(std::exp2(0.6f * a) - 1.0f), weights(lw) {}
    bool isIdentity() const { return amount == 0.0f; }
    Rgb operator()(Rgb c) const {
        const float y = std::max(luma(c, weights), 1.0e-8f);
        const float stops = 8.0f * std::tanh(std::log2(y / 0.18f) / 8.0f);
        const float w = y / (y + 0.01f);
        return c * std::exp2(slopeMinusOne * stops * w);
    }
};

// Film curve, shadow toe (working space, linear). Range -1..1; 0 neutral.
// Raised: a neutral lift of up to 0.02 (linear) at black that fades by about
// two stops below mid-grey, like the base fog of a print: blacks fade.
// Lowered: a gain of 2^(3 a w) with the same weight w = 1 / (1 + (Y/0.04)^2):
// blacks crush. Both stay monotonic over the range.
struct ShadowToeKernel {
    float amount = 0;
    LumaWeights weights;
    explicit ShadowToeKernel(float a, LumaWeights lw = kRec709Luma) : amount(a), weights(lw) {}
    bool isIdentity() const { return amount == 0.0f; }
    Rgb operator()(Rgb c) const {
        const float y = std::max(luma(c, weights), 0.0f);
        const float u = y / 0.04f;
        const float w = 1.0f / (1.0f + u * u);
        if (amount >= 0)
            return c + 0.02f * amount * w;
        return c * std::exp2(3.0f * amount * w);
    }
};

// Film curve, highlight shoulder (working space, linear). Range -1..1.
// Above the knee (0.5 linear luma) the excess d = Y - knee is bent:
// raised, d' = d / (1 + 1.2 a d), a softer roll-off; lowered,
// d' = d (1 + 0.8 |a| d), harder highlights. C1 at the knee; applied as a
// hue-preserving gain.
struct HighlightShoulderKernel {
    static constexpr float kKnee = 0.5f;
    float amount = 0;
    LumaWeights weights;
    explicit HighlightShoulderKernel(float a, LumaWeights lw = kRec709Luma) : amount(a), weights(lw) {}
    bool isIdentity() const { return amount == 0.0f; }
    Rgb operator()(Rgb c) const {
        const float y = luma(c, weights);
        if (!(y > kKnee))
            return c;
        const float d = y - kKnee;
        const float bent = amount >= 0 ? d / (1.0f + 1.2f * amount * d) : d * (1.0f - 0.8f * amount * d);
        return c * ((kKnee + bent) / y);
    }
};

// Legacy highlights and shadows (display-encoded). Amounts -1..1; 0 neutral.
// A per-pixel, hue-preserving gain from the clamped Rec. 709 luma Y:
//   gain = 1 + 0.8 shadows (1 - Y)^2 + 0.8 highlights Y (1 - Y)
// Shadows lift (or deepen) the dark tones most, highlights brighten (or
// recover) the upper tones while leaving white fixed. Monotonic over the
// whole range.
struct HighlightsShadowsKernel {
    float highlights = 0;
    float shadows = 0;
    HighlightsShadowsKernel(float h, float s) : highlights(h), shadows(s) {}
    bool isIdentity() const { return highlights == 0.0f && shadows == 0.0f; }
    Rgb operator()(Rgb c) const {
        const float y = saturate(luma(c));
        const float gain =
            1.0f + 0.8f * shadows * (1.0f - y) * (1.0f - y) + 0.8f * highlights * y * (1.0f - y);
        return c * gain;
    }
};

// Fade (working space): a white layer of alpha `intensity` laid over the
// picture with source-over (Porter & Duff), on straight colours:
//   alpha' = i + a (1 - i), colour' = (i + c a (1 - i)) / alpha'.
// The fade binding passes 0..0.05; 0 is neutral.
struct FadeKernel {
    float intensity = 0;
    explicit FadeKernel(float i) : intensity(saturate(i)) {}
    bool isIdentity() const { return intensity == 0.0f; }
    Rgba operator()(Rgba p) const {
        const float outA = intensity + p.a * (1.0f - intensity);
        if (outA <= 0)
            return {0, 0, 0, 0};
        const Rgb c = (p.rgb() * (p.a * (1.0f - intensity)) + intensity) * (1.0f / outA);
        return {c.r, c.g, c.b, outA};
    }
};

} // namespace velisto::kernels
