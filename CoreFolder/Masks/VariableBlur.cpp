/*
 * Blurs an image by a radius that a mask scales at each pixel, using one kernel run twice, once
 * along each axis. variableBlur() checks the input, makes sure the kernel is registered and chains
 * the two passes; the registered filter is a wrapper that unpacks its inputs and calls the same
 * function. Failures are logged instead of thrown, and a pass that fails hands its input image on.
 */
#include "CoreFolder/Masks/VariableBlur.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace velisto {

namespace {

constexpr const char* kKernelName = "variableBlur";

void registerKernel() {
    auto added = KernelRegistry::shared().registerGeneralKernel(
        kKernelName,
        {{"image", KernelArgType::Image},
         {"mask", KernelArgType::Image},
         {"radius", KernelArgType::Float},
         {"sampleCount", KernelArgType::Float},
         {"size", KernelArgType::Vec2},
         {"origin", KernelArgType::Vec2},
         {"vertical", KernelArgType::Float}},
        [](const KernelArgs& args) -> Expected<GeneralRowFunction> {
            const float radius = std::max(args.get<float>("radius"), 0.0f);
            // At least one sample, because the sample count becomes a divisor below.
            const int maxSamples = std::max(static_cast<int>(args.get<float>("sampleCount")), 1);
            const Vec2 size = args.get<Vec2>("size");
            const Vec2 origin = args.get<Vec2>("origin");
            const bool vertical = args.get<float>("vertical") >= 0.5f;
            return [=](const GeneralRow& row) {
                const Sampler& image = row.samplers[0];
                const Sampler& mask = row.samplers[1];
                const Rect maskExtent = mask.extent();
                for (int i = 0; i < row.count; ++i) {
                    // Converts the pixel to a fraction of the covered area and then to mask
                    // coordinates, so the mask may have another resolution. With origin 50, size
                    // 400 and a mask 100 wide starting at 0, x = 250 gives 200 / 400 * 100 = 50.
                    const float x = row.x + i, y = row.y;
                    // The mask covers `size` from the image's origin.
                    const float u =
                        static_cast<float>(maskExtent.x + (x - origin.x) / size.x * maskExtent.width);
                    const float v =
                        static_cast<float>(maskExtent.y + (y - origin.y) / size.y * maskExtent.height);
                    const float m = std::clamp(mask.sample(u, v).x, 0.0f, 1.0f);
                    const float r = radius * m;
                    // Below half a pixel the source is copied. This also keeps a zero radius away
                    // from the divisions by sigma and the sample count.
                    if (r < 0.5f) {
                        store(row.out + 4 * i, image.sample(x, y));
                        continue;
                    }
                    // About one sample per pixel until the cap is reached, after which the spacing
                    // grows. With a cap of 16, r = 10 gives 10 samples spaced 1 apart, and r = 40
                    // gives 16 spaced 2.5 apart; the last offset equals r in both cases.
                    const int n = std::min(maxSamples, static_cast<int>(std::ceil(r)));
                    const float spacing = r / n;
                    const float sigma = r / 2;
                    Vec4 sum = image.sample(x, y);
                    // The centre sample has weight 1, the Gaussian's value at offset 0. At the
                    // outermost offset, which is two sigma, the weight is down to about 0.135.
                    float weights = 1;
                    for (int k = 1; k <= n; ++k) {
                        const float offset = k * spacing;
                        const float w = std::exp(-offset * offset / (2 * sigma * sigma));
                        const Vec4 a = vertical ? image.sample(x, y + offset) : image.sample(x + offset, y);
                        const Vec4 b = vertical ? image.sample(x, y - offset) : image.sample(x - offset, y);
                        sum += (a + b) * w;
                        weights += 2 * w;
                    }
                    // Dividing by the summed weights keeps a flat area at its own value whatever
                    // the sample count.
                    store(row.out + 4 * i, sum * (1 / weights));
                }
            };
        },
        [](std::size_t input, const Rect& rect, const KernelArgs& args) {
            // The mask is stretched over the covered area, so its whole extent is requested
            // instead of the output rectangle.
            if (input == 1)
                return std::get<ImagePtr>(args[1])->extent();
            // Uses the full radius, since the mask can only reduce it, and grows the rectangle
            // only along the pass direction. A radius of 10.2 asks for 12 extra pixels on each
            // side. This must stay at least as large as the farthest sample offset above.
            const double r = std::ceil(std::max(args.get<float>("radius"), 0.0f)) + 1;
            return args.get<float>("vertical") >= 0.5f ? rect.insetBy(0, -r) : rect.insetBy(-r, 0);
        });
    if (!added)
        VELISTO_LOG_ERROR("variable blur kernel not registered: ", added.error().detail);
}

// The output is limited to the input's extent, so blurring does not enlarge the image.
ImagePtr pass(const ImagePtr& image, const ImagePtr& mask, float radius, float samples, Vec2 size,
              Vec2 origin, bool vertical) {
    auto out = KernelRegistry::shared().apply(
        kKernelName, {image, mask, radius, samples, size, origin, vertical ? 1.0f : 0.0f}, image->extent());
    if (!out) {
        VELISTO_LOG_WARNING("variable blur failed: ", out.error().detail);
        return image;
    }
    return *out;
}

} // namespace

