// Tone and white-balance adjustments.
//
// CIToneCurve: a monotone cubic (Fritsch-Carlson) through the five points,
// straight lines beyond the end points, applied to each colour channel in
// sRGB-encoded (perceptual) values: decode(curve(encode(c))). The default
// points are the identity and return the input.
//
// CITemperatureAndTint: a von Kries adaptation in Bradford cone space that
// maps the white of `inputNeutral` (temperature K, tint) onto the white of
// `inputTargetNeutral`. A white is the Planckian locus point of the
// temperature (Krystek's approximation in CIE 1960 uv, 1500..15000 K),
// moved by tint x 2e-4 along the locus normal (positive towards green, so a
// positive neutral tint makes the picture more magenta). A neutral warmer
// than the target (higher K) warms the picture. Equal neutrals return the input.
//
// CIHighlightShadowAdjust: on a base luminance b (the pixel's, or a Gaussian
// blur of the picture of sigma inputRadius when inputRadius > 0), in
// perceptual values y = encode(Y):
//   shadows   y' = y + shadowAmount * (1 - b)^2 * (1 - y) * 0.5   (lifts darks)
//   highlights y'' = y' - (1 - highlightAmount) * b^2 * y' * 0.5   (recovers brights)
// and the colour is scaled by decode(y'') / Y, keeping hue and saturation.
// Neutral: shadowAmount 0 and highlightAmount 1.

#include "Platform/ImageCore/detail/Builtins.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velisto::detail {

namespace {

// ---- Tone curve -------------------------------------------------------------

struct MonotoneCurve {
    std::array<float, 5> x{}, y{}, m{};

    explicit MonotoneCurve(std::array<Vec2, 5> p) {
        std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        for (int i = 0; i < 5; ++i) {
            x[i] = p[i].x;
            y[i] = p[i].y;
        }
        std::array<float, 4> d{};
        for (int i = 0; i < 4; ++i)
            d[i] = x[i + 1] > x[i] ? (y[i + 1] - y[i]) / (x[i + 1] - x[i]) : 0;
        m[0] = d[0];
        m[4] = d[3];
        for (int i = 1; i < 4; ++i)
            m[i] = d[i - 1] * d[i] <= 0 ? 0 : (d[i - 1] + d[i]) / 2;
        for (int i = 0; i < 4; ++i) {
            if (d[i] == 0) {
                m[i] = m[i + 1] = 0;
                continue;
            }
            const float a = m[i] / d[i], b = m[i + 1] / d[i];
            const float h = a * a + b * b;
            if (h > 9) {
                const float t = 3 / std::sqrt(h);
                m[i] = t * a * d[i];
                m[i + 1] = t * b * d[i];
            }
        }
    }

    float operator()(float v) const {
        if (v <= x[0])
            return y[0] + (v - x[0]) * m[0];
        if (v >= x[4])
            return y[4] + (v - x[4]) * m[4];
        int i = 0;
        while (i < 3 && v > x[i + 1])
            ++i;
        const float h = x[i + 1] - x[i];
        if (h <= 0)
            return y[i + 1];
        const float t = (v - x[i]) / h, t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * y[i] + (t3 - 2 * t2 + t) * h * m[i] + (-2 * t3 + 3 * t2) * y[i + 1] +
               (t3 - t2) * h * m[i + 1];
    }
};

constexpr std::array<Vec2, 5> kIdentityCurve = {Vec2{0, 0}, Vec2{0.25f, 0.25f}, Vec2{0.5f, 0.5f},
                                                Vec2{0.75f, 0.75f}, Vec2{1, 1}};

Expected<ImagePtr> toneCurveFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    std::array<Vec2, 5> points{};
    for (int i = 0; i < 5; ++i)
        points[i] = in.vec2("inputPoint" + std::to_string(i), kIdentityCurve[i]);
    if (points == kIdentityCurve)
        return image;
    const MonotoneCurve curve(points);
    return perPixelPlanar("CIToneCurve", image, [curve](const PlanarRow& row) {
        unpremultiplyRow(row);
        for (float* plane : {row.r, row.g, row.b}) {
            srgbEncodeValues(plane, row.count, 1);
            for (int i = 0; i < row.count; ++i)
                plane[i] = curve(plane[i]);
            srgbDecodeValues(plane, row.count, 1);
        }
        premultiplyRow(row);
    });
}

