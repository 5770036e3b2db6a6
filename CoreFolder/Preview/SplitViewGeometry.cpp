#include "CoreFolder/Preview/SplitViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace velisto {

using Orientation = SplitScreenFilter::Orientation;

bool isSplitDrag(ViewPoint start, ViewPoint current) {
    return std::hypot(current.x - start.x, current.y - start.y) >= kSplitDragMinimumDistance;
}

double splitPosition(ViewPoint touch, ViewSize viewSize, Orientation orientation) {
    const double q =
        orientation == Orientation::vertical ? touch.x / viewSize.width : touch.y / viewSize.height;
    // fmin returns the number when one argument is NaN, as IEEE minNum does.
    return std::max(0.0, std::fmin(q, 1.0));
}

SplitMaskConfiguration draggedSplit(SplitMaskConfiguration config, ViewPoint touch, ViewSize viewSize) {
    config.position = splitPosition(touch, viewSize, config.orientation);
    return config;
}

SplitMaskConfiguration centredSplit(SplitMaskConfiguration config) {
    config.position = 0.5;
    return config;
}

ViewRect firstContentRect(const SplitMaskConfiguration& config, ViewSize viewSize) {
    if (config.orientation == Orientation::vertical)
        return {0, 0, std::max(0.0, viewSize.width * config.position), viewSize.height};
    return {0, 0, viewSize.width, std::max(0.0, viewSize.height * config.position)};
}

std::optional<ViewRect> dividerRect(const SplitMaskConfiguration& config, ViewSize viewSize) {
    if (!config.showDivider)
        return std::nullopt;
    const double d = static_cast<double>(config.dividerWidth);
    if (config.orientation == Orientation::vertical)
        return ViewRect{viewSize.width * config.position - d * 0.5, 0, d, viewSize.height};
    return ViewRect{0, viewSize.height * config.position - d * 0.5, viewSize.width, d};
}

} // namespace velisto
