/*
 * Packs per-slice hue, saturation and density settings into 32 floats and applies them to each
 * pixel through a kernel registered as colorSliceShader. packedParameters writes the floats and
 * SliceKernel reads them by fixed index, so both must change together: 0 to 6 hold centres, 7 to
 * 13 density, 14 to 20 saturation, 21 to 27 hue, 28 to 30 the depth controls and 31 the previewed
 * slice. Size checks, sorting and table decoding happen once per kernel; each pixel then blends
 * the values of the two slices around its hue.
 */
#include "GradingTools/Kernels/ColorSliceFilter.h"

#include "GradingTools/Kernels/GradingTables.h"
#include "GradingTools/Kernels/KernelAdapters.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>

namespace velisto {

namespace {

// Indexed by the Slice enumerators, and ascending, because sliceCentres takes the array neighbours
// of a slice as its neighbours on the circle.
constexpr std::array<float, 7> kBaseHues{0.0f, 20.141f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f};
constexpr std::array<const char*, 7> kTitles{"Red", "Skin", "Yellow", "Green", "Cyan", "Blue", "Magenta"};

// The slice vectors are public and may hold fewer than seven values; a missing one reads as the
// fallback.
float entry(const std::vector<float>& values, int i, float fallback) {
    return i < static_cast<int>(values.size()) ? values[i] : fallback;
}

ByteBlock floatsBlock(const float* values, std::size_t count) {
    return makeByteBlock(values, count * sizeof(float));
}

} // namespace

float ColorSliceFilter::baseHue(Slice slice) {
    return kBaseHues[static_cast<int>(slice)];
}
std::string ColorSliceFilter::title(Slice slice) {
    return kTitles[static_cast<int>(slice)];
}

std::array<float, 7> ColorSliceFilter::sliceCentres(const std::vector<float>& shifts) {
    std::array<float, 7> centres = kBaseHues;
    const int count = std::min<int>(static_cast<int>(shifts.size()), sliceCount);
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    for (int i = 0; i < count; ++i) {
        const float t = shifts[i];
        if (t == 0)
            continue;
        const float gapUp = wrap(kBaseHues[(i + 1) % 7] - kBaseHues[i]);
        const float gapDown = wrap(kBaseHues[i] - kBaseHues[(i + 6) % 7]);
        // Skin at shift 1 gives 20.141 + 0.5 * 39.859 = 40.07. Red at shift -1 gives 0 - 0.5 * 60
        // = -30, which the kernel set-up later wraps to 330.
        centres[i] = kBaseHues[i] + (t * 0.5f) * (t > 0 ? gapUp : gapDown);
    }
    return centres;
}

std::array<float, 32> ColorSliceFilter::packedParameters() const {
    std::array<float, 32> p{};
    const auto centres = sliceCentres(centre);
    for (int i = 0; i < sliceCount; ++i) {
        p[i] = centres[i];
        p[7 + i] = globalDensity + entry(density, i, 0);
        // Both saturations are gains around 1, so one of the two is taken off again: global 1.2
        // and slice 1.5 pack as 1.7, and two neutral gains pack as 1.
        p[14 + i] = globalSaturation + entry(saturation, i, 1) - 1;
        p[21 + i] = globalHue + entry(hue, i, 0);
    }
    p[28] = denDepth;
    p[29] = satDepth;
    p[30] = satBalance;
    // Slice numbers start at 0, so -1 can stand for no preview; the kernel tests for >= 0.
    p[31] = previewedSlice ? static_cast<float>(static_cast<int>(*previewedSlice)) : -1.0f;
    return p;
}

ShaderParameters ColorSliceFilter::parameters(const Image*) const {
    const auto packed = packedParameters();
    ShaderParameters parameters{{"p_params", floatsBlock(packed.data(), packed.size())}};
    if (const auto& loaded = tables::colorSliceTables()) {
        parameters.emplace_back("p_saturationTable", loaded->saturation);
        parameters.emplace_back("p_depthTable", loaded->depth);
    }
    return parameters;
}

bool ColorSliceFilter::isNeutral() const {
    auto all = [](const std::vector<float>& v, float x) {
        return std::all_of(v.begin(), v.end(), [x](float e) { return e == x; });
    };
    const bool neutral = all(centre, 0) && all(hue, 0) && all(density, 0) && all(saturation, 1) &&
                         globalDensity == 0 && globalSaturation == 1 && globalHue == 0;
    // Without the tables, parameters leaves out two blocks the kernel insists on, so the filter
    // reports itself neutral.
    return (neutral && !previewedSlice) || !tables::colorSliceTables();
}

namespace {

using kernels::Rgb;

// A table of rows x columns floats sampled bilinearly at (row, column) in 0..1.
struct Grid {
    const float* values;
    int rows;
    int columns;
    float at(float u, float v, bool wrapRows) const {
        // A wrapped axis has as many intervals as rows, since the last row leads back to the
        // first: with 10 rows, u = 0.95 falls at 9.5, half-way between rows 9 and 0. An unwrapped
        // axis has one fewer.
        float r = u * (wrapRows ? rows : rows - 1);
        if (wrapRows)
            r = std::fmod(std::fmod(r, static_cast<float>(rows)) + rows, static_cast<float>(rows));
        else
            r = kernels::clampf(r, 0, static_cast<float>(rows - 1));
        const float c = kernels::clampf(v, 0, 1) * (columns - 1);
        const int r0 = std::min(static_cast<int>(r), rows - 1),
                  c0 = std::min(static_cast<int>(c), columns - 1);
        const int r1 = wrapRows ? (r0 + 1) % rows : std::min(r0 + 1, rows - 1);
        const int c1 = std::min(c0 + 1, columns - 1);
        const float tr = r - r0, tc = c - c0;
        auto cell = [&](int i, int j) { return values[i * columns + j]; };
        return kernels::mix(kernels::mix(cell(r0, c0), cell(r0, c1), tc),
                            kernels::mix(cell(r1, c0), cell(r1, c1), tc), tr);
    }
};

struct SliceKernel {
    std::array<float, 32> p{};
    std::array<int, 7> order{}; // slices by centre, ascending
    std::array<float, 7> centres{};
    std::shared_ptr<const std::vector<float>> saturationTable;
    std::shared_ptr<const std::vector<float>> depthTable;