// ---- Temperature and tint ---------------------------------------------------

struct Uv {
    double u, v;
};

Uv planckian(double t) {
    t = std::clamp(t, 1500.0, 15000.0);
    const double u = (0.860117757 + 1.54118254e-4 * t + 1.28641212e-7 * t * t) /
                     (1 + 8.42420235e-4 * t + 7.08145163e-7 * t * t);
    const double v = (0.317398726 + 4.22806245e-5 * t + 4.20481691e-8 * t * t) /
                     (1 - 2.89741816e-5 * t + 1.61456053e-7 * t * t);
    return {u, v};
}

// XYZ (Y = 1) of a temperature and tint.
std::array<double, 3> whiteXyz(double temperature, double tint) {
    Uv p = planckian(temperature);
    const Uv q = planckian(std::clamp(temperature, 1500.0, 15000.0) + 1);
    double du = q.u - p.u, dv = q.v - p.v;
    const double len = std::hypot(du, dv);
    if (len > 0) {
        // Normal pointing to higher v (greener).
        double nu = -dv / len, nv = du / len;
        if (nv < 0)
            nu = -nu, nv = -nv;
        p.u += nu * tint * 2e-4;
        p.v += nv * tint * 2e-4;
    }
    const double x = 3 * p.u / (2 * p.u - 8 * p.v + 4), y = 2 * p.v / (2 * p.u - 8 * p.v + 4);
    return {x / y, 1, (1 - x - y) / y};
}

Matrix3 adaptation(const std::array<double, 3>& from, const std::array<double, 3>& to) {
    const Matrix3 bradford = {0.8951f, 0.2664f, -0.1614f, -0.7502f, 1.7135f,
                              0.0367f, 0.0389f, -0.0685f, 1.0296f};
    const Matrix3 bradfordInverse = {0.9869929f, -0.1470543f, 0.1599627f, 0.4323053f, 0.5183603f,
                                     0.0492912f, -0.0085287f, 0.0400428f, 0.9684867f};
    auto cone = [&](const std::array<double, 3>& w) {
        std::array<double, 3> c{};
        for (int r = 0; r < 3; ++r)
            c[r] = bradford[r * 3] * w[0] + bradford[r * 3 + 1] * w[1] + bradford[r * 3 + 2] * w[2];
        return c;
    };
    const auto a = cone(from), b = cone(to);
    const Matrix3 scale = {static_cast<float>(b[0] / a[0]), 0, 0, 0, static_cast<float>(b[1] / a[1]), 0, 0, 0,
                           static_cast<float>(b[2] / a[2])};
    const Matrix3 toXyz = rgbToXyz(Primaries::SRGB);
    // RGB -> XYZ -> cone -> scaled cone -> XYZ -> RGB.
    Matrix3 m = multiply(bradford, toXyz);
    m = multiply(scale, m);
    m = multiply(bradfordInverse, m);
    // XYZ -> linear sRGB.
    const Matrix3 xyzToRgb = {3.2404542f, -1.5371385f, -0.4985314f, -0.9692660f, 1.8760108f,
                              0.0415560f, 0.0556434f,  -0.2040259f, 1.0572252f};
    return multiply(xyzToRgb, m);
}

Expected<ImagePtr> temperatureAndTintFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    const Vec2 neutral = in.vec2("inputNeutral", {6500, 0});
    const Vec2 target = in.vec2("inputTargetNeutral", {6500, 0});
    if (neutral == target)
        return image;
    const Matrix3 m = adaptation(whiteXyz(neutral.x, neutral.y), whiteXyz(target.x, target.y));
    return affineColor("CITemperatureAndTint", image,
                       {{m[0], m[1], m[2], 0, m[3], m[4], m[5], 0, m[6], m[7], m[8], 0}, false});
}

