/*
 * Renders the classic filter values over an image as a fixed chain, where each step works on the
 * result of the one before, so reordering steps changes the picture. The helper functions hand
 * their input on when a filter is missing or fails, which costs that one effect and not the frame.
 * The kernel and filter registries are shared by the process, while number-driven and colour-wheel
 * filters are made anew for each render. The optional split is laid on last, from the untouched
 * input.
 */
#include "CoreFolder/Editor/FilterGapher.h"

#include "CoreFolder/Classic/ClassicFilterBuilders.h"
#include "CoreFolder/VideoFilters/AppFilters.h"
#include "CoreFolder/VideoFilters/AppImageFilters.h"
#include "CoreFolder/VideoFilters/MultiBandHSVFilter.h"
#include "CoreFolder/VideoFilters/OverlayTextureImages.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// x^power on straight colour, odd-symmetric so negative values survive.
Expected<void> registerGammaKernel() {
    // The static runs the registration once, even with several rendering threads, and keeps its
    // result; a failed registration is not tried again.
    static const Expected<void> result = KernelRegistry::shared().registerColorKernel(
        "classicGammaKernel", {{"image", KernelArgType::Image}, {"power", KernelArgType::Float}},
        [](const KernelArgs& args) -> Expected<ColorRowFunction> {
            const float power = args.get<float>("power");
            return [power](const ColorRow& row) {
                for (int i = 0; i < row.count; ++i) {
                    const float* in = row.inputs[0] + 4 * i;
                    float* out = row.out + 4 * i;
                    const float a = in[3];
                    for (int c = 0; c < 3; ++c) {
                        // Partly transparent pixels are divided by alpha first, since a power does
                        // not commute with premultiplication. With alpha 0.5, a stored 0.25 is 0.5
                        // straight; power 2 gives 0.25, stored again as 0.125. At alpha 0 the
                        // value is used as is, which avoids dividing by zero.
                        const float v = a > 0 && a < 1 ? in[c] / a : in[c];
                        // std::pow of a negative base and a fractional power is NaN, so the sign
                        // is taken off and put back: -0.25 at power 0.5 becomes -0.5.
                        const float g = std::copysign(std::pow(std::abs(v), power), v);
                        out[c] = a > 0 && a < 1 ? g * a : g;
                    }
                    out[3] = a;
                }
            };
        });
    return result;
}

// One step of the chain: the named filter over `image`, or `image` itself
// when the filter is not available or fails (logged).
ImagePtr step(const ImagePtr& image, std::string_view name, FilterInputs inputs) {
    // A name missing from the registry is passed over without a log line; only a filter that was
    // found and then failed is logged.
    if (!FilterRegistry::shared().contains(name))
        return image;
    inputs.set("inputImage", image);
    auto out = FilterRegistry::shared().apply(name, inputs);
    if (!out || !*out) {
        VELISTO_LOG(LogLevel::Warning, "⚠️ [FilterGapher] ", name, " gave no image",
                    out ? std::string() : ": " + out.error().detail);
        return image;
    }
    return *out;
}

ImagePtr gammaStep(const ImagePtr& image, double gamma) {
    // The control is centred on 0 and the power on 1: gamma 0 skips the pass, and gamma 1 squares
    // the value, turning 0.5 into 0.25.
    const float power = static_cast<float>(gamma + 1);
    if (power == 1 || !registerGammaKernel())
        return image;
    auto out = KernelRegistry::shared().apply("classicGammaKernel", {image, power}, image->extent());
    return out ? *out : image;
}

// A filter made for this render over `image`; `image` itself when it fails.
ImagePtr filterStep(const ImagePtr& image, const FilterPtr& filter) {
    if (!filter)
        return image;
    filter->setImage(image);
    ImagePtr out = filter->outputImage();
    return out ? out : image;
}

ImagePtr numberStep(const ImagePtr& image, const FilterPtr& filter, std::string_view key, double value) {
    // A filter that refuses the value is skipped altogether, so it never runs with its default
    // setting.
    if (!filter || !filter->setValue(key, value))
        return image;
    return filterStep(image, filter);
}

ImagePtr hslStep(const ImagePtr& image, const Filters& filters) {
    if (filters.hsl == HSLFilter{})
        return image; // neutral bands: no pass (the filter would also drop alpha)
    return filterStep(image, makeMultiBandHSVFilter(filters));
}

ImagePtr clarityStep(const ImagePtr& image, double clarity) {
    if (clarity == 0)
        return image;
    // The registered filter takes precedence. The fallback uses clarity as the strength of local
    // contrast: at 0.5, a value of 0.6 over a blur of 0.5 becomes 0.6 * 1.5 - 0.5 * 0.5 = 0.65.
    if (FilterRegistry::shared().contains("ClarityFilter"))
        return step(image, "ClarityFilter", {{"inputClarity", clarity}});
    imagefilters::TextureFilter filter;
    filter.setImage(image);
    if (auto set = filter.setValue("inputIntensity", clarity); !set) {
        VELISTO_LOG_ERROR("The texture filter refused its intensity: ", set.error().detail);
        return image;
    }
    ImagePtr out = filter.outputImage();
    return out ? out : image;
}

