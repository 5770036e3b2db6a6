/*
 * Applies small picture filters by handing the image and the filter's numbers to a kernel looked
 * up by name. The kernel-based filters share one helper, which gives back the input when the
 * kernel yields no result, and their neutral settings return the input without running a kernel.
 * EngineFilterAdapter goes through the filter registry instead and reports failure as null.
 */
#include "GradingTools/Kernels/CompositingFilters.h"

#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "Platform/ImageCore/FilterRegistry.h"
#include "Platform/ImageCore/KernelRegistry.h"

namespace velisto {

namespace {

ImagePtr applyKernel(std::string_view name, std::vector<KernelArg> args, const ImagePtr& fallback) {
    registerFilterShaderLibrary();
    auto output = KernelRegistry::shared().apply(name, std::move(args));
    return output ? *output : fallback;
}

} // namespace

ImagePtr MaskingAlphaFilter::apply(const ImagePtr& input) const {
    if (!inputFilter || !input)
        return Image::empty();
    const ImagePtr overlay = inputFilter->apply(input);
    // An inner filter that yields null, as EngineFilterAdapter does on failure, leaves the picture
    // unchanged.
    if (!overlay || inputAttribute == 0)
        return input;
    return applyKernel("maskingAlphaKernel", {input, overlay, inputAttribute}, input);
}

ImagePtr EngineFilterAdapter::apply(const ImagePtr& input) const {
    if (!input || !m_filter)
        return nullptr;
    // Setting the image on this local set leaves the shared filter as it was.
    FilterInputs inputs = m_filter->inputs();
    inputs.set("inputImage", input);
    auto output = FilterRegistry::shared().apply(m_filter->name(), inputs);
    return output ? *output : nullptr;
}

ImagePtr FadeFilter::fadeImage(const ImagePtr& image) const {
    if (!image)
        return nullptr;
    if (inputIntensity == 0)
        return image;
    return applyKernel("fadeKernel", {image, inputIntensity}, image);
}

ImagePtr TempTintHueCIFilter::apply(const ImagePtr& input) const {
    if (!input)
        return nullptr;
    // hue takes no part in this test, so a filter with only hue set is neutral.
    if (temperature == 0 && tint == 0)
        return input;
    return applyKernel("temperatureTintKernel", {input, temperature, tint}, input);
}

ImagePtr HighlightsShadowsCIFilter::apply(const ImagePtr& input) const {
    if (!input)
        return nullptr;
    if (highlights == 0 && shadows == 0)
        return input;
    return applyKernel("highlightShadowKernel", {input, highlights, shadows}, input);
}

} // namespace velisto
