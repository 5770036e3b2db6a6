#include "GradingTools/Kernels/HalationFilter.h"

namespace velisto {

GlowImages HalationFilter::glow(const ImagePtr& picture, const ImagePtr& reduced, LevelSize size,
                                Copy copy) const {
    const auto levels = halationPyramidSizes(size.width, size.height);
    std::vector<ImagePtr> images;
    images.push_back(pyramid::pass(
        "halationExtractShader", {reduced},
        {{"colorIntensity", limited(colorIntensity, 0, 1)}, {"colorTone", limited(colorTone, 0, 1)}}));
    for (std::size_t k = 1; k < levels.size() && images.back(); ++k)
        images.push_back(
            pyramid::pass("halationDownsampleShader", {images.back()}, {}, pyramid::extentOf(levels[k])));
    if (!images.back())
        return {};
    const Vec2 wideSize{static_cast<float>(levels[6].width), static_cast<float>(levels[6].height)};
    const ImagePtr wide = pyramid::pass("halationUpsampleShader", {images[7]}, {{"outputSize", wideSize}},
                                        pyramid::extentOf(levels[6]));
    if (!wide)
        return {};
    const ImagePtr glow = pyramid::pass("halationGlowShader", {images[0], images[4], wide},
                                        {{"radius", limited(radius, 0, 1)}}, pyramid::extentOf(levels[0]));
    if (!glow)
        return {};
    return composite("halationCompositeShader", glow, picture, reduced, copy,
                     {{"intensity", limited(intensity, 0, 1)}});
}

} // namespace velisto