// The loaded LUT over `image`, its alpha scaled by the LUT's intensity, laid
// source-over the image.
ImagePtr lutStep(const ImagePtr& image, const LoadedLutsStore& luts, const LUTValue& lut) {
    // A LUT that the store does not hold leaves the image unchanged, without a log line.
    auto entry = luts.findFilter(lut.path);
    if (!entry || !entry->filter)
        return image;
    auto applied = applyLutFilter(*entry->filter, image);
    if (!applied || !*applied)
        return image;
    // On an opaque image the amount is the mix: 0.4 gives 40% LUT result and 60% of the image
    // below. Values above 1 act as 1, negative ones as 0.
    const float amount = static_cast<float>(std::clamp(lut.intensity, 0.0, 1.0));
    auto faded =
        (*applied)->applyingFilter("CIColorMatrix", FilterInputs{{"inputAVector", Vec4{0, 0, 0, amount}}});
    return faded && *faded ? (*faded)->composited(image) : image;
}

} // namespace

ImagePtr FilterGapher::render(const LoadedLutsStore& luts, const Filters& filters, const ImagePtr& input,
                              bool splitEnabled, double splitPosition) const {
    if (!input)
        return nullptr;
    // Must come before the chain, because step() silently passes over names that are not
    // registered yet.
    registerCustomFilters();
    ImagePtr image = input;
    image = numberStep(image, makeNoiseReductionFilter(), "inputNoiseLevel", filters.denoise.value);
    // Value 0 makes neutral and target equal, so nothing shifts; 500 gives a neutral of 7000
    // against 6500. Tint follows in a pass of its own with the temperature held at 6500.
    image = step(image, "CITemperatureAndTint",
                 {{"inputNeutral", Vec2{static_cast<float>(filters.temp.value + 6500), 0}},
                  {"inputTargetNeutral", Vec2{6500, 0}}});
    image = step(image, "CITemperatureAndTint",
                 {{"inputNeutral", Vec2{6500, static_cast<float>(filters.tint.value)}},
                  {"inputTargetNeutral", Vec2{6500, 0}}});
    image = step(image, "CIExposureAdjust", {{"inputEV", filters.exposure.value}});
    image = step(image, "CIColorControls", {{"inputContrast", filters.contrast.value}});
    image = step(image, "CIColorControls", {{"inputSaturation", filters.saturation.value}});
    // The control's range is narrowed to a quarter: 0.4 becomes a shift of 0.1.
    image = step(image, "BrightnessFilter", {{"inputBrightness", filters.brightness.value * 0.25}});
    image = numberStep(image, makeBlackPointFilter(), "inputBlackPoint", filters.blackPoint.value);
    // The highlight amount is neutral at 1, hence the added 1: a control value of -0.3 is passed
    // as 0.7. Shadows are neutral at 0 and go in unchanged.
    image = step(
        image, "CIHighlightShadowAdjust",
        {{"inputHighlightAmount", filters.highlight.value + 1}, {"inputShadowAmount", filters.shadow.value}});
    image = gammaStep(image, filters.gamma.value);
    image = step(image, "CIVibrance", {{"inputAmount", filters.vibrance.value}});
    if (filters.dehaze.value != 0)
        image = step(image, "DehazeFilter", {{"inputDistance", filters.dehaze.value}});
    image = hslStep(image, filters);
    // Clarity works on the finished tones, before the looks of the LUTs.
    image = clarityStep(image, filters.clarity.value);
    // LUTs stack in list order, each applied to the result of the previous one, so their order
    // matters.
    for (const LUTValue& lut : filters.luts)
        image = lutStep(image, luts, lut);
    for (const FilterPtr& wheel : makeColorGradeFilters(filters))
        image = filterStep(image, wheel);
    if (filters.filmGrainFilter.selected)
        image =
            applyOverlayTexture(image, *filters.filmGrainFilter.selected, filters.filmGrainFilter.intensity);
    if (splitEnabled) {
        const Rect e = input->extent();
        // The unedited part lies on the left and shrinks as the position grows: at 0.25 on a width
        // of 1000, it covers the left 750 and the grade shows in the remaining 250.
        const double position = std::clamp(splitPosition, 0.0, 1.0);
        // At position 1 the unedited part is empty and the grade shows alone.
        const ImagePtr before = input->cropped(Rect{e.x, e.y, (1 - position) * e.width, e.height});
        if (before && !before->isEmpty())
            image = before->composited(image);
    }
    return image;
}

} // namespace velisto
