#include "CoreFolder/Preview/BeforeAfterSplitGeometry.h"

#include <algorithm>
#include <cmath>

namespace velisto::BeforeAfterSplit {

using Orientation = SplitScreenFilter::Orientation;

double panPosition(ViewPoint point, ViewSize size, Orientation orientation, double current) {
    double t = current;
    if (orientation == Orientation::horizontal) {
        if (size.height > 0)
            t = point.y / size.height;
    } else if (size.width > 0) {
        t = point.x / size.width;
    }
    t = std::min(t, 1.0);
    return std::max(t, 0.0);
}

ViewRect dividerFrame(const SplitMaskConfiguration& config, ViewSize size) {
    const double w = config.dividerWidth;
    if (config.orientation == Orientation::horizontal)
        return {0, size.height * config.position - w / 2, size.width, w};
    return {size.width * config.position - w / 2, 0, w, size.height};
}

double dividerAlpha(const SplitMaskConfiguration& config) {
    return config.showDivider && config.enabled ? 0.001 : 0;
}

bool needsApply(const SplitMaskConfiguration& shown, const SplitMaskConfiguration& next) {
    return shown.enabled != next.enabled || shown.orientation != next.orientation ||
           shown.showDivider != next.showDivider || std::abs(shown.position - next.position) > 1e-4;
}

std::optional<double> recentredPosition(const SplitMaskConfiguration& shown,
                                        const SplitMaskConfiguration& next, bool runningBeforeAfterVideo,
                                        ViewPoint center) {
    // A split without a divider is a whole before (or after) view, not a
    // divider to place: moving it would show half an edit.
    if (shown.enabled || !next.enabled || !next.showDivider || runningBeforeAfterVideo)
        return std::nullopt;
    const double t = std::clamp(next.orientation == Orientation::vertical ? center.x : center.y, 0.0, 1.0);
    if (std::abs(t - next.position) <= 1e-4)
        return std::nullopt;
    return t;
}

} // namespace velisto::BeforeAfterSplit
