// Generators (no input image; infinite extent unless said otherwise).
//   CIConstantColorGenerator  inputColor everywhere.
//   CIRandomGenerator         each pixel's r, g, b, a from an integer hash of
//                             its coordinates: uniform in [0, 1), the same on
//                             every render; alpha 1.
//   CILinearGradient          t = projection of the pixel centre on
//                             point0 -> point1, clamped to 0..1;
//                             colour = mix(color0, color1, t) (premultiplied).
//   CISmoothLinearGradient    as linear with t' = t^2 (3 - 2t).
//   CIRadialGradient          t = (distance to centre - radius0) / (radius1 - radius0),
//                             clamped; radius1 == radius0 gives a hard edge.
//   CIHueSaturationValueGradient  a disc of radius R centred at (R, R),
//                             extent (0, 0, 2R, 2R): hue = angle from +x,
//                             counter-clockwise; saturation = distance / R;
//                             value = inputValue (may exceed 1); colour made
//                             in inputColorSpace (sRGB by default); the edge
//                             fades over `inputSoftness` pixels; inputDither
//                             adds +-dither/255 of hashed noise.
// Gradient colours are straight colours in sRGB unless they say otherwise.

#include "Platform/ImageCore/detail/Builtins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velisto::detail {

namespace {

// Converts with alpha 1 and multiplies by the colour's own alpha afterwards, because transfer
// curves are not linear and premultiplied components would convert to other values. A converted
// red of 0.8 with alpha 0.5 is returned as 0.4.
Vec4 workingColor(const Color& c) {
    float rgba[4] = {c.red, c.green, c.blue, 1};
    ColorSpaceConverter(c.colorSpace, kWorkingColorSpace).convertRow(rgba, 1);
    return {rgba[0] * c.alpha, rgba[1] * c.alpha, rgba[2] * c.alpha, c.alpha};
}

// Coordinates are cut to 32 bits and unsigned products wrap, so negative positions hash as well as
// positive ones. The result depends on the three arguments alone, which keeps a pixel the same
// whichever tile it is computed in.
std::uint32_t hash(std::int64_t x, std::int64_t y, std::uint32_t channel) {
    auto h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
             channel * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216
// and does not round up to 1. A hash of 0x80000000 gives 0.5.
float unit(std::uint32_t h) {
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

FilterDescription describe(std::string name, std::vector<FilterInputSpec> inputs) {
    FilterDescription d;
    d.name = std::move(name);
    d.categories = {"CICategoryGenerator", "CICategoryBuiltIn"};
    d.inputs = std::move(inputs);
    return d;
}

// The lambda copies both colours and owns `t`, since it runs at render time, after the builder has
// returned. `t` receives pixel centres and must itself stay within 0..1, as nothing is clamped
// here.
ImagePtr gradient(std::string name, Vec4 c0, Vec4 c1, std::function<float(float x, float y)> t) {
    return perPixel(std::move(name), {}, Rect::infinite(), [c0, c1, t = std::move(t)](const ColorRow& row) {
        for (int i = 0; i < row.count; ++i) {
            const float k = t(row.x + i, row.y);
            store(row.out + 4 * i, c0 + (c1 - c0) * k);
        }
    });
}

// NaN fails the first comparison and comes out as 0.
float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

Expected<ImagePtr> linearGradient(const FilterInputs& in, bool smooth) {
    const Vec2 p0 = in.vec2("inputPoint0", {0, 0}), p1 = in.vec2("inputPoint1", {200, 200});
    const Vec4 c0 = workingColor(in.color("inputColor0", {1, 1, 1, 1})),
               c1 = workingColor(in.color("inputColor1", {0, 0, 0, 1}));
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    const float len2 = dx * dx + dy * dy;
    return gradient(smooth ? "smooth linear gradient" : "linear gradient", c0, c1, [=](float x, float y) {
        // Coincident points leave no length to divide by: dx and dy are 0, the sum is 0 and t is
        // 1, so color1 fills the plane.
        if (len2 <= 0)
            return (x - p0.x) * dx + (y - p0.y) * dy >= 0 ? 1.0f : 0.0f;
        // With points (0, 0) and (200, 200), the position (100, 100) gives 40000 / 80000 = 0.5.
        // The clamp must come before the cubic, which leaves 0..1 for t outside that range; t =
        // 0.25 becomes 0.0625 * 2.5 = 0.15625.
        const float t = clamp01(((x - p0.x) * dx + (y - p0.y) * dy) / len2);
        return smooth ? t * t * (3 - 2 * t) : t;
    });
}

Expected<ImagePtr> radialGradient(const FilterInputs& in) {
    const Vec2 c = in.vec2("inputCenter", {150, 150});
    const auto r0 = static_cast<float>(in.number("inputRadius0", 5)),
               r1 = static_cast<float>(in.number("inputRadius1", 100));
    const Vec4 c0 = workingColor(in.color("inputColor0", {1, 1, 1, 1})),
               c1 = workingColor(in.color("inputColor1", {0, 0, 0, 1}));
    return gradient("radial gradient", c0, c1, [=](float x, float y) {
        const float d = std::hypot(x - c.x, y - c.y);
        if (r1 == r0)
            return d < r0 ? 0.0f : 1.0f;
        // Radii 5 and 100 give 47.5 / 95 = 0.5 at distance 52.5. With r0 larger than r1 both
        // differences change sign, so t is still 0 at r0 and 1 at r1.
        return clamp01((d - r0) / (r1 - r0));
    });
}

Expected<ImagePtr> randomGenerator(const FilterInputs&) {
    return perPixel("random", {}, Rect::infinite(), [](const ColorRow& row) {
        // Rows carry pixel centres, and floor turns them back into pixel indices: -0.5 becomes -1,
        // where a plain cast would give 0 and repeat the neighbouring pixel.
        const auto y = static_cast<std::int64_t>(std::floor(row.y));
        const auto x0 = static_cast<std::int64_t>(std::floor(row.x));
        for (int i = 0; i < row.count; ++i)
            for (std::uint32_t c = 0; c < 4; ++c)
                row.out[4 * i + c] = unit(hash(x0 + i, y, c));
    });
}

void hsvToRgb(float h, float s, float v, float* rgb) {
    // h in turns.
    for (int c = 0; c < 3; ++c) {
        // For h = 0, k is 5, 3 and 1; the clamped terms are 0, 1 and 1, so red stays v while green
        // and blue drop to v - v * s. At h = 1/3, k is 1, 5 and 3 and green is the one that stays.
        const float k = std::fmod(h * 6 + (c == 0 ? 5.0f : c == 1 ? 3.0f : 1.0f), 6.0f);
        rgb[c] = v - v * s * std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
    }
}

Expected<ImagePtr> hueSaturationValueGradient(const FilterInputs& in) {
    const auto radius = static_cast<float>(in.number("inputRadius", 300));
    const auto value = static_cast<float>(in.number("inputValue", 1));
    const auto softness = static_cast<float>(std::max(0.0, in.number("inputSoftness", 1)));
    const auto dither = static_cast<float>(in.number("inputDither", 1));
    const ColorSpaceId space = in.colorSpace("inputColorSpace").value_or(ColorSpaceId::SRGB);
    // The negated comparison turns away NaN as well as zero and negative radii, before the row
    // function divides by the radius.
    if (!(radius > 0))
        return Image::empty();
    const ColorSpaceConverter toWorking(space, kWorkingColorSpace);
    const Rect extent{0, 0, 2.0 * radius, 2.0 * radius};
    return perPixel("hue saturation value gradient", {}, extent, [=](const ColorRow& row) {
        for (int i = 0; i < row.count; ++i) {
            const float dx = row.x + i - radius, dy = row.y - radius;
            const float d = std::hypot(dx, dy);
            float angle = std::atan2(dy, dx) / (2 * 3.14159265f);
            // atan2 is negative below the centre; adding a turn maps -0.25 to 0.75, keeping the
            // hue in 0..1.
            if (angle < 0)
                angle += 1;
            float* p = row.out + 4 * i;
            hsvToRgb(angle, std::min(d / radius, 1.0f), value, p);
            if (dither != 0) {
                // The noise runs from -dither / 255 up to dither / 255. One value goes to all
                // three components, and it is added before the conversion, so its size is measured
                // in the chosen colour space. Channel 7 keeps it apart from the channels 0 to 3 of
                // the random generator.
                const float n =
                    (unit(hash(static_cast<std::int64_t>(row.x + i), static_cast<std::int64_t>(row.y), 7)) -
                     0.5f) *
                    2 * dither / 255;
                p[0] += n;
                p[1] += n;
                p[2] += n;
            }
            // The colour is converted as opaque; scaling all four components by the edge
            // afterwards leaves it premultiplied.
            p[3] = 1;
            toWorking.convertRow(p, 1);
            // The ramp is centred on the rim: with softness 1, coverage is 1 at radius - 0.5, 0.5
            // at the radius and 0 at radius + 0.5.
            const float edge =
                softness > 0 ? clamp01((radius - d) / softness + 0.5f) : (d <= radius ? 1.0f : 0.0f);
            for (int c = 0; c < 4; ++c)
                p[c] *= edge;
        }
    });
}

} // namespace

void registerGeneratorFilters(FilterRegistry& registry) {
    addFunctionFilter(registry,
                      describe("CIConstantColorGenerator",
                               {valueInput("inputColor", FilterValueType::Color, Color{0, 0, 0, 1})}),
                      [](const FilterInputs& in) -> Expected<ImagePtr> {
                          return Image::constantColor(in.color("inputColor", {0, 0, 0, 1}));
                      });
    addFunctionFilter(registry, describe("CIRandomGenerator", {}), randomGenerator);
    // These defaults repeat the fallback values in linearGradient(), so a change to one belongs in
    // the other too.
    const std::vector<FilterInputSpec> linearInputs = {
        valueInput("inputPoint0", FilterValueType::Vec2, Vec2{0, 0}),
        valueInput("inputPoint1", FilterValueType::Vec2, Vec2{200, 200}),
        valueInput("inputColor0", FilterValueType::Color, Color{1, 1, 1, 1}),
        valueInput("inputColor1", FilterValueType::Color, Color{0, 0, 0, 1})};
    addFunctionFilter(registry, describe("CILinearGradient", linearInputs),
                      [](const FilterInputs& in) { return linearGradient(in, false); });
    addFunctionFilter(registry, describe("CISmoothLinearGradient", linearInputs),
                      [](const FilterInputs& in) { return linearGradient(in, true); });
    addFunctionFilter(
        registry,
        describe("CIRadialGradient", {valueInput("inputCenter", FilterValueType::Vec2, Vec2{150, 150}),
                                      numberInput("inputRadius0", 5), numberInput("inputRadius1", 100),
                                      valueInput("inputColor0", FilterValueType::Color, Color{1, 1, 1, 1}),
                                      valueInput("inputColor1", FilterValueType::Color, Color{0, 0, 0, 1})}),
        radialGradient);
    addFunctionFilter(
        registry,
        describe("CIHueSaturationValueGradient",
                 {numberInput("inputValue", 1), numberInput("inputRadius", 300),
                  numberInput("inputSoftness", 1), numberInput("inputDither", 1),
                  valueInput("inputColorSpace", FilterValueType::ColorSpace, ColorSpaceId::SRGB)}),
        hueSaturationValueGradient);
}

} // namespace velisto::detail