void registerVariableBlurFilter() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerKernel();
        FilterDescription description{
            kVariableBlurFilterName,
            "Variable Blur",
            {"CustomFilters"},
            {{"inputImage", FilterValueType::Image, "Image"},
             {"inputMask", FilterValueType::Image, "Mask"},
             {"inputRadius", FilterValueType::Number, "Radius", 0.0},
             {"inputMaxSampleCount", FilterValueType::Number, "Samples", 16.0},
             {"inputVerticalPassFirst", FilterValueType::Number, "Vertical First", 0.0},
             {"inputSize", FilterValueType::Vec2, "Size", Vec2{}},
             {"inputEnabled", FilterValueType::Number, "Enabled", 1.0}}};
        // The description is captured by copy because the factory is called after this function
        // has returned.
        auto registered = FilterRegistry::shared().registerFilter(kVariableBlurFilterName, [description] {
            return std::make_shared<FunctionFilter>(
                description, [](const FilterInputs& in) -> Expected<ImagePtr> {
                    const Vec2 size = in.vec2("inputSize");
                    return variableBlur(in.image("inputImage"), in.number("inputRadius"),
                                        static_cast<int>(in.number("inputMaxSampleCount", 16)),
                                        in.number("inputVerticalPassFirst") >= 0.5, in.image("inputMask"),
                                        {size.x, size.y}, in.number("inputEnabled", 1) >= 0.5);
                });
        });
        if (!registered)
            VELISTO_LOG_ERROR("variable blur filter not registered: ", registered.error().detail);
    });
}

ImagePtr variableBlur(const ImagePtr& image, double radius, int maxSampleCount, bool verticalPassFirst,
                      const ImagePtr& mask, SizeF size, bool isEnabled) {
    // The negated comparison also catches a NaN radius. A null image comes back as null, and a
    // missing mask means no blur, not a uniform one.
    if (!image || !isEnabled || !mask || !(radius > 0) || !image->extent().isFinite())
        return image;
    // Called here too, so direct callers need not register anything first.
    registerVariableBlurFilter();
    const Rect extent = image->extent();
    // Both dimensions must be positive; otherwise the mask covers the whole image.
    const Vec2 area = size.width > 0 && size.height > 0
                          ? Vec2{static_cast<float>(size.width), static_cast<float>(size.height)}
                          : Vec2{static_cast<float>(extent.width), static_cast<float>(extent.height)};
    const Vec2 origin{static_cast<float>(extent.x), static_cast<float>(extent.y)};
    const auto r = static_cast<float>(radius);
    const auto samples = static_cast<float>(std::max(maxSampleCount, 1));
    // Both passes get the area and origin of the original image, so the mask lines up the same way
    // in each. Because the radius varies by pixel, swapping the order can change the result.
    const ImagePtr first = pass(image, mask, r, samples, area, origin, verticalPassFirst);
    return pass(first, mask, r, samples, area, origin, !verticalPassFirst);
}

} // namespace velisto
