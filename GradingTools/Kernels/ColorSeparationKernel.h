#pragma once

// Colour separation (display-encoded): pushes the colours on the side of a
// target hue towards that target and the colours on the opposite side
// towards its complementary hue, in the a/b plane of Oklab (Ottosson 2020,
// see PixelMath.h), so the push is perceptually even. A classic use is
// separating skin (target near 18 degrees) from the cool background.
//
// Parameters (ranges as the sliders hand them):
//   strength 0..1 (0 neutral); targetHue 0..360 degrees of HSV hue (turned
//   into the Oklab direction of that fully saturated hue); targetSaturation
//   0..0.15, the Oklab chroma of the push at full strength;
//   complementaryHue -6..6, turns the complementary direction by 5 degrees a
//   unit; highSaturationMask 0..1, the chroma (x 0.3) above which colours are
//   left alone (the saturation limiter); luminanceMask 0..1, the Oklab
//   lightness above which the push fades (the highlight guard);
//   preserveNeutrals 0..1, protects colours of low chroma; separationMethod
//   0..1, from a constant push (0) to a push proportional to the colour's
//   own component along the axis (1); colorWash, also tints neutral colours:
//   light ones towards the target and dark ones towards the complementary.
// displayMode 1..3 shows the saturation mask, the luminance mask or the
// target and complementary colours instead of the result.

#include "GradingTools/Kernels/PixelMath.h"

namespace velisto::kernels {

struct ColorSeparationParams {
    float strength = 0;
    float targetHue = 18;
    float targetSaturation = 0.05f;
    float complementaryHue = 0;
    float highSaturationMask = 0.75f;
    float luminanceMask = 0.6f;
    float preserveNeutrals = 0;
    float separationMethod = 0;
    bool colorWash = false;
    int displayMode = 0; // 0 result, 1 saturation mask, 2 luminance mask, 3 target colours
};

struct ColorSeparationKernel {
    ColorSeparationParams p;
    float ux = 1, uy = 0;  // unit direction of the target in Oklab a/b
    float cx = -1, cy = 0; // unit direction of the complementary hue
    explicit ColorSeparationKernel(const ColorSeparationParams& params) : p(params) {
        const float hue = fract(sanitized(p.targetHue) / 360.0f);
        const Lab target = linearSrgbToOklab(hsvToRgb({hue, 1.0f, 1.0f}));
        const float len = std::hypot(target.a, target.b);
        if (len > 0) {
            ux = target.a / len;
            uy = target.b / len;
        }
        const float turn = kPi + clampf(p.complementaryHue, -6.0f, 6.0f) * 5.0f * kPi / 180.0f;
        cx = ux * std::cos(turn) - uy * std::sin(turn);
        cy = ux * std::sin(turn) + uy * std::cos(turn);
    }
    bool isIdentity() const { return p.strength == 0.0f && p.displayMode == 0; }

    float saturationMask(float chroma) const {
        const float limit = 0.02f + 0.3f * saturate(p.highSaturationMask);
        return 1.0f - smoothstep(limit * 0.6f, limit, chroma);
    }
    float luminanceMask(float lightness) const {
        const float top = 0.4f + 0.6f * saturate(p.luminanceMask);
        return 1.0f - smoothstep(top - 0.25f, top, lightness);
    }
    float neutralMask(float chroma) const {
        return mix(1.0f, smoothstep(0.0f, 0.04f, chroma), saturate(p.preserveNeutrals));
    }

    Rgb operator()(Rgb display) const {
        if (isIdentity())
            return display;
        const Lab lab = linearSrgbToOklab(srgbToLinear(display));
        const float chroma = std::hypot(lab.a, lab.b);
        const float satM = saturationMask(chroma);
        const float lumM = luminanceMask(lab.L);
        if (p.displayMode == 1)
            return splat(satM);
        if (p.displayMode == 2)
            return splat(lumM);
        // Signed position along the target axis, soft-limited.
        const float along = lab.a * ux + lab.b * uy;
        float side = std::tanh(along / 0.02f);
        if (p.colorWash)
            side = mix(side, 2.0f * saturate(lab.L) - 1.0f, 1.0f - smoothstep(0.0f, 0.03f, chroma));
        const float proportional = std::min(std::fabs(along) / 0.1f, 1.5f);
        const float amount = p.targetSaturation * mix(1.0f, proportional, saturate(p.separationMethod));
        const float weight = saturate(p.strength) * satM * lumM * neutralMask(chroma) * amount;
        const float dirX = side >= 0 ? ux : cx;
        const float dirY = side >= 0 ? uy : cy;
        if (p.displayMode == 3) {
            const Lab swatch{0.7f, dirX * 0.12f * std::fabs(side), dirY * 0.12f * std::fabs(side)};
            return linearToSrgb(oklabToLinearSrgb(swatch));
        }
        const Lab moved{lab.L, lab.a + dirX * std::fabs(side) * weight,
                        lab.b + dirY * std::fabs(side) * weight};
        return linearToSrgb(oklabToLinearSrgb(moved));
    }
};

} // namespace velisto::kernels
