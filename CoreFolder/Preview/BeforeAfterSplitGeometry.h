#pragma once

// The before/after split over the zooming preview: where a pan puts the
// divider and how the (practically invisible) divider layer is placed. The
// visible line comes from the rendered image; this layer only follows it.
// Sizes and points are the view's own, origin top-left, y down.

#include "CoreFolder/RenderController/SplitMaskConfiguration.h"
#include "TuCommon/ViewGeometry.h"

namespace velisto::BeforeAfterSplit {

// The position under a pan point: its fraction of the height (horizontal)
// or width (vertical), clamped to 0...1. A side of zero keeps `current`
// (where splitPosition of SplitViewGeometry.h gives 1).
double panPosition(ViewPoint point, ViewSize size, SplitScreenFilter::Orientation orientation,
                   double current);

// The divider layer: the full width at y = H x position (horizontal) or the
// full height at x = W x position (vertical), centred on that line.
ViewRect dividerFrame(const SplitMaskConfiguration& config, ViewSize size);
// 0.001 while the divider shows and the split is on, else 0.
double dividerAlpha(const SplitMaskConfiguration& config);

// The configuration the container applies: only a change of `enabled`,
// `orientation`, `showDivider` or of the position by more than 1e-4 counts.
bool needsApply(const SplitMaskConfiguration& shown, const SplitMaskConfiguration& next);

// Switching the split on while zoomed: the divider starts at the visible
// centre (x for vertical, y for horizontal, clamped); none when the split
// was on already, has no divider (a whole before view), during a
// before/after video run, or when it is there.
std::optional<double> recentredPosition(const SplitMaskConfiguration& shown,
                                        const SplitMaskConfiguration& next, bool runningBeforeAfterVideo,
                                        ViewPoint visibleCenterUnitPoint);

} // namespace velisto::BeforeAfterSplit
