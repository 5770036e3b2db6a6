#pragma once

// Film-look kernels: film density, film saturation, bleach bypass, print
// simulation and the filmic split tone with its process presets. Per-pixel
// functions of straight RGB (see PixelMath.h); kernel objects are built once
// per render and are const.

#include "GradingTools/Kernels/PixelMath.h"

namespace velisto::kernels {

// Film density (display-encoded). Subtractive film darkens saturated colours
// as their dye layers add density; here the density is
//   D = den * chroma_w * (1 - limitS * smoothstep(0.5, 1, s)) * (1 - limitL * (1 - Y))
// with chroma_w the chroma (max - min) weighted by which channels carry it
// (weights WR, WG, WB, 0..2, 1 neutral), s the HSV saturation and Y the luma;
// the colour becomes c * 2^(-1.5 D). den 0..2 (0 neutral); the limiters 0..1
// protect very saturated colours and dark tones. display != 0 shows the
// density as grey instead of the picture.
struct FilmDensityParams {
    float den = 0;
    float weightR = 1, weightG = 1, weightB = 1;
    float limitS = 0, limitL = 0;
    int display = 0;
};
struct FilmDensityKernel {
    FilmDensityParams p;
    explicit FilmDensityKernel(const FilmDensityParams& params) : p(params) {}
    bool isIdentity() const { return p.den == 0.0f && p.display == 0; }
    float density(Rgb c) const {
        const float lo = minOf(c);
        const Rgb excess = maxRgb(c - lo, 0.0f);
        const float sum = excess.r + excess.g + excess.b;
        const float weighted =
            sum > 0 ? (excess.r * p.weightR + excess.g * p.weightG + excess.b * p.weightB) / sum : 0.0f;
        const float chroma = std::min(maxOf(c) - lo, 1.0f) * weighted;
        const float s = saturate(rgbToHsv(c).s);
        const float y = saturate(luma(c));
        return p.den * chroma * (1.0f - p.limitS * smoothstep(0.5f, 1.0f, s)) *
               (1.0f - p.limitL * (1.0f - y));
    }
    Rgb operator()(Rgb c) const {
        const float d = density(c);
        if (p.display != 0)
            return splat(saturate(d));
        return c * std::exp2(-1.5f * d);
    }
};

// Film saturation (display-encoded). Scales the chroma by an effective factor
// that is strongest around a tonal midpoint and falls off towards black and
// white as film's saturation does:
//   k = 1 + (adjustment - 1) * exp(-(Y - midpoint)^2 / (2 sigma^2)),
//   sigma = 0.12 + 0.5 softness.
// The chroma is scaled both additively around the luma and multiplicatively
// (in log2, as dye densities combine); logOffset 0..1 blends from the first
// (0) to the second (1). adjustment 0..5 (1 neutral). opt 1 keeps the HSV
// value (largest channel) instead of the luma.
struct FilmSaturationParams {
    float adjustment = 1;
    float logOffset = 1;
    int opt = 0;
    float softness = 0.5f;
    float midpoint = 0.5f;
};
struct FilmSaturationKernel {
    FilmSaturationParams p;
    float sigma = 0.37f;
    explicit FilmSaturationKernel(const FilmSaturationParams& params)
        : p(params), sigma(0.12f + 0.5f * saturate(params.softness)) {}
    bool isIdentity() const { return p.adjustment == 1.0f; }
    Rgb operator()(Rgb c) const {
        if (isIdentity())
            return c;
        const float anchor = p.opt != 0 ? maxOf(c) : luma(c);
        const float d = (saturate(anchor) - p.midpoint) / sigma;
        const float k = std::max(0.0f, 1.0f + (p.adjustment - 1.0f) * std::exp(-0.5f * d * d));
        const Rgb linearResult = splat(anchor) + (c - anchor) * k;
        const float lg = std::log2(std::max(anchor, 1.0e-4f));
        auto logChannel = [&](float v) {
            const float lv = std::log2(std::max(v, 1.0e-4f));
            return std::exp2(lg + (lv - lg) * k) + std::min(v, 1.0e-4f) - 1.0e-4f;
        };
        const Rgb logResult{logChannel(c.r), logChannel(c.g), logChannel(c.b)};
        return mix(linearResult, logResult, saturate(p.logOffset));
    }
};

// Bleach bypass (display-encoded): skipping the bleach keeps the silver image
// over the colour dyes. The silver layer is laid over the picture with the
// overlay blend of its luma, as in the NVIDIA Shader Library's "Bleach
// Bypass" post effect; then desaturation (0..1), contrast (0..2, 1 neutral,
// an S-curve around 0.5), fill (0..1, lifts the shadows back),
// shadowProtection and highlightRecovery (0..1, fade the effect out of the
// darks and lights). strength 0..1 mixes the result in; 0 is neutral.
struct BleachBypassParams {
    float strength = 0;
    float desaturation = 0.5f;
    float contrast = 1;
    float fill = 0;
    float shadowProtection = 0;
    float highlightRecovery = 0;
};
struct BleachBypassKernel {
    BleachBypassParams p;
    explicit BleachBypassKernel(const BleachBypassParams& params) : p(params) {}
    bool isIdentity() const { return p.strength == 0.0f; }
    static float overlay(float base, float blend) {
        return base < 0.5f ? 2.0f * base * blend : 1.0f - 2.0f * (1.0f - base) * (1.0f - blend);
    }
    Rgb operator()(Rgb c) const {
        if (isIdentity())
            return c;
        const float y = luma(c);
        const float ys = saturate(y);
        const Rgb cc = clamp01(c);
        const float silverMix = saturate(10.0f * (ys - 0.45f));
        Rgb look = mix(cc * (2.0f * ys), splat(1.0f) - (splat(1.0f) - cc) * (2.0f * (1.0f - ys)), silverMix);
        // Keep what lies outside 0..1 (HDR and negative values) as an offset.
        look = look + (c - cc);
        const float ly = luma(look);
        look = mix(look, splat(ly), saturate(p.desaturation));
        const float k = std::max(p.contrast, 0.0f);
        auto sCurve = [k](float v) {
            if (v <= 0 || v >= 1)
                return v;
            return v < 0.5f ? 0.5f * std::pow(2.0f * v, k) : 1.0f - 0.5f * std::pow(2.0f * (1.0f - v), k);
        };
        look = {sCurve(look.r), sCurve(look.g), sCurve(look.b)};
        look = look + 0.15f * saturate(p.fill) * (1.0f - ys) * (1.0f - ys);
        const float protect = 1.0f - saturate(p.shadowProtection) * (1.0f - smoothstep(0.0f, 0.4f, ys));
        const float recover = 1.0f - saturate(p.highlightRecovery) * smoothstep(0.6f, 1.0f, ys);
        return mix(c, look, saturate(p.strength) * protect * recover);
    }
};

// Print simulation (display-encoded): the picture as printed on paper. A
// paper (type 0 matte, 1 neutral, 2 glossy; -1 none) raises the black to
// the paper's maximum density and lowers the white to the paper base,
// matte most and glossy least, scaled by paperIntensity (0..1, 0.5 = the
// paper's nominal look). highlightRolloff (0..1) bends the top of the scale
// into a soft shoulder above 0.6; paperTone (-1..1) warms (positive) or
// cools the paper white, most in the highlights. Neutral: no paper, no
// roll-off, tone 0.
struct PrintSimulationParams {
    int paperType = -1;
    float paperIntensity = 0.5f;
    float highlightRolloff = 0;
    float paperTone = 0;
};
struct PrintSimulationKernel {
    PrintSimulationParams p;
    float black = 0;
    float white = 1;
    explicit PrintSimulationKernel(const PrintSimulationParams& params) : p(params) {
        static constexpr float kBlack[3] = {0.07f, 0.04f, 0.015f};
        static constexpr float kWhite[3] = {0.94f, 0.965f, 0.985f};
        if (p.paperType >= 0 && p.paperType <= 2) {
            const float k = 2.0f * saturate(p.paperIntensity);
            black = kBlack[p.paperType] * k;
            white = 1.0f - (1.0f - kWhite[p.paperType]) * k;
        }
    }
    bool isIdentity() const {
        return black == 0.0f && white == 1.0f && p.highlightRolloff == 0.0f && p.paperTone == 0.0f;
    }
    float shoulder(float v) const {
        const float r = saturate(p.highlightRolloff);
        if (r == 0.0f || v <= 0.6f)
            return v;
        const float d = v - 0.6f;
        return 0.6f + d / (1.0f + 2.5f * r * d);
    }
    Rgb operator()(Rgb c) const {
        Rgb v{shoulder(c.r), shoulder(c.g), shoulder(c.b)};
        v = splat(black) + v * (white - black);
        const float t = clampf(p.paperTone, -1.0f, 1.0f);
        if (t != 0.0f) {
            const float w = smoothstep(0.2f, 1.0f, saturate(luma(v)));
            const Rgb tone{1.0f + 0.05f * t, 1.0f + 0.01f * t, 1.0f - 0.07f * t};
            v = v * mix(splat(1.0f), tone, w);
        }
        return v;
    }
};

// Filmic split tone on DaVinci Intermediate log values (the stage runs between
// transforms to that encoding). A process preset (0..13; -1 none) is a film
// stock's printer-light offsets for shadows and highlights (in log units,
// 0.0733 per stop), a contrast around the log mid-grey 0.336, a saturation
// and optionally a monochrome record. process (-4..4, "push and pull" in
// stops) raises or lowers contrast and density as push or pull development
// does; filmSaturation (0..2, 1 neutral) scales the chroma; strength (0..1)
// mixes the result in. Neutral: no preset, process 0, saturation 1.
struct SplitTonePreset {
    Rgb shadowOffset;
    Rgb highlightOffset;
    float contrast = 1;
    float saturation = 1;
    float monochrome = 0;
};
inline constexpr int kSplitTonePresetCount = 14;
const SplitTonePreset& splitTonePreset(int index); // 0..13, in the preset table's order

struct SplitToneParams {
    float filmSaturation = 1;
    float process = 0;
    int preset = -1;
    float strength = 1;
};
struct SplitToneKernel {
    static constexpr float kLogMidGrey = 0.336f;
    SplitToneParams p;
    SplitTonePreset look;
    float contrast = 1;
    float densityOffset = 0;
    float saturation = 1;
    bool identity = false;
    explicit SplitToneKernel(const SplitToneParams& params) : p(params) {
        const bool hasPreset = p.preset >= 0 && p.preset < kSplitTonePresetCount;
        if (hasPreset)
            look = splitTonePreset(p.preset);
        const float process = clampf(p.process, -4.0f, 4.0f);
        contrast = look.contrast * (1.0f + 0.07f * process);
        densityOffset = 0.012f * process;
        saturation = look.saturation * std::max(p.filmSaturation, 0.0f);
        identity = p.strength == 0.0f || (!hasPreset && process == 0.0f && p.filmSaturation == 1.0f);
    }
    bool isIdentity() const { return identity; }
    Rgb operator()(Rgb c) const {
        if (identity)
            return c;
        const float y = luma(c);
        const float shadowW = 1.0f - smoothstep(0.1f, 0.42f, y);
        const float highW = smoothstep(0.3f, 0.62f, y);
        Rgb v = c + look.shadowOffset * shadowW + look.highlightOffset * highW;
        v = (v - kLogMidGrey) * contrast + kLogMidGrey + densityOffset;
        const float vy = luma(v);
        v = splat(vy) + (v - vy) * (saturation * (1.0f - look.monochrome));
        return mix(c, v, saturate(p.strength));
    }
};

} // namespace velisto::kernels
