#pragma once

// Halation: the red-orange glow that spreads from bright parts of a film
// image, from light reflected back through the emulsion by the film base.
// The bright parts are extracted and tinted at half size, halved seven more
// times; a tight (level 0), a medium (level 4) and a wide (level 7, grown to
// level 6's size) glow are blended by radius at level 0's size, and the
// composite adds that glow to the picture. Works on linear light.

#include "GradingTools/Kernels/GlowFilter.h"

namespace velisto {

class HalationFilter final : public GlowFilter {
public:
    ImagePtr inputImage;
    int outputPixelFormat = 0; // see BloomFilter
    float intensity = 0;
    float radius = 0.5f;
    float colorIntensity = 0.5f;
    float colorTone = 1;

    // intensity not above 0 (or NaN): the input itself, no pass.
    ImagePtr outputImage() const { return apply(inputImage); }

protected:
    GlowImages glow(const ImagePtr& picture, const ImagePtr& reduced, LevelSize size,
                    Copy copy) const override;
    bool isNeutral() const override { return !(intensity > 0); }
};

} // namespace velisto
