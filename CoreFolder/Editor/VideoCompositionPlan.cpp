/*
 * Turns a video's natural size, quality, crop and display area into the sizes a composition works
 * at, and picks its colour tags. The functions keep no state. compositionSizes() builds on
 * compositionRenderSize(), and both start from cappedSize(), so the crop is applied to the capped
 * size.
 */
#include "CoreFolder/Editor/VideoCompositionPlan.h"

#include "GradingTools/Pipeline/CropTransformSolver.h"

#include <algorithm>
#include <cmath>

namespace velisto {

long long roundHalfAway(double x) {
    return static_cast<long long>(std::round(x));
}

bool rendersFullResolution(CompositionQuality quality, bool smoothPlayback) {
    return quality == CompositionQuality::full || !smoothPlayback;
}

PixelSize cappedSize(PixelSize size, bool fullResolution) {
    const double m = std::max(size.width, size.height);
    // A 4096 by 2160 source gives s = 0.46875, so 1920 by 1012.5, which rounds to 1920 by 1013.
    const double s = !fullResolution && m > kSmoothPlaybackMaxSide ? kSmoothPlaybackMaxSide / m : 1.0;
    return {static_cast<int>(std::max(roundHalfAway(size.width * s), 1LL)),
            static_cast<int>(std::max(roundHalfAway(size.height * s), 1LL))};
}

RenderSizeF compositionRenderSize(PixelSize naturalSize, bool fullResolution,
                                  const payload::Crop& globalCrop) {
    const PixelSize capped = cappedSize(naturalSize, fullResolution);
    const double w = capped.width;
    const double h = capped.height;
    if (globalCrop.cropInfo && globalCrop.cropInfo->cropRegion) {
        if (auto solved = CropTransformSolver::solve(*globalCrop.cropInfo->cropRegion, ImageSize{w, h}))
            return {std::max(solved->viewport.width, 1.0), std::max(solved->viewport.height, 1.0)};
    }
    // Also reached when a crop region is present but does not solve.
    if (globalCrop.normalizedRect) {
        const RectF& rect = *globalCrop.normalizedRect;
        return {std::max(w * rect.size.width, 1.0), std::max(h * rect.size.height, 1.0)};
    }
    return {w, h};
}

CompositionSizes compositionSizes(PixelSize naturalSize, bool fullResolution, const payload::Crop& globalCrop,
                                  PixelSize display) {
    const PixelSize capped = cappedSize(naturalSize, fullResolution);
    const RenderSizeF render = compositionRenderSize(naturalSize, fullResolution, globalCrop);
    if (fullResolution || display.width <= 0 || display.height <= 0)
        return {capped, render};
    // Capped at 1920 by 1080 with no crop, a 960 by 600 display gives min(1, 0.5, 0.56) = 0.5, so
    // frames of 960 by 540. Both render sides are at least 1, so the divisions hold.
    const double s = std::min({1.0, display.width / render.width, display.height / render.height});
    if (s >= 1.0)
        return {capped, render};
    const PixelSize frame{static_cast<int>(std::max(roundHalfAway(capped.width * s), 1LL)),
                          static_cast<int>(std::max(roundHalfAway(capped.height * s), 1LL))};
    // The output is worked out again from the rounded frame, so the crop matches the pixels frames
    // really have; true stops a second cap.
    return {frame, compositionRenderSize(frame, true, globalCrop)};
}

PixelSize decodeBox(PixelSize frame) {
    if (frame.width <= 0 || frame.height <= 0)
        return {};
    return frame.width >= frame.height ? PixelSize{frame.width, 0} : PixelSize{0, frame.height};
}

VideoColorProperties videoColorProperties(bool isHDR) {
    const ColorTags tags = isHDR ? rec2020HlgColorTags() : rec709ColorTags();
    return {tags, colorSpaceForTags(tags)};
}

} // namespace velisto
