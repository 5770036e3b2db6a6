#include "GradingTools/Kernels/HalationFilter.h"

namespace velisto {

ImagePtr HalationFilter::apply(const ImagePtr& input) const {
    if (!input)
        return nullptr;
    if (!(intensity > 0))
        return input;
    const auto size = pictureSize(*input);
    if (!size)
        return input;
    const auto levels = halationPyramidSizes(size->width, size->height);
    std::vector<ImagePtr> images;
    images.push_back(pyramid::pass(
        "halationExtractShader", {input},
        {{"colorIntensity", limited(colorIntensity, 0, 1)}, {"colorTone", limited(colorTone, 0, 1)}},
        pyramid::extentOf(levels[0])));
    for (std::size_t k = 1; k < levels.size() && images.back(); ++k)
        images.push_back(
            pyramid::pass("halationDownsampleShader", {images.back()}, {}, pyramid::extentOf(levels[k])));
    if (!images.back())
        return input;
    const Vec2 wideSize{static_cast<float>(levels[6].width), static_cast<float>(levels[6].height)};
    const ImagePtr wide = pyramid::pass("halationUpsampleShader", {images[7]}, {{"outputSize", wideSize}},
                                        pyramid::extentOf(levels[6]));
    if (!wide)
        return input;
    const ImagePtr glow = pyramid::pass("halationGlowShader", {images[0], images[4], wide},
                                        {{"radius", limited(radius, 0, 1)}}, pyramid::extentOf(levels[0]));
    if (!glow)
        return input;
    const ImagePtr out =
        pyramid::pass("halationCompositeShader", {input, pyramid::stretched(glow, input->extent())},
                      {{"intensity", limited(intensity, 0, 1)}});
    return out ? out : input;
}

} // namespace velisto
