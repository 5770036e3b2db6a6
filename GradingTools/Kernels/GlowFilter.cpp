/*
 * Wraps a subclass's glow in the checks and fallbacks it needs: neutral settings, an unusable size
 * or a failed pass hand back the images received, and composite lays one glow over the picture
 * and, on request, its half-size copy.
 */
#include "GradingTools/Kernels/GlowFilter.h"

namespace velisto {

GlowImages GlowFilter::applyGlow(const ImagePtr& picture, const ImagePtr& reduced, Copy copy) const {
    if (!picture || isNeutral())
        return {picture, reduced};
    const auto size = pictureSize(*picture);
    if (!size)
        return {picture, reduced};
    // The null test must come first, since isHalfSizeOf gets the dereferenced copy.
    const ImagePtr half =
        reduced && pyramid::isHalfSizeOf(*reduced, *picture) ? reduced : pyramid::halfSize(picture);
    if (!half)
        return {picture, reduced};
    GlowImages out = glow(picture, half, *size, copy);
    // The passes are registered with the signatures used here; a failure is
    // a programming error the tests catch, and leaves the pictures alone.
    if (!out.picture)
        return {picture, reduced};
    // composite leaves this null when no copy is wanted, so the half-size image without the glow
    // takes its place.
    if (!out.reduced)
        out.reduced = half;
    return out;
}

GlowImages GlowFilter::composite(std::string_view pass, const ImagePtr& glow, const ImagePtr& picture,
                                 const ImagePtr& reduced, Copy copy,
                                 const std::vector<std::pair<std::string, KernelArg>>& parameters) {
    const bool both = copy == Copy::wanted;
    const auto use = both ? pyramid::LevelUse::shared : pyramid::LevelUse::once;
    GlowImages out;
    out.picture =
        pyramid::pass(pass, {picture, pyramid::stretched(glow, picture->extent(), use)}, parameters);
    if (both)
        out.reduced =
            pyramid::pass(pass, {reduced, pyramid::stretched(glow, reduced->extent(), use)}, parameters);
    return out;
}

} // namespace velisto
