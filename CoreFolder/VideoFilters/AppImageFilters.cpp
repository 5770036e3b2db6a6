/*
 * Implements filters as classes whose constructors describe their inputs and whose output() builds
 * a chain of image stages from the current values. Brightness uses a built-in filter; the others
 * run kernels by name and therefore call registerKernels() first. A kernel binds its arguments and
 * returns a function that fills one row of pixels or sample positions. Stage and registration
 * failures are returned as errors, while a missing input image gives an empty result.
 */
#include "CoreFolder/VideoFilters/AppImageFilters.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <cmath>

namespace velisto::imagefilters {

namespace {

FilterInputSpec imageSpec() {
    return {"inputImage", FilterValueType::Image, "Image", std::nullopt, {}, {}, {}, {}};
}

// The declared limits and the slider bounds are separate, and a limit may be absent: the scatter
// radius has no maximum, yet its slider stops at 150.
FilterInputSpec numberSpec(std::string key, std::string displayName, double defaultValue,
                           std::optional<double> minimum, std::optional<double> maximum, double sliderMinimum,
                           double sliderMaximum) {
    return {
        std::move(key), FilterValueType::Number, std::move(displayName), FilterValue(defaultValue), minimum,
        maximum,        sliderMinimum,           sliderMaximum};
}

// Puts inputImage first, followed by the numbers in the order given.
FilterDescription describe(std::string name, std::string displayName, std::vector<FilterInputSpec> numbers) {
    FilterDescription description{std::move(name), std::move(displayName), {"CustomFilters"}, {imageSpec()}};
    for (auto& spec : numbers)
        description.inputs.push_back(std::move(spec));
    return description;
}

// Undoes premultiplication: (0.25, 0.1, 0) at alpha 0.5 becomes (0.5, 0.2, 0). Alpha 0 is passed
// through because it would divide by zero, and alpha 1 because nothing would change.
Vec4 straight(const float* p) {
    const float a = p[3];
    if (a > 0 && a < 1)
        return {p[0] / a, p[1] / a, p[2] / a, a};
    return {p[0], p[1], p[2], a};
}

// The pseudo-random value of the scatter warp at one position.
float positionNoise(float x, float y) {
    // The value depends on the position alone, so a pixel gets the same offset whichever tile it
    // is rendered in. The large factor magnifies the small differences between neighbours.
    const float v = std::sin(std::sin(x) * 12.9898f + std::cos(y) * 78.233f) * 43758.5453f;
    // Subtracting the floor keeps the result in 0..1 for negative values too: -3.25 - (-4) = 0.75.
    return v - std::floor(v);
}

// The kernels behind the filters, registered with the engine once.
Expected<void> registerKernels() {
    // The local static runs the registrations once, while other threads wait, and keeps the
    // outcome. The first failure ends the sequence and is kept as well, so later calls return the
    // same error without trying again.
    static const Expected<void> result = []() -> Expected<void> {
        auto& registry = KernelRegistry::shared();
        using T = KernelArgType;
        auto texture = registry.registerColorKernel(
            "textureKernel", {{"image", T::Image}, {"blurred", T::Image}, {"intensity", T::Float}},
            [](const KernelArgs& args) -> Expected<ColorRowFunction> {
                const float k = args.get<float>("intensity");
                return [k](const ColorRow& row) {
                    for (int i = 0; i < row.count; ++i) {
                        const Vec4 s = straight(row.inputs[0] + 4 * i);
                        const Vec4 b = straight(row.inputs[1] + 4 * i);
                        float* out = row.out + 4 * i;
                        const float a = s.w;
                        // Equal to s + (s - b) * k: with s = 0.6, b = 0.5 and k = 0.5 it gives 0.9
                        // - 0.25 = 0.65, and k = -1 gives the blur itself. The result is not
                        // clamped; multiplying by the alpha restores the premultiplied form.
                        out[0] = (s.x * (1 + k) - b.x * k) * a;
                        out[1] = (s.y * (1 + k) - b.y * k) * a;
                        out[2] = (s.z * (1 + k) - b.z * k) * a;
                        out[3] = a;
                    }
                };
            });
        if (!texture)
            return texture;
        auto warp = registry.registerWarpKernel(
            "scatterWarp", {{"image", T::Image}, {"radius", T::Float}},
            [](const KernelArgs& args) -> Expected<WarpRowFunction> {
                const float r = args.get<float>("radius");
                return [r](const WarpRow& row) {
                    for (int i = 0; i < row.count; ++i) {
                        const float px = row.x + static_cast<float>(i);
                        const float py = row.y;
                        // Maps noise of 0..1 to an offset of -r..r: 0.75 at radius 25 moves the
                        // sample by 12.5. The swapped arguments give y a value of its own; in the
                        // same order both axes would shift equally, along a diagonal.
                        row.coords[2 * i] = px + r * (2 * positionNoise(px, py) - 1);
                        row.coords[2 * i + 1] = py + r * (2 * positionNoise(py, px) - 1);
                    }
                };
            },
            // Every sample lies within the radius of its pixel; the region
            // covers it so tile edges read real pixels.
            [](std::size_t, const Rect& rect, const KernelArgs& args) {
                // The extra pixel leaves room for sampling between pixel centres, and abs() makes
                // the region grow for a negative radius too. Radius 25 adds 26 on each side.
                const double r = std::abs(args.get<float>("radius")) + 1;
                return rect.insetBy(-r, -r);
            });
        if (!warp)
            return warp;
        return registry.registerGeneralKernel(
            "scatter", {{"image", T::Image}, {"noise", T::Image}, {"radius", T::Float}},
            [](const KernelArgs& args) -> Expected<GeneralRowFunction> {
                const float r = args.get<float>("radius");
                return [r](const GeneralRow& row) {
                    const Sampler& image = row.samplers[0];
                    const Sampler& noise = row.samplers[1];
                    for (int i = 0; i < row.count; ++i) {
                        const float px = row.x + static_cast<float>(i);
                        const Vec4 n = noise.sampleNearest(px, row.y);
                        // The noise's first two channels choose the offsets: at radius 25, 0 reads
                        // 25 to the left, 0.5 the pixel itself and 1 reads 25 to the right.
                        store(row.out + 4 * i, image.sample(px - r + n.x * 2 * r, row.y - r + n.y * 2 * r));
                    }
                };
            },
            [](std::size_t input, const Rect& rect, const KernelArgs& args) {
                // Input 1 is the noise, read just at the output pixel, so the rectangle itself is
                // enough. The image can be read up to the radius away.
                if (input == 1)
                    return rect;
                const double r = std::abs(args.get<float>("radius")) + 1;
                return rect.insetBy(-r, -r);
            });
    }();
    return result;
}

} // namespace

BrightnessFilter::BrightnessFilter()
    : Filter(describe("BrightnessFilter", "Brightness",
                      {numberSpec("inputBrightness", "Brightness", 0.0, -1.0, std::nullopt, -1, 1)})) {}

Expected<ImagePtr> BrightnessFilter::output() const {
    const ImagePtr input = inputImage();
    if (!input)
        return ImagePtr{};
    const double brightness = m_inputs.number("inputBrightness");
    if (brightness == 0)
        return input;
    return input->applyingFilter("CIColorControls", FilterInputs{{"inputBrightness", brightness}});
}

TextureFilter::TextureFilter()
    : Filter(describe("TextureFilter", "Texture Clarity Effect",
                      {numberSpec("inputIntensity", "Clarity Intensity", 0.0, -1.0, 1.0, -1, 1)})) {}

Expected<ImagePtr> TextureFilter::output() const {
    const ImagePtr input = inputImage();
    if (!input)
        return ImagePtr{};
    if (auto kernels = registerKernels(); !kernels)
        return std::unexpected(kernels.error());
    // Blurring the clamped image keeps the edge colours; the unclamped one
    // would mix transparent black in and darken every border.
    auto blurred =
        input->clampedToExtent()->applyingFilter("CIGaussianBlur", FilterInputs{{"inputRadius", 3.0}});
    if (!blurred)
        return blurred;
    const auto intensity = static_cast<float>(m_inputs.number("inputIntensity"));
    // The blur of the clamped image has no natural border, so the output is limited to the input's
    // extent.
    return KernelRegistry::shared().apply("textureKernel", {input, *blurred, intensity}, input->extent());
}

ScatterWarp::ScatterWarp()
    : Filter(
          describe("ScatterWarp", "Scatter (Warp Kernel)",
                   {numberSpec("inputScatterRadius", "Scatter Radius", 25.0, 1.0, std::nullopt, 1, 150)})) {}

Expected<ImagePtr> ScatterWarp::output() const {
    const ImagePtr input = inputImage();
    if (!input)
        return ImagePtr{};
    if (auto kernels = registerKernels(); !kernels)
        return std::unexpected(kernels.error());
    const auto radius = static_cast<float>(m_inputs.number("inputScatterRadius", 25));
    // The output keeps the input's extent: samples may come from beyond the border, but nothing is
    // drawn there.
    return KernelRegistry::shared().apply("scatterWarp", {input, radius}, input->extent());
}

ScatterFilter::ScatterFilter()
    : Filter(describe(
          "ScatterFilter", "Scatter",
          {numberSpec("inputScatterRadius", "Scatter Radius", 25.0, 1.0, std::nullopt, 1, 150),
           numberSpec("inputScatterSmoothness", "Scatter Smoothness", 1.0, 0.0, std::nullopt, 0, 4)})) {}

// Random noise, optionally blurred, serves as a displacement map for the "scatter" kernel.
Expected<ImagePtr> ScatterFilter::output() const {
    const ImagePtr input = inputImage();
    if (!input)
        return ImagePtr{};
    if (auto kernels = registerKernels(); !kernels)
        return std::unexpected(kernels.error());
    auto noise = FilterRegistry::shared().apply("CIRandomGenerator", {});
    if (!noise)
        return noise;
    ImagePtr field = *noise;
    // At 0 the raw noise moves neighbouring pixels independently. Blurring makes neighbours move
    // more alike and pulls the noise towards its average, so the offsets also vary less.
    if (const double smoothness = m_inputs.number("inputScatterSmoothness", 1); smoothness > 0) {
        auto blurred = field->applyingFilter("CIGaussianBlur", FilterInputs{{"inputRadius", smoothness}});
        if (!blurred)
            return blurred;
        field = *blurred;
    }
    // The generator's noise is unbounded, so it is cropped to the picture here. Cropping before
    // the blur would mix transparent pixels into the noise along the borders and skew the offsets
    // there.
    field = field->cropped(input->extent());
    const auto radius = static_cast<float>(m_inputs.number("inputScatterRadius", 25));
    return KernelRegistry::shared().apply("scatter", {input, field, radius}, input->extent());
}

} // namespace velisto::imagefilters
