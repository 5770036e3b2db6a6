/*
 * Applies small grading adjustments to a picture, each through an apply method that hands back its
 * input when the setting is neutral. Brightness, saturation and vibrance go to built-in filters by
 * name. Tone curves are sampled into a float table, which a kernel registered on first use reads
 * for each pixel. Hue rotation, vignette and noise reduction hold no pixel code: they translate
 * their one setting into the parameters of other grading filters.
 */
#include "GradingTools/Pipeline/AdjustmentFilters.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace velisto {

namespace {

// A filter that fails or yields no image falls back to the unadjusted input, so a chain of stages
// carries on.
ImagePtr applyBuiltin(std::string_view name, const ImagePtr& input, FilterInputs inputs) {
    inputs.set("inputImage", input);
    auto output = FilterRegistry::shared().apply(name, inputs);
    return output && *output ? *output : input;
}

// ---- Tone curves -------------------------------------------------------------

constexpr int kCurveSamples = 1024;

// A monotone cubic through (0, y0), (0.25, y1) ... (1, y4) (Fritsch & Carlson,
// "Monotone piecewise cubic interpolation", 1980).
struct MonotoneCurve {
    std::array<float, 5> y;
    std::array<float, 5> slope{};

    explicit MonotoneCurve(const ToneCurveFilter::Points& points) : y(points) {
        constexpr float h = 0.25f;
        std::array<float, 4> secant{};
        for (int i = 0; i < 4; ++i)
            secant[i] = (y[i + 1] - y[i]) / h;
        slope[0] = secant[0];
        slope[4] = secant[3];
        // A point where the curve turns or meets a flat stretch gets slope 0; otherwise the cubic
        // would overshoot it.
        for (int i = 1; i < 4; ++i)
            slope[i] = secant[i - 1] * secant[i] <= 0 ? 0.0f : (secant[i - 1] + secant[i]) / 2;
        for (int i = 0; i < 4; ++i) {
            // A flat interval needs both end slopes at 0 to stay flat, and the divisions below
            // need a non-zero secant.
            if (secant[i] == 0) {
                slope[i] = slope[i + 1] = 0;
                continue;
            }
            const float a = slope[i] / secant[i], b = slope[i + 1] / secant[i];
            const float r = a * a + b * b;
            // Limits the slopes to the circle of radius 3 that keeps the cubic monotone. With y =
            // 0, 0.05, 0.5 the secants are 0.2 and 1.8 and the inner slope is 1, so a = 1, b = 5,
            // r = 26; t = 0.588 then cuts the slopes to about 0.118 and 0.588. The next interval
            // starts from the reduced slope.
            if (r > 9) {
                const float t = 3 / std::sqrt(r);
                slope[i] = t * a * secant[i];
                slope[i + 1] = t * b * secant[i];
            }
        }
    }
    float operator()(float x) const {
        if (x <= 0)
            return y[0] + slope[0] * x;
        if (x >= 1)
            return y[4] + slope[4] * (x - 1);
        constexpr float h = 0.25f;
        const int i = std::min(3, static_cast<int>(x / h));
        const float t = (x - i * h) / h;
        const float t2 = t * t, t3 = t2 * t;
        // Cubic Hermite form; the slopes are per unit of x, so h rescales them to t, which runs
        // 0..1 within the interval.
        return (2 * t3 - 3 * t2 + 1) * y[i] + (t3 - 2 * t2 + t) * h * slope[i] +
               (-2 * t3 + 3 * t2) * y[i + 1] + (t3 - t2) * h * slope[i + 1];
    }
};

// Table layout: per channel kCurveSamples + 1 samples over 0..1, then the
// slopes below 0 and above 1; the channels one after the other.
constexpr int kChannelFloats = kCurveSamples + 3;

float lookUp(const float* table, float x) {
    // Written as a negated test so that NaN lands here too and never reaches the integer
    // conversion below.
    if (!(x > 0))
        return std::isnan(x) ? table[0] : table[0] + table[kCurveSamples + 1] * x;
    if (x >= 1)
        return table[kCurveSamples] + table[kCurveSamples + 2] * (x - 1);
    // x is below 1 here, so i is at most 1023 and i + 1 stays on the last sample. For x = 0.3 the
    // position is 307.2: sample 307 plus 0.2 of the step to 308.
    const float position = x * kCurveSamples;
    const int i = static_cast<int>(position);
    const float f = position - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

void registerToneCurveKernel() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A failed registration is logged and kept by the registry: the start-up check reports it.
        KernelRegistry::shared().registerColorKernel(
            "pipelineRgbToneCurves", {{"image", KernelArgType::Image}, {"table", KernelArgType::FloatArray}},
            [](const KernelArgs& args) -> Expected<ColorRowFunction> {
                FloatArray table = args.get<FloatArray>("table");
                // The row function holds its own reference to the table, which must outlive this
                // factory call.
                return [table](const ColorRow& row) {
                    const float* in = row.inputs[0];
                    const float* curves = table->data();
                    for (int i = 0; i < row.count; ++i) {
                        const float* p = in + 4 * i;
                        float* o = row.out + 4 * i;
                        const float a = p[3];
                        // The curves apply to straight colour, so alpha is divided out and
                        // multiplied back afterwards: 0.2 at alpha 0.5 is looked up as 0.4 and the
                        // result halved. Zero or negative alpha skips the division and writes zero
                        // colour.
                        const float k = a > 0 && a != 1 ? 1 / a : 1;
                        for (int c = 0; c < 3; ++c)
                            o[c] = lookUp(curves + c * kChannelFloats, p[c] * k) *
                                   (a != 1 ? std::max(a, 0.0f) : 1);
                        o[3] = a;
                    }
                };
            });
    });
}