    // The two slices around a hue (degrees) and the weight of the second.
    void neighbours(float h, int& a, int& b, float& t) const {
        // With the base centres, hue 40 falls between skin and yellow at (40 - 20.141) / 39.859 =
        // 0.498, and the smoothstep gives yellow about half the weight.
        for (int k = 0; k < 7; ++k) {
            const int i = order[k], j = order[(k + 1) % 7];
            const float from = centres[i];
            float to = centres[j];
            // The last pair runs through 0 degrees: with red moved to 330 it spans 330 to 380.141,
            // and a hue of 5 is lifted to 365 to fall inside it.
            if (k == 6)
                to += 360.0f;
            float x = h;
            if (x < from)
                x += 360.0f;
            if (x >= from && x < to) {
                a = i;
                b = j;
                // Centres that almost coincide would make the division blow up, so such a gap
                // gives its first slice full weight.
                t = to - from > 1e-3f ? kernels::smoothstep(0, 1, (x - from) / (to - from)) : 0.0f;
                return;
            }
        }
        // A hue that is not a number fits no pair; both slices are then the same and the weights
        // still add up to 1.
        a = b = order[0];
        t = 0;
    }

    Rgb operator()(Rgb linear) const {
        const Rgb e{kernels::signedPow(linear.r, 1 / 2.2f), kernels::signedPow(linear.g, 1 / 2.2f),
                    kernels::signedPow(linear.b, 1 / 2.2f)};
        const Rgb positive = kernels::maxRgb(e, 0);
        kernels::Hsv hsv = kernels::rgbToHsv(positive);
        const float h = hsv.h * 360.0f;
        int a, b;
        float t;
        neighbours(h, a, b, t);
        auto blend = [&](int base) { return p[base + a] * (1 - t) + p[base + b] * t; };
        const float l = kernels::saturate(kernels::luma(positive));
        const float s = kernels::saturate(hsv.s);
        const Grid sat{saturationTable->data(), tables::kSaturationHueSamples, tables::kSaturationSatSamples};
        const int plane = tables::kDepthLumSamples * tables::kDepthSatSamples;
        auto depth = [&](int k) {
            return Grid{depthTable->data() + k * plane, tables::kDepthLumSamples, tables::kDepthSatSamples}
                .at(l, s, false);
        };

        // Hue: one unit turns a slice by 30 degrees, half the slice spacing.
        hsv.h = kernels::fract((h + 30.0f * blend(21)) / 360.0f);
        // Saturation: increases limited by the gamut headroom.
        const float gain = blend(14);
        // The table is read at the hue before the turn. With s = 0.4, gain 1.5 and a table value
        // of 0.5 the result is 0.4 + 0.4 * 0.5 * 0.5 = 0.5; a gain of 0.5 gives 0.2 without the
        // table.
        float s2 = gain > 1 ? s + s * (gain - 1) * sat.at(h / 360.0f, s, true) : s * std::max(gain, 0.0f);
        s2 *= 1.0f + 0.5f * p[29] * depth(1) + 0.5f * p[30] * depth(2);
        hsv.s = kernels::clampf(s2, 0, 1);
        // Density darkens (or, negative, lightens) the colour's value.
        const float darken = 0.5f * blend(7) * depth(0) + 0.35f * p[28] * depth(1);
        hsv.v *= std::max(1.0f - darken, 0.0f);
        // Keep what the HSV round trip cannot carry (negative channels) as an offset.
        Rgb out = e + (kernels::hsvToRgb(hsv) - kernels::hsvToRgb(kernels::rgbToHsv(positive)));
        if (p[31] >= 0) {
            const int shown = static_cast<int>(p[31]);
            // The weight is the shown slice's share of this pixel, 0.7 for the first slice at t =
            // 0.3. Weakly coloured pixels fade to grey as well, with no fading from s = 0.125 up.
            const float w = (a == shown ? 1 - t : 0.0f) + (b == shown ? t : 0.0f);
            out = kernels::mix(kernels::splat(kernels::luma(e)), out, w * std::min(1.0f, s * 8.0f));
        }
        return {kernels::signedPow(out.r, 2.2f), kernels::signedPow(out.g, 2.2f),
                kernels::signedPow(out.b, 2.2f)};
    }
};

std::shared_ptr<const std::vector<float>> halfTable(const ByteBlock& block) {
    return std::make_shared<const std::vector<float>>(
        tables::halfsToFloats(block ? *block : std::vector<std::byte>{}));
}

} // namespace

namespace detail {

void registerColorSliceShader(KernelRegistry& registry) {
    using Type = KernelArgType;
    // A failed registration is logged and kept by the registry: the start-up check reports it.
    registry.registerColorKernel(
        "colorSliceShader",
        {{"image", Type::Image},
         {"p_params", Type::ByteBlock},
         {"p_saturationTable", Type::ByteBlock},
         {"p_depthTable", Type::ByteBlock}},
        [](const KernelArgs& a) -> Expected<ColorRowFunction> {
            const ByteBlock& params = a.get<ByteBlock>(1);
            const ByteBlock& saturation = a.get<ByteBlock>(2);
            const ByteBlock& depth = a.get<ByteBlock>(3);
            // The copy into the kernel and the unchecked table lookups in Grid rely on exactly
            // these sizes.
            if (!params || params->size() != 32 * sizeof(float) || !saturation ||
                saturation->size() != tables::kSaturationTableBytes || !depth ||
                depth->size() != tables::kDepthTableBytes)
                return makeError("GradingKernels", 10, "The colour slice could not be applied.",
                                 "colorSliceShader needs 32 floats and the two tables at their sizes");
            SliceKernel kernel;
            std::memcpy(kernel.p.data(), params->data(), params->size());
            std::copy_n(kernel.p.begin(), 7, kernel.centres.begin());
            // Adding a turn between the two fmod calls brings negative centres into 0 to 360. This
            // must happen before the sort, because neighbours expects ascending centres in that
            // range.
            for (float& c : kernel.centres)
                c = std::fmod(std::fmod(c, 360.0f) + 360.0f, 360.0f);
            std::iota(kernel.order.begin(), kernel.order.end(), 0);
            std::sort(kernel.order.begin(), kernel.order.end(),
                      [&](int x, int y) { return kernel.centres[x] < kernel.centres[y]; });
            kernel.saturationTable = halfTable(saturation);
            kernel.depthTable = halfTable(depth);
            return kernels::detail::colourRows(kernel);
        });
}

} // namespace detail

} // namespace velisto
