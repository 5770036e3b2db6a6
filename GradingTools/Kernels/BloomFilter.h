#pragma once

// Bloom: a glow around the bright parts of the picture. The bright parts are
// kept at half size (soft-knee threshold on luma), shrunk through a chain of
// halvings, grown back level by level while accumulating (each coarser level
// weighted by tentBoost), and the accumulated glow, normalised by the sum of
// the level weights, is added to the picture. Works on linear light.

#include "GradingTools/Kernels/GlowFilter.h"
#include "Platform/ImageCore/ColorSpace.h"

namespace velisto {

class BloomFilter final : public GlowFilter {
public:
    ImagePtr inputImage;
    // The platform's pixel format code of the final pass (0: unspecified).
    // Kept for callers; the engine renders every pass in float.
    int outputPixelFormat = 0;
    float intensity = 0;
    float threshold = 0.2f;
    float softKnee = 0.5f;
    float sampleScale = 1;
    float tentBoost = 1.35f;
    float warmth = 0;
    Vec3 lumaCoeff{velisto::kRec709Luma[0], velisto::kRec709Luma[1], velisto::kRec709Luma[2]};

    // intensity not above 0 (or NaN): the input itself, no pass.
    ImagePtr outputImage() const { return apply(inputImage); }

    // 1 / (1 + b + ... + b^(N-1)) for b = tentBoost limited to 1 ... 2, in float.
    static float levelNormalization(float tentBoost, int levelCount);

protected:
    GlowImages glow(const ImagePtr& picture, const ImagePtr& reduced, LevelSize size,
                    Copy copy) const override;
    bool isNeutral() const override { return !(intensity > 0); }
};

} // namespace velisto
