#pragma once

// Diffusion: the soft glow and halo of an optical diffusion filter in front
// of the lens. A pyramid of halvings is recombined from coarse to fine with
// per-level, per-channel weights taken from the family's scatter profile
// (core, halo and wide lobes placed by radius), and the glow replaces a
// fraction of the picture (the scatter amount), as a filter scatters that
// fraction of the light. Works on linear light.

#include "GradingTools/Kernels/GlowFilter.h"

#include <array>

namespace velisto {

class DiffusionFilter final : public GlowFilter {
public:
    enum class Family { glimmerGlass, blackProMist, proMist, cineBloom };

    ImagePtr inputImage;
    int outputPixelFormat = 0; // see BloomFilter
    Family family = Family::proMist;
    float strength = 0;
    float warmthOffset = 0;
    float sampleScale = 1;

    // strength or the scatter amount not above 0: the input itself.
    ImagePtr outputImage() const { return apply(inputImage); }

    // The fraction of the picture the glow replaces, for a family and strength.
    static double scatter(Family family, double strength);
    // One red, green, blue weight per level; each channel sums to 1.
    static std::vector<std::array<double, 3>> levelWeights(Family family, double warmthOffset, int levelCount,
                                                           double longerSide);

protected:
    GlowImages glow(const ImagePtr& picture, const ImagePtr& reduced, LevelSize size,
                    Copy copy) const override;
    bool isNeutral() const override { return !(strength > 0) || !(scatter(family, strength) > 0); }
};

} // namespace velisto
