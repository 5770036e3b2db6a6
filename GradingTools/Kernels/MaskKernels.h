#pragma once

// Mask kernels: the luminance/hue/saturation range mask (qualifier), matte
// refinement and display, the before/after split and the masked blend of a
// filter's result over its input. Per-pixel functions (see PixelMath.h).
// The range mask reads display-encoded values (what the user sees when
// picking a range); masks are grey images with the mask in every channel.

#include "GradingTools/Kernels/PixelMath.h"

namespace velisto::kernels {

// Soft window: 1 inside [low, high], smoothstep edges of width softLow
// below low and softHigh above high (a zero width is a hard edge).
inline float softWindow(float v, float low, float high, float softLow, float softHigh) {
    const float below = softLow > 0 ? smoothstep(low - softLow, low, v) : (v >= low ? 1.0f : 0.0f);
    const float above =
        softHigh > 0 ? 1.0f - smoothstep(high, high + softHigh, v) : (v <= high ? 1.0f : 0.0f);
    return below * above;
}

struct LuminanceRangeMaskParams {
    float lumEnabled = 1, low = 0, high = 1, feather = 0.05f, featherHigh = 0.05f;
    float hueEnabled = 0, hueCenter = 0, hueWidth = 0.15f, hueSoft = 0.02f;
    float satEnabled = 0, satLow = 0, satHigh = 1, satSoftLow = 0.05f, satSoftHigh = 0.05f;
    float invert = 0;
};

// Luma (Rec. 709) window, hue window (turns; hueWidth is the full width of
// the window around hueCenter, wrapping round the circle, with soft edges of
// hueSoft) and HSV saturation window; the enabled tests multiply; invert
// gives 1 - mask. The hue test fades out on near-grey colours, whose hue is
// meaningless.
inline float luminanceRangeMask(Rgb c, const LuminanceRangeMaskParams& p) {
    float m = 1.0f;
    const Hsv hsv = rgbToHsv(clamp01(c));
    if (p.lumEnabled >= 0.5f)
        m *= softWindow(saturate(luma(c)), p.low, p.high, std::max(p.feather, 0.0f),
                        std::max(p.featherHigh, 0.0f));
    if (p.hueEnabled >= 0.5f) {
        const float d = std::fabs(fract(hsv.h - p.hueCenter + 0.5f) - 0.5f);
        const float half = std::max(p.hueWidth, 0.0f) * 0.5f;
        const float hueM = softWindow(d, -1.0f, half, 0.0f, std::max(p.hueSoft, 0.0f));
        m *= hueM * smoothstep(0.0f, 0.05f, hsv.s);
    }
    if (p.satEnabled >= 0.5f)
        m *= softWindow(hsv.s, p.satLow, p.satHigh, std::max(p.satSoftLow, 0.0f),
                        std::max(p.satSoftHigh, 0.0f));
    return p.invert >= 0.5f ? 1.0f - m : m;
}

// Matte refinement of a mask value m (the red channel of the mask image):
// levels from [blackPoint, whitePoint] to [0, 1], then cleanBlack (0..1)
// pulls the low end to 0 and cleanWhite (0..1) pushes the high end to 1 by
// up to a quarter of the scale. Neutral: points 0 and 1, cleans 0.
struct MatteRefineParams {
    float cleanBlack = 0, cleanWhite = 0, blackPoint = 0, whitePoint = 1;
};
inline float matteRefine(float m, const MatteRefineParams& p) {
    const float span = std::max(p.whitePoint - p.blackPoint, 1.0e-4f);
    float v = saturate((m - p.blackPoint) / span);
    const float cb = 0.25f * saturate(p.cleanBlack);
    const float cw = 0.25f * saturate(p.cleanWhite);
    v = saturate((v - cb) / std::max(1.0f - cb - cw, 1.0e-4f));
    return v;
}

// The mask for display: selected areas show white, unselected a dark red,
// as a rubylith overlay does.
inline Rgb matteOverlay(float m) {
    return mix(Rgb{0.3f, 0.02f, 0.02f}, Rgb{1, 1, 1}, saturate(m));
}

// Before/after split. Vertical: the before picture left of the divider at
// x = position * width, the after picture right of it; horizontal: before
// above y = position * height (measured from the top), after below. The
// divider, dividerWidth pixels wide and centred on the split, is drawn in its
// colour when showDivider is set, with one pixel of antialiasing.
struct SplitScreenParams {
    float position = 0.5f;
    int orientation = 0; // 0 vertical, 1 horizontal
    bool showDivider = true;
    float dividerWidth = 2;
    Rgb dividerColor{1, 1, 1};
    float width = 1, height = 1; // image size in pixels
};
// (u, v): pixel centre measured from the image's left and top edges, in pixels.
// Returns the weight of the after picture and the divider's coverage.
struct SplitWeights {
    float after = 0;
    float divider = 0;
};
inline SplitWeights splitScreenWeights(float u, float v, const SplitScreenParams& p) {
    const bool vertical = p.orientation == 0;
    const float along = vertical ? u : v;
    const float split = saturate(p.position) * (vertical ? p.width : p.height);
    SplitWeights w;
    w.after = along >= split ? 1.0f : 0.0f;
    if (p.showDivider && p.dividerWidth > 0) {
        const float half = 0.5f * p.dividerWidth;
        w.divider = saturate(half + 0.5f - std::fabs(along - split));
    }
    return w;
}

// Premultiplied source-over of `overlay` scaled by `amount` onto `background`:
// overlay colours stay, the overlay's alpha is multiplied by amount. For opaque
// pictures: background (1 - amount) + overlay amount.
inline Rgba maskedOver(Rgba overlayPremul, Rgba backgroundPremul, float amount) {
    const float k = amount;
    const float a = overlayPremul.a * k;
    const float keep = 1.0f - a;
    return {overlayPremul.r * k + backgroundPremul.r * keep, overlayPremul.g * k + backgroundPremul.g * keep,
            overlayPremul.b * k + backgroundPremul.b * keep, a + backgroundPremul.a * keep};
}

} // namespace velisto::kernels
