#pragma once

// Colour kernels: hue-selective saturation (desatch) and value (six-colour
// value), tetrahedral mixing, foliage, three-strip colour, the colour-grade
// wheels and white balance. Per-pixel functions of straight RGB (see
// PixelMath.h); each kernel object is built once per render and is const.

#include "GradingTools/Kernels/PixelMath.h"

#include <array>

namespace velisto::kernels {

// Weights of the six hue sectors red, yellow, green, cyan, blue, magenta
// (centres 0, 60, ..., 300 degrees) at a hue in turns: raised-cosine windows
// 60 degrees wide on each side, which sum to 1 around the circle.
inline std::array<float, 6> sixHueWeights(float hue) {
    std::array<float, 6> w{};
    for (int i = 0; i < 6; ++i)
        w[i] = hueWindow(hue, static_cast<float>(i) / 6.0f, 1.0f / 6.0f);
    return w;
}

// Six amounts in the order red, green, blue, cyan, magenta, yellow (the
// parameter order of the filters), re-ordered to the sectors of
// sixHueWeights (red, yellow, green, cyan, blue, magenta).
inline std::array<float, 6> toHueSectors(const std::array<float, 6>& rgbcmy) {
    return {rgbcmy[0], rgbcmy[5], rgbcmy[1], rgbcmy[3], rgbcmy[2], rgbcmy[4]};
}

// Desatch (display-encoded): saturation overall and per hue sector. Each
// amount -1..1, 0 neutral; the chroma (distance from the Rec. 709 luma) is
// scaled by (1 + global) (1 + sum of w_i s_i), never below zero.
struct DesatchKernel {
    float global = 0;
    std::array<float, 6> sectors{}; // red, yellow, green, cyan, blue, magenta
    DesatchKernel(float globalSat, const std::array<float, 6>& rgbcmy)
        : global(globalSat), sectors(toHueSectors(rgbcmy)) {}
    bool isIdentity() const {
        bool zero = global == 0.0f;
        for (float s : sectors)
            zero = zero && s == 0.0f;
        return zero;
    }
    Rgb operator()(Rgb c) const {
        const auto w = sixHueWeights(rgbToHsv(c).h);
        float local = 0;
        for (int i = 0; i < 6; ++i)
            local += w[i] * sectors[i];
        const float factor = std::max(0.0f, 1.0f + global) * std::max(0.0f, 1.0f + local);
        const float y = luma(c);
        return splat(y) + (c - y) * factor;
    }
};

// Six-colour value (display-encoded): brightness of the colours of each hue
// sector, amounts -1..1, scaled by strength 0..1 (0.5 default). A
// hue-preserving gain 2^(3 strength sum(w_i v_i) s), where s is the HSV
// saturation, so greys are never touched; +-1 at the default strength is
// +-1.5 stops on a fully saturated colour.
struct SixColorValueKernel {
    std::array<float, 6> sectors{};
    float strength = 0.5f;
    SixColorValueKernel(const std::array<float, 6>& rgbcmy, float s)
        : sectors(toHueSectors(rgbcmy)), strength(s) {}
    bool isIdentity() const {
        bool allZero = true;
        for (float v : sectors)
            allZero = allZero && v == 0.0f;
        return strength == 0.0f || allZero;
    }
    Rgb operator()(Rgb c) const {
        const Hsv hsv = rgbToHsv(c);
        const auto w = sixHueWeights(hsv.h);
        float value = 0;
        for (int i = 0; i < 6; ++i)
            value += w[i] * sectors[i];
        return c * std::exp2(3.0f * strength * value * saturate(hsv.s));
    }
};

// Tetrahedral colour mixing (working space, linear). The RGB cube splits into
// six tetrahedra along its grey diagonal (Kasson, Nin, Plouffe & Hafner,
// "Performing color space conversions with three-dimensional linear
// interpolation", 1995); black and white stay fixed and each of the six
// vertices red, green, blue, cyan, magenta, yellow moves by its two amounts:
//   red (1, rG, rB), green (gR, 1, gB), blue (bR, bG, 1),
//   cyan (0, 1 + cG, 1 + cB), magenta (1 + mR, 0, 1 + mB), yellow (1 + yR, 1 + yG, 0).
// The map is linear inside each tetrahedron and continuous across them, and
// it scales with exposure, so linear values above 1 and below 0 are fine.
struct TetraAmounts {
    float rG = 0, rB = 0, gR = 0, gB = 0, bR = 0, bG = 0, cG = 0, cB = 0, mR = 0, mB = 0, yR = 0, yG = 0;
    bool operator==(const TetraAmounts&) const = default;
};
struct TetraKernel {
    Rgb red, green, blue, cyan, magenta, yellow;
    bool identity = true;
    explicit TetraKernel(const TetraAmounts& t)
        : red{1, t.rG, t.rB}, green{t.gR, 1, t.gB}, blue{t.bR, t.bG, 1}, cyan{0, 1 + t.cG, 1 + t.cB},
          magenta{1 + t.mR, 0, 1 + t.mB}, yellow{1 + t.yR, 1 + t.yG, 0}, identity(t == TetraAmounts{}) {}
    bool isIdentity() const { return identity; }
    Rgb operator()(Rgb c) const {
        const Rgb white{1, 1, 1};
        const float r = c.r, g = c.g, b = c.b;
        if (r >= g) {
            if (g >= b)
                return red * (r - g) + yellow * (g - b) + white * b;
            if (r >= b)
                return red * (r - b) + magenta * (b - g) + white * g;
            return blue * (b - r) + magenta * (r - g) + white * g;
        }
        if (r >= b)
            return green * (g - r) + yellow * (r - b) + white * b;
        if (g >= b)
            return green * (g - b) + cyan * (b - r) + white * r;
        return blue * (b - g) + cyan * (g - r) + white * r;
    }
};

// Foliage (display-encoded): greens and yellow-greens. A hue window centred
// at 95 degrees, 45 degrees wide each side, widened or narrowed by
// range (-1..1, a factor 2^(0.6 range)); weighted by saturation so greys are
// untouched. foliageC (-1..1) scales the chroma by 1 + C w, foliageY (-1..1)
// is a gain of 2^(0.8 Y w).
struct FoliageKernel {
    float colourfulness = 0;
    float luminance = 0;
    float halfWidth = 0.125f;
    FoliageKernel(float c, float y, float range)
        : colourfulness(c), luminance(y), halfWidth(0.125f * std::exp2(0.6f * clampf(range, -1.0f, 1.0f))) {}
    bool isIdentity() const { return colourfulness == 0.0f && luminance == 0.0f; }
    Rgb operator()(Rgb c) const {
        const Hsv hsv = rgbToHsv(c);
        const float w = hueWindow(hsv.h, 95.0f / 360.0f, halfWidth) * smoothstep(0.0f, 0.25f, hsv.s);
        const float y = luma(c);
        const Rgb chroma = (c - y) * std::max(0.0f, 1.0f + colourfulness * w);
        return (splat(y) + chroma) * std::exp2(0.8f * luminance * w);
    }
};

// Three-strip colour (working space): each channel record is pushed away from
// the mean of the other two, as the separate dye records of the three-strip
// dye-transfer process did: c' = c + level_c (c - (o1 + o2) / 2). Levels 0..1,
// 0 neutral. With preserveClipping each channel stays between min(0, c) and
// max(1, c), so the look pushes nothing past display white or below black
// that was not there already.
struct Technicolor3StripKernel {
    float levelR = 0, levelG = 0, levelB = 0;
    bool preserveClipping = true;
    Technicolor3StripKernel(float r, float g, float b, bool noClip)
        : levelR(r), levelG(g), levelB(b), preserveClipping(noClip) {}
    bool isIdentity() const { return levelR == 0.0f && levelG == 0.0f && levelB == 0.0f; }
    Rgb operator()(Rgb c) const {
        Rgb out{c.r + levelR * (c.r - 0.5f * (c.g + c.b)), c.g + levelG * (c.g - 0.5f * (c.r + c.b)),
                c.b + levelB * (c.b - 0.5f * (c.r + c.g))};
        if (preserveClipping) {
            auto limit = [](float v, float in) { return clampf(v, std::min(0.0f, in), std::max(1.0f, in)); };
            out = {limit(out.r, c.r), limit(out.g, c.g), limit(out.b, c.b)};
        }
        return out;
    }
};

// Colour-grade wheel of the render chain (working space, linear). `style`
// 0 highlights, 1 shadows, 2 midtones, 3 global. The tint is normalised by
// its own luma, so a wheel shifts the balance without darkening the picture
// (the normalising luma is held at 0.25 or more so a pure primary stays within
// a factor of 4; a black tint grades nothing). The tonal masks work on the
// perceptual tone t of the pixel's luma:
//   shadows    1 - smoothstep(0.05, 0.6, t)
//   highlights smoothstep(0.35, 0.95, t)
//   midtones   1 - shadows - highlights (never negative)
// and the result is mixed in by mask * intensity.
struct ColorGradeShaderKernel {
    int style = 0;
    Rgb gain{1, 1, 1};
    float intensity = 1;
    LumaWeights weights;
    bool identity = true;
    // The mask as a sum of its parts (one of them 1), so that rows of it have no branch.
    float shadowPart = 0, highPart = 0, midPart = 0, flatPart = 0;
    ColorGradeShaderKernel(int s, Rgb tint, float i, LumaWeights lw) : style(s), intensity(i), weights(lw) {
        const float tl = luma(tint, lw);
        identity = (tint == Rgb{1, 1, 1}) || !(tl > 1.0e-4f) || intensity == 0.0f || style < 0 || style > 3;
        if (!identity)
            gain = tint * (1.0f / std::max(tl, 0.25f));
        highPart = style == 0 ? 1.0f : 0.0f;
        shadowPart = style == 1 ? 1.0f : 0.0f;
        midPart = style == 2 ? 1.0f : 0.0f;
        flatPart = style == 3 ? 1.0f : 0.0f;
    }
    bool isIdentity() const { return identity; }
    float mask(float y) const {
        const float t = toneOfLinear(y);
        const float shadow = 1.0f - smoothstep(0.05f, 0.6f, t);
        const float high = smoothstep(0.35f, 0.95f, t);
        return flatPart + shadowPart * shadow + highPart * high +
               midPart * std::max(0.0f, 1.0f - shadow - high);
    }
    // An identity kernel keeps gain 1 or mixes by 0, so gives c itself.
    Rgb operator()(Rgb c) const { return mix(c, c * gain, mask(luma(c, weights)) * intensity); }
    // The same for a known style (0 ... 3), computing only that style's mask.
    template <int Style>
    [[gnu::always_inline]] Rgb withStyle(Rgb c) const {
        float m = 1.0f;
        if constexpr (Style != 3) {
            const float t = toneOfLinear(luma(c, weights));
            const float shadow = 1.0f - smoothstep(0.05f, 0.6f, t);
            const float high = smoothstep(0.35f, 0.95f, t);
            m = Style == 0 ? high : Style == 1 ? shadow : std::max(0.0f, 1.0f - shadow - high);
        }
        return mix(c, c * gain, m * intensity);
    }
};

// White balance from a colour temperature and tint (working space, linear).
// The picture is taken as lit by the Planckian illuminant of
// 6500 K + temperature, moved off the locus by `tint`, and adapted to the
// 6500 K illuminant with the Bradford transform (von Kries scaling in the
// Bradford cone space); so positive temperature warms and positive tint
// turns magenta, as on a camera raw converter. The locus follows Kim et al.,
// "Design of advanced color temperature control system for HDTV
// applications" (2002); the tint offset is along the locus normal in CIE 1960
// uv, 1/3000 uv per unit. The matrix keeps the luminance of white.
Matrix3 temperatureTintMatrix(float temperature, float tint);

struct TemperatureTintKernel {
    Matrix3 matrix;
    bool identity = true;
    TemperatureTintKernel(float temperature, float tint)
        : matrix(temperatureTintMatrix(temperature, tint)), identity(temperature == 0.0f && tint == 0.0f) {}
    bool isIdentity() const { return identity; }
    Rgb operator()(Rgb c) const { return identity ? c : matrix.apply(c); }
};

} // namespace velisto::kernels
