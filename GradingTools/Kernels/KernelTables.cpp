#include "GradingTools/Kernels/ColorKernels.h"
#include "GradingTools/Kernels/FilmLookKernels.h"
#include "Platform/ImageCore/ColorMath.h"

#include <array>

namespace velisto::kernels {

namespace {

// One log unit of DaVinci Intermediate is about 13.6 stops; a printer light
// point is roughly 1/12 stop, so 0.006 is about one point.
constexpr std::array<SplitTonePreset, kSplitTonePresetCount> kPresets{{
    // classicNegative: warm highlights, cool-green shadows, gentle contrast.
    {{-0.010f, 0.002f, 0.012f}, {0.014f, 0.004f, -0.014f}, 1.06f, 0.92f, 0},
    // crazyNegative: strong cyan shadows, orange highlights, punchy.
    {{-0.030f, 0.008f, 0.030f}, {0.034f, 0.008f, -0.034f}, 1.18f, 1.15f, 0},
    // cinemaNegative: teal and amber, low contrast, slightly muted.
    {{-0.016f, 0.004f, 0.014f}, {0.018f, 0.006f, -0.012f}, 0.96f, 0.9f, 0},
    // printV1..printV5: print stocks from neutral-warm to cool-dense.
    {{0.000f, -0.004f, 0.006f}, {0.010f, 0.004f, -0.008f}, 1.10f, 1.0f, 0},
    {{0.004f, -0.002f, -0.006f}, {0.016f, 0.006f, -0.012f}, 1.14f, 1.05f, 0},
    {{-0.008f, 0.006f, 0.004f}, {0.006f, 0.008f, -0.010f}, 1.08f, 0.95f, 0},
    {{-0.012f, -0.004f, 0.016f}, {0.004f, 0.000f, 0.006f}, 1.16f, 0.9f, 0},
    {{0.010f, 0.002f, -0.010f}, {0.012f, 0.002f, -0.004f}, 1.20f, 1.1f, 0},
    // blackAndWhiteX: panchromatic black and white, firm contrast.
    {{0, 0, 0}, {0, 0, 0}, 1.15f, 1.0f, 1},
    // classicReversal: slide film, saturated, cool shadows, clean whites.
    {{-0.006f, -0.002f, 0.014f}, {0.002f, 0.004f, 0.002f}, 1.22f, 1.2f, 0},
    // instantFilm: lifted, magenta-warm shadows, creamy highlights.
    {{0.012f, -0.006f, 0.010f}, {0.012f, 0.008f, -0.016f}, 0.86f, 0.85f, 0},
    // cPrint: chromogenic print, warm and rich.
    {{0.006f, 0.000f, -0.008f}, {0.014f, 0.006f, -0.014f}, 1.10f, 1.1f, 0},
    // cristal: clean, cool-neutral, crisp.
    {{-0.008f, 0.000f, 0.010f}, {-0.004f, 0.002f, 0.008f}, 1.12f, 1.05f, 0},
    // nippon: green-cyan shadows, soft magenta highlights.
    {{-0.014f, 0.010f, 0.008f}, {0.008f, -0.006f, 0.004f}, 1.04f, 0.95f, 0},
}};

using Xy = colormath::Chromaticity;

// Planckian locus chromaticity, Kim et al. 2002 (valid 1667 K .. 25000 K).
Xy planckianXy(double kelvin) {
    const double t = std::clamp(kelvin, 1667.0, 25000.0);
    const double t2 = t * t, t3 = t2 * t;
    const double x = t <= 4000.0 ? -0.2661239e9 / t3 - 0.2343589e6 / t2 + 0.8776956e3 / t + 0.179910
                                 : -3.0258469e9 / t3 + 2.1070379e6 / t2 + 0.2226347e3 / t + 0.240390;
    const double x2 = x * x, x3 = x2 * x;
    double y;
    if (t <= 2222.0)
        y = -1.1063814 * x3 - 1.34811020 * x2 + 2.18555832 * x - 0.20219683;
    else if (t <= 4000.0)
        y = -0.9549476 * x3 - 1.37418593 * x2 + 2.09137015 * x - 0.16748867;
    else
        y = 3.0817580 * x3 - 5.87338670 * x2 + 3.75112997 * x - 0.37001483;
    return {x, y};
}

// CIE 1960 uv <-> xy.
void xyToUv(Xy c, double& u, double& v) {
    const double d = -2.0 * c.x + 12.0 * c.y + 3.0;
    u = 4.0 * c.x / d;
    v = 6.0 * c.y / d;
}
Xy uvToXy(double u, double v) {
    const double d = 2.0 * u - 8.0 * v + 4.0;
    return {3.0 * u / d, 2.0 * v / d};
}

// The illuminant of a temperature with a tint offset along the locus normal.
Xy illuminantXy(double kelvin, double tint) {
    double u0, v0, u1, v1;
    xyToUv(planckianXy(kelvin), u0, v0);
    xyToUv(planckianXy(kelvin + 10.0), u1, v1);
    double du = u1 - u0, dv = v1 - v0;
    const double len = std::sqrt(du * du + dv * dv);
    du /= len;
    dv /= len;
    // The normal (dv, -du) points towards green for rising temperatures; a
    // positive tint moves the source towards green so that the correction
    // turns the picture magenta.
    const double offset = tint / 3000.0;
    return uvToXy(u0 + dv * offset, v0 - du * offset);
}

} // namespace

const SplitTonePreset& splitTonePreset(int index) {
    return kPresets[static_cast<std::size_t>(std::clamp(index, 0, kSplitTonePresetCount - 1))];
}

Matrix3 temperatureTintMatrix(float temperature, float tint) {
    Matrix3 result;
    if (temperature == 0.0f && tint == 0.0f)
        return result;
    const double source = 6500.0 + static_cast<double>(std::isfinite(temperature) ? temperature : 0.0f);
    const double t = std::isfinite(tint) ? tint : 0.0;
    const colormath::Matrix3d toXyz = colormath::rgbToXyz(colormath::kRec709Gamut);
    const colormath::Matrix3d m =
        toXyz.inverse() *
        colormath::whiteAdaptation(illuminantXy(source, t), illuminantXy(6500.0, 0.0),
                                   colormath::Adaptation::Bradford) *
        toXyz;
    // Keep the luminance of white: the exposure of the picture stays put.
    const auto white = colormath::apply(m, {1.0, 1.0, 1.0});
    const double y = toXyz[1][0] * white[0] + toXyz[1][1] * white[1] + toXyz[1][2] * white[2];
    for (int i = 0; i < 9; ++i)
        result.m[i] = static_cast<float>(m[i / 3][i % 3] / y);
    return result;
}

} // namespace velisto::kernels
