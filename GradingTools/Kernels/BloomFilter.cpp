#include "GradingTools/Kernels/BloomFilter.h"

#include <cmath>

namespace velisto {

float BloomFilter::levelNormalization(float boost, int levelCount) {
    const float b = limited(boost, 1, 2);
    const float n = static_cast<float>(levelCount);
    const float sum = b == 1.0f ? n : (std::pow(b, n) - 1.0f) / (b - 1.0f);
    return 1.0f / sum;
}

GlowImages BloomFilter::glow(const ImagePtr& picture, const ImagePtr& reduced, LevelSize size,
                             Copy copy) const {
    const auto levels = glowPyramidSizes(size.width, size.height);
    std::vector<ImagePtr> images;
    images.push_back(pyramid::pass("bloomPrefilterShader", {reduced},
                                   {{"threshold", std::isnan(threshold) ? 0.0f : std::max(threshold, 0.0f)},
                                    {"softKnee", limited(softKnee, 0, 1)},
                                    {"lumaCoefficients", lumaCoeff}}));
    for (std::size_t k = 1; k < levels.size() && images.back(); ++k)
        images.push_back(
            pyramid::pass("bloomDownsampleShader", {images.back()}, {}, pyramid::extentOf(levels[k])));
    ImagePtr accumulator = images.back();
    for (int i = static_cast<int>(levels.size()) - 2; i >= 0 && accumulator; --i)
        accumulator = pyramid::pass(
            "bloomUpsampleShader", {images[i], accumulator},
            {{"sampleScale", limited(sampleScale, 0.25f, 2)}, {"tentBoost", limited(tentBoost, 1, 2)}});
    if (!accumulator)
        return {};
    return composite("bloomCompositeShader", accumulator, picture, reduced, copy,
                     {{"intensity", limited(intensity, 0, 1)},
                      {"levelNormalization", levelNormalization(tentBoost, static_cast<int>(levels.size()))},
                      {"lumaCoefficients", lumaCoeff},
                      {"warmth", limited(warmth, 0, 1)}});
}

} // namespace velisto
