#pragma once

// The frame of the glow filters (bloom, diffusion, halation). A glow is made
// from a half-size copy of the picture (pyramid::halfSize) and added back
// onto the picture by a per-pixel composite, so a glow never holds the
// full-size picture in a buffer of its own.
//
// A render chain that runs several stages before a glow keeps the half-size
// copy graded alongside the picture: every stage is applied to both, and a
// glow filter given both (applyGlow) composites its glow onto each, so the
// next glow finds its copy ready. apply() alone makes the copy from its
// input.

#include "GradingTools/Kernels/PyramidPasses.h"
#include "GradingTools/Kernels/ShaderFilter.h"

namespace velisto {

struct GlowImages {
    ImagePtr picture;
    // The same picture at half size (see pyramid::halfSize), or nullptr.
    ImagePtr reduced;
};

class GlowFilter : public GradingFilter {
public:
    ImagePtr apply(const ImagePtr& input) const final {
        return applyGlow(input, nullptr, Copy::notWanted).picture;
    }

    // Whether the caller grades the half-size copy further (another glow
    // follows); without it the copy is handed back as it came.
    enum class Copy { wanted, notWanted };
    // The picture and its half-size copy with the glow added to each. A copy
    // that is null or not the half size of `picture` is made anew from
    // `picture`. Neutral settings hand both back as they came.
    GlowImages applyGlow(const ImagePtr& picture, const ImagePtr& reduced, Copy copy = Copy::wanted) const;

protected:
    // Called with a picture of a finite size and its half-size copy; the
    // copy's glow only when wanted.
    virtual GlowImages glow(const ImagePtr& picture, const ImagePtr& reduced, LevelSize size,
                            Copy copy) const = 0;
    virtual bool isNeutral() const = 0;
    // The composite of `pass` onto the picture and, when wanted, onto the
    // copy; the glow is kept whole for the render only when both read it.
    static GlowImages composite(std::string_view pass, const ImagePtr& glow, const ImagePtr& picture,
                                const ImagePtr& reduced, Copy copy,
                                const std::vector<std::pair<std::string, KernelArg>>& parameters);
};

} // namespace velisto