// ---- Highlights and shadows -------------------------------------------------

Expected<ImagePtr> highlightShadowFilter(const FilterInputs& in) {
    ImagePtr image = in.image("inputImage");
    if (!image)
        return ImagePtr{};
    const auto shadow = static_cast<float>(in.number("inputShadowAmount", 0));
    const auto highlight = static_cast<float>(in.number("inputHighlightAmount", 1));
    const double radius = in.number("inputRadius", 0);
    if (shadow == 0 && highlight == 1)
        return image;
    std::vector<ImagePtr> inputs{image};
    if (radius > 0.1)
        inputs.push_back(gaussianBlur(image->clampedToExtent(), radius));
    const bool local = inputs.size() > 1;
    return perPixel("CIHighlightShadowAdjust", std::move(inputs), image->extent(),
                    [shadow, highlight, local](const ColorRow& row) {
                        const float* in = row.inputs[0];
                        const float* base = local ? row.inputs[1] : row.inputs[0];
                        for (int i = 0; i < 4 * row.count; i += 4) {
                            float p[4] = {in[i], in[i + 1], in[i + 2], in[i + 3]};
                            float q[4] = {base[i], base[i + 1], base[i + 2], base[i + 3]};
                            unpremultiplyPixel(p);
                            unpremultiplyPixel(q);
                            const float lum = luminance709(p);
                            if (!(lum > 0)) {
                                std::copy(in + i, in + i + 4, row.out + i);
                                continue;
                            }
                            const float b = std::clamp(
                                encodeTransfer(TransferFunction::SRGB, luminance709(q)), 0.0f, 1.0f);
                            const float y = encodeTransfer(TransferFunction::SRGB, lum);
                            float y1 = y + shadow * (1 - b) * (1 - b) * (1 - y) * 0.5f;
                            y1 -= (1 - highlight) * b * b * y1 * 0.5f;
                            const float k = decodeTransfer(TransferFunction::SRGB, y1) / lum;
                            row.out[i] = in[i] * k;
                            row.out[i + 1] = in[i + 1] * k;
                            row.out[i + 2] = in[i + 2] * k;
                            row.out[i + 3] = in[i + 3];
                        }
                    });
}

FilterDescription describe(std::string name, std::vector<FilterInputSpec> inputs) {
    FilterDescription d;
    d.name = std::move(name);
    d.categories = {"CICategoryColorAdjustment", "CICategoryBuiltIn"};
    d.inputs = std::move(inputs);
    return d;
}

} // namespace

void registerToneFilters(FilterRegistry& registry) {
    std::vector<FilterInputSpec> curveInputs{imageInput()};
    for (int i = 0; i < 5; ++i)
        curveInputs.push_back(
            valueInput("inputPoint" + std::to_string(i), FilterValueType::Vec2, kIdentityCurve[i]));
    addFunctionFilter(registry, describe("CIToneCurve", std::move(curveInputs)), toneCurveFilter);
    addFunctionFilter(
        registry,
        describe("CITemperatureAndTint",
                 {imageInput(), valueInput("inputNeutral", FilterValueType::Vec2, Vec2{6500, 0}),
                  valueInput("inputTargetNeutral", FilterValueType::Vec2, Vec2{6500, 0})}),
        temperatureAndTintFilter);
    addFunctionFilter(registry,
                      describe("CIHighlightShadowAdjust",
                               {imageInput(), numberInput("inputRadius", 0, 0, 10, "Radius"),
                                numberInput("inputShadowAmount", 0, -1, 1, "Shadow Amount"),
                                numberInput("inputHighlightAmount", 1, 0.3, 1, "Highlight Amount")}),
                      highlightShadowFilter);
}

} // namespace velisto::detail
