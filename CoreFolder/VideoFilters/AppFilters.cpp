/*
 * Builds image filters, each as a list of input specs plus a lambda that computes the output image
 * from the current inputs. registerCustomFilters() gives the registry a small factory per name,
 * and when one runs it goes through the table in makeCustomFilter() to the matching maker. An
 * absent input image gives an empty result rather than an error. The lambdas that run a kernel
 * call registerAppFilterKernels() first, because kernels are applied by name. Clarity calls the
 * unsharp and opacity makers directly, so it does not depend on those names being registered.
 */
#include "CoreFolder/VideoFilters/AppFilters.h"

#include "CoreFolder/VideoFilters/AppFilterKernels.h"
#include "CoreFolder/VideoFilters/AppImageFilters.h"
#include "CoreFolder/VideoFilters/FilterBuilding.h"
#include "CoreFolder/VideoFilters/MultiBandHSVFilter.h"
#include "GradingTools/Kernels/ColorGradeFilter.h"
#include "GradingTools/Kernels/CompositingFilters.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <mutex>

namespace velisto {

using namespace filterbuilding;

// Blurs the image, then lets the kernel push each pixel away from its blurred value. With amount
// 0.5, a channel of 0.6 over a blur of 0.5 becomes 0.6 + 0.1 x 0.5 = 0.65, provided the colour
// distance exceeds the threshold. A negative amount pulls the pixel towards the blur instead,
// which Clarity relies on for its negative values.
FilterPtr makeUnsharpMaskFilter() {
    return functionFilter("UnsharpMaskFilter", "Unsharp Mask",
                          {imageSpec(), numberSpec("inputAmount", "Amount", 0.25, 0, 0, 2),
                           numberSpec("inputRadius", "Radius", 4, 0, 0, 50),
                           numberSpec("inputThreshold", "Threshold", 0.25, 0, 0, 40)},
                          [](const FilterInputs& in) -> Expected<ImagePtr> {
                              const ImagePtr image = in.image("inputImage");
                              if (!image)
                                  return ImagePtr{};
                              // Clamping repeats the border pixels outwards, so the blur near an
                              // edge averages picture colours rather than transparent black. The
                              // blurred image then reaches past the picture and is cropped back
                              // before the kernel reads it.
                              const ImagePtr blurred =
                                  applyNamed("CIGaussianBlur", {{"inputImage", image->clampedToExtent()},
                                                                {"inputRadius", in.number("inputRadius")}});
                              if (!blurred)
                                  return image;
                              registerAppFilterKernels();
                              auto combined = KernelRegistry::shared().apply(
                                  "unsharpCombine",
                                  {image, blurred->cropped(image->extent()),
                                   static_cast<float>(in.number("inputAmount")),
                                   static_cast<float>(in.number("inputThreshold"))},
                                  image->extent());
                              // A kernel error is dropped here and the unsharpened input returned,
                              // so the caller sees a valid image either way.
                              return combined ? *combined : image;
                          });
}

// Fades the image and, if there is a background, lays the result over it. The opacity does not
// touch the background, and a background without an input image gives an empty result.
FilterPtr makeOpacityFilter() {
    return functionFilter(
        "OpacityFilter", "Opacity",
        {imageSpec(), imageSpec("inputBackgroundImage", "Background Image"),
         numberSpec("inputOpacity", "Opacity", 1, 0, 0, 1)},
        [](const FilterInputs& in) -> Expected<ImagePtr> {
            const ImagePtr image = in.image("inputImage");
            if (!image)
                return ImagePtr{};
            const double opacity = in.number("inputOpacity", 1);
            ImagePtr faded = image;
            if (opacity != 1) {
                // Just the alpha row is set, so the output alpha is the input alpha times the
                // opacity: 0.8 at opacity 0.5 gives 0.4. The colour rows keep their identity
                // defaults.
                faded = applyNamed(
                    "CIColorMatrix",
                    {{"inputImage", image}, {"inputAVector", Vec4{0, 0, 0, static_cast<float>(opacity)}}});
                // A failed fade gives an empty result, not the unfaded image; Clarity tests for
                // this before it blends.
                if (!faded)
                    return ImagePtr{};
            }
            if (const ImagePtr background = in.image("inputBackgroundImage"))
                return faded->composited(background);
            return faded;
        });
}

// With distance 0.2, slope 0 and white haze, d is 0.2 and a straight channel of 0.6 becomes (0.6 -
// 0.2) / 0.8 = 0.5, while full white stays at 1. A slope changes d with the row: 0.001 at y = 100
// raises it to 0.3.
FilterPtr makeDehazeFilter() {
    return functionFilter("DehazeFilter", "Dehaze",
                          {imageSpec(), colorSpec("inputColor", "Color", Color{1, 1, 1, 1}),
                           numberSpec("inputDistance", "Distance", 0.2, std::nullopt, std::nullopt, 0.7),
                           numberSpec("inputSlope", "Slope", 0, -0.01, -0.01, 0.01)},
                          [](const FilterInputs& in) -> Expected<ImagePtr> {
                              const ImagePtr image = in.image("inputImage");
                              if (!image)
                                  return ImagePtr{};
                              registerAppFilterKernels();
                              // The kernel's result is passed on as it is, so a failure reaches
                              // the caller as an error, unlike in the unsharp mask, which falls
                              // back to its input.
                              return KernelRegistry::shared().apply(
                                  "dehazeKernel",
                                  {image, in.vec4("inputColor", Vec4{1, 1, 1, 1}),
                                   static_cast<float>(in.number("inputDistance", 0.2)),
                                   static_cast<float>(in.number("inputSlope", 0))},
                                  image->extent());
                          });
}

// Changes local contrast in brightness alone. Vibrance, a wide unsharp mask and a fade produce a
// layer, and the luminosity blend takes the luminance from that layer but hue and saturation from
// the original. If a stage fails, the original image is returned.
FilterPtr makeClarityFilter() {
    return functionFilter(
        "ClarityFilter", "Clarity", {imageSpec(), numberSpec("inputClarity", "Clarity", 0.2, -1, -1, 1)},
        [](const FilterInputs& in) -> Expected<ImagePtr> {
            const ImagePtr image = in.image("inputImage");
            if (!image)
                return ImagePtr{};
            const double clarity = in.number("inputClarity", 0.2);
            const ImagePtr vivid =
                applyNamed("CIVibrance", {{"inputImage", image}, {"inputAmount", clarity + 1}});
            if (!vivid)
                return image;
            auto unsharp = makeUnsharpMaskFilter();
            // Positive values sharpen by the clarity itself; zero and below soften by at least
            // 0.3. So 0.5 stays 0.5, -0.1 becomes -0.3 and -0.8 stays -0.8.
            const double amount = clarity > 0 ? clarity : std::min(clarity, -0.3);
            // A refused input (a mistyped key or value type) leaves the image as it was.
            if (auto set = unsharp->setInputs({{"inputImage", vivid},
                                               {"inputAmount", amount},
                                               {"inputRadius", 50.0},
                                               {"inputThreshold", 0.0}});
                !set) {
                VELISTO_LOG_ERROR("Clarity's sharpening refused its inputs: ", set.error().detail);
                return image;
            }
            // The threshold of 0 makes the kernel act on each pixel whose colour differs from its
            // blur at all, and the radius of 50 turns that into a broad shift of tone rather than
            // a sharpening of fine edges.
            const ImagePtr sharpened = unsharp->outputImage();
            if (!sharpened)
                return image;
            // No background is set, so this filter returns the faded layer alone. A positive
            // clarity is also the layer's weight; below zero the weight is fixed at 0.3 and the
            // amount above carries the strength. At 0 the layer is fully transparent and the blend
            // shows the original.
            auto opacity = makeOpacityFilter();
            if (auto set = opacity->setInputs(
                    {{"inputImage", sharpened}, {"inputOpacity", clarity < 0 ? 0.3 : clarity}});
                !set) {
                VELISTO_LOG_ERROR("Clarity's opacity refused its inputs: ", set.error().detail);
                return image;
            }
            const ImagePtr layer = opacity->outputImage();
            if (!layer)
                return image;
            const ImagePtr blended =
                applyNamed("CILuminosityBlendMode", {{"inputImage", layer}, {"inputBackgroundImage", image}});
            return blended ? blended : image;
        });
}

FilterPtr makeBlackPointFilter() {
    return functionFilter("BlackPoint", "", {imageSpec(), numberSpec("inputBlackPoint", "", 0)},
                          [](const FilterInputs& in) -> Expected<ImagePtr> {
                              const ImagePtr image = in.image("inputImage");
                              if (!image)
                                  return ImagePtr{};
                              const double blackPoint = in.number("inputBlackPoint", 0);
                              // The early return does more than save work: the kernel clamps to
                              // 0..1, so running it with a lift of 0 would still cut colours
                              // outside that range.
                              if (blackPoint == 0)
                                  return image;
                              registerAppFilterKernels();
                              // A value of 1 lowers a straight channel of 0.5 to 0.47, and -1
                              // raises it to 0.53.
                              auto lowered = KernelRegistry::shared().apply(
                                  "blackPointAdjustment", {image, static_cast<float>(blackPoint * 0.03)},
                                  image->extent());
                              return lowered ? *lowered : image;
                          });
}

FilterPtr makeNoiseReductionFilter() {
    return functionFilter(
        "NoiseReduction", "Noise Reduction",
        {imageSpec(), numberSpec("inputNoiseLevel", "Noise Level", 0.02, 0, 0, 0.1)},
        [](const FilterInputs& in) -> Expected<ImagePtr> {
            const ImagePtr image = in.image("inputImage");
            if (!image)
                return ImagePtr{};
            const double level = in.number("inputNoiseLevel", 0.02);
            // The negated comparison also catches NaN, for which level > 0 is false, so just
            // positive levels go on to the blur.
            if (!(level > 0))
                return image;
            const ImagePtr smoothed = applyNamed(
                "CIGaussianBlur", {{"inputImage", image->clampedToExtent()}, {"inputRadius", 2.0}});
            if (!smoothed)
                return image;
            registerAppFilterKernels();
            auto out = KernelRegistry::shared().apply(
                "noiseReduction", {image, smoothed->cropped(image->extent()), static_cast<float>(level)},
                image->extent());
            return out ? *out : image;
        });
}

FilterPtr makePassThroughFilter() {
    return functionFilter(
        "AAFilter", "", {numberSpec("inputOpacity", "", 1), imageSpec()},
        [](const FilterInputs& in) -> Expected<ImagePtr> { return in.image("inputImage"); });
}

FilterPtr makeColorGradeNamedFilter() {
    return functionFilter("ColorGradeFilter", "Color Grade",
                          {imageSpec(), stringSpec("inputStyle", "Style"),
                           imageSpec("inputBackgroundImage", "Background Image"),
                           numberSpec("inputOpacity", "Red", 1), numberSpec("inputGreen", "Green", 1),
                           numberSpec("inputBlue", "Blue", 1), numberSpec("inputIntensity", "Intensity", 1)},
                          [](const FilterInputs& in) -> Expected<ImagePtr> {
                              const ImagePtr image = in.image("inputImage");
                              if (!image)
                                  return ImagePtr{};
                              // A new grade object for each call keeps concurrent renders from
                              // sharing its settings.
                              ColorGradeFilter grade;
                              // Without the key, the grade keeps the style it was constructed
                              // with.
                              if (in.contains("inputStyle"))
                                  grade.inputStyle = in.string("inputStyle");
                              grade.inputBackgroundImage = in.image("inputBackgroundImage");
                              grade.inputOpacity = in.number("inputOpacity", 1);
                              grade.inputGreen = in.number("inputGreen", 1);
                              grade.inputBlue = in.number("inputBlue", 1);
                              grade.inputIntensity = in.number("inputIntensity", 1);
                              return grade.apply(image);
                          });
}

FilterPtr makeMaskingAlphaNamedFilter() {
    return functionFilter("MaskingAlphaFilter", "Masking Alpha",
                          {imageSpec(), valueSpec("inputFilter", FilterValueType::Filter, "Filter"),
                           numberSpec("inputAttribute", "Attribute", 0)},
                          [](const FilterInputs& in) -> Expected<ImagePtr> {
                              const ImagePtr image = in.image("inputImage");
                              if (!image)
                                  return ImagePtr{};
                              // The inner filter is optional. When present it is wrapped in an
                              // adapter, since MaskingAlphaFilter takes a GradingFilter; otherwise
                              // a null pointer is passed on.
                              const FilterPtr inner = in.filter("inputFilter");
                              std::shared_ptr<const GradingFilter> adapted;
                              if (inner)
                                  adapted = std::make_shared<EngineFilterAdapter>(inner);
                              MaskingAlphaFilter masking(image, adapted,
                                                         static_cast<float>(in.number("inputAttribute", 0)));
                              return masking.outputImage();
                          });
}

FilterPtr makeCustomFilter(std::string_view name) {
    using Maker = FilterPtr (*)();
    // Entries are found by name, so their order need not follow kCustomFilterNames, but a name
    // added there needs an entry here too: without one its factory would return null.
    static constexpr std::pair<std::string_view, Maker> makers[]{
        {"OpacityFilter", makeOpacityFilter},
        {"ClarityFilter", makeClarityFilter},
        {"MaskingAlphaFilter", makeMaskingAlphaNamedFilter},
        {"DehazeFilter", makeDehazeFilter},
        {"UnsharpMaskFilter", makeUnsharpMaskFilter},
        {"FilmGrainFilter", makeFilmGrainFilter},
        {"ColorGradeFilter", makeColorGradeNamedFilter},
        {"BrightnessFilter",
         []() -> FilterPtr { return std::make_shared<imagefilters::BrightnessFilter>(); }},
        {"ScatterFilter", []() -> FilterPtr { return std::make_shared<imagefilters::ScatterFilter>(); }},
        {"MultiBandHSV", []() -> FilterPtr { return std::make_shared<imagefilters::MultiBandHSVFilter>(); }},
    };
    for (const auto& [known, make] : makers)
        if (known == name)
            return make();
    return nullptr;
}

void registerCustomFilters() {
    static std::once_flag once;
    // A thread that arrives during registration waits in call_once until the loop has finished, so
    // on return the names have been offered to the registry.
    std::call_once(once, [] {
        for (std::string_view name : kCustomFilterNames) {
            // The factory keeps just the name and looks up the maker when called, so each request
            // gets a new filter. The captured view refers to a string literal, which lasts for the
            // whole process.
            auto registered = FilterRegistry::shared().registerFilter(
                std::string(name), [name] { return makeCustomFilter(name); });
            // A refused name is logged and the loop goes on, so it does not keep later names out.
            // The once flag is set all the same, so there is no second attempt.
            if (!registered)
                VELISTO_LOG(LogLevel::Error, "Could not register the image filter ", name, ": ",
                            registered.error().detail);
        }
    });
}

} // namespace velisto