FloatArray curveTable(const ToneCurveFilter& filter) {
    const MonotoneCurve composite(filter.composite);
    const std::array<MonotoneCurve, 3> channels{MonotoneCurve(filter.red), MonotoneCurve(filter.green),
                                                MonotoneCurve(filter.blue)};
    std::vector<float> table(3 * kChannelFloats);
    for (int c = 0; c < 3; ++c) {
        float* t = table.data() + c * kChannelFloats;
        // The composite result may leave 0..1; the channel curve then continues along its straight
        // end.
        auto curve = [&](float x) { return channels[c](composite(x)); };
        for (int i = 0; i <= kCurveSamples; ++i)
            t[i] = curve(static_cast<float>(i) / kCurveSamples);
        constexpr float d = 1.0f / kCurveSamples;
        // End slopes come from the outermost sample pairs, so lookups beyond 0..1 continue the
        // table's last segments without a kink.
        t[kCurveSamples + 1] = (t[1] - t[0]) / d;
        t[kCurveSamples + 2] = (t[kCurveSamples] - t[kCurveSamples - 1]) / d;
    }
    return makeFloatArray(std::move(table));
}

} // namespace

ImagePtr BrightnessFilter::apply(const ImagePtr& input) const {
    if (!input || brightness == 0)
        return input;
    return applyBuiltin("CIColorControls", input, {{"inputBrightness", double(brightness)}});
}

ImagePtr SaturationFilter::apply(const ImagePtr& input) const {
    if (!input || saturation == 1)
        return input;
    return applyBuiltin("CIColorControls", input, {{"inputSaturation", double(saturation)}});
}

ImagePtr VibranceFilter::apply(const ImagePtr& input) const {
    if (!input || amount == 0)
        return input;
    return applyBuiltin("CIVibrance", input, {{"inputAmount", double(amount)}});
}

bool ToneCurveFilter::isNeutral() const {
    return composite == identity && red == identity && green == identity && blue == identity;
}

ImagePtr ToneCurveFilter::apply(const ImagePtr& input) const {
    if (!input || isNeutral())
        return input;
    registerToneCurveKernel();
    // The curve points refer to sRGB-encoded values, so the picture is encoded for the kernel and
    // decoded afterwards; if the kernel fails, the untouched input is returned, not this encoded
    // copy.
    const ImagePtr encoded = input->convertingWorkingSpaceTo(ColorSpaceId::SRGB);
    auto curved = KernelRegistry::shared().apply("pipelineRgbToneCurves", {encoded, curveTable(*this)});
    return curved ? (*curved)->convertingToWorkingSpaceFrom(ColorSpaceId::SRGB) : input;
}

ImagePtr HueRotationFilter::apply(const ImagePtr& input) const {
    if (!input || hueTurns == 0)
        return input;
    MultiBandHSVMetalFilter bands;
    for (auto& band : bands.hsv.inputShift)
        band.vector = {hueTurns, 1, 1};
    return bands.apply(input);
}

ImagePtr VignetteFilter::apply(const ImagePtr& input) const {
    if (!input || amount == 0)
        return input;
    CentreFilterMetal centre;
    centre.amount = amount;
    ExposureFilter exposure;
    // Cancels the centre's gain: amount 0.4 gives -1 stop, halving the edges while the centre's
    // doubling returns to 1.
    exposure.exposure = -2.5f * amount;
    return exposure.apply(centre.apply(input));
}

ImagePtr NoiseReductionFilter::apply(const ImagePtr& input) const {
    // Also turns away NaN and negative strengths; a negative one would flip the sign below and
    // sharpen.
    if (!input || !(strength > 0))
        return input;
    ImageDetailsFilter details;
    // Strength 0.4 gives -0.5; from 1 upwards it stays at -1.25.
    details.sharpness = -1.25f * std::min(strength, 1.0f);
    return details.apply(input);
}

} // namespace velisto
