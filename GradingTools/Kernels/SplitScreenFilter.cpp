#include "GradingTools/Kernels/SplitScreenFilter.h"

#include "GradingTools/Kernels/FilterShaderLibrary.h"
#include "Platform/ImageCore/KernelRegistry.h"

#include <algorithm>
#include <cmath>

namespace velisto {

ShaderParameters SplitScreenFilter::parameters(Vec2 imageSize) const {
    return {{"position", position},         {"orientation", static_cast<int>(orientation)},
            {"showDivider", showDivider},   {"dividerWidth", dividerWidth},
            {"dividerColor", dividerColor}, {"imageSize", imageSize}};
}

ImagePtr SplitScreenFilter::afterSide(const ImagePtr& before, const ImagePtr& after) const {
    const Rect extent = before->extent();
    // The cut is made within both pictures (huge rectangles lose the split
    // to rounding); an unbounded picture stays whole.
    const Rect bounds = extent.unionWith(after->extent());
    if (!extent.isFinite() || extent.isEmpty() || !bounds.isFinite())
        return after;
    // The kernel's split line, from the before picture's left or top edge;
    // a whole pixel to spare on the before side keeps its float rounding in.
    const double clamped = std::clamp(double(position), 0.0, 1.0);
    Rect side = bounds;
    if (orientation == Orientation::vertical) {
        const double from = std::max(std::floor(extent.x + clamped * extent.width) - 1, bounds.x);
        side = {from, bounds.y, bounds.maxX() - from, bounds.height};
    } else {
        const double to = std::min(std::ceil(extent.maxY() - clamped * extent.height) + 1, bounds.maxY());
        side = {bounds.x, bounds.y, bounds.width, to - bounds.y};
    }
    return after->cropped(side);
}

ImagePtr SplitScreenFilter::compose(const ImagePtr& before, const ImagePtr& after) const {
    if (!before)
        return nullptr;
    if (!after)
        return before;
    registerFilterShaderLibrary();
    auto output = KernelRegistry::shared().applyNamed("splitScreenFragment", {before, afterSide(before, after)},
                                                      parameters(imageSizeOf(before.get())));
    return output ? *output : nullptr;
}

void SplitScreenFilter::releaseImages() {
    inputImage.reset();
    processedImage.reset();
}

} // namespace velisto
