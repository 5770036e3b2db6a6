#pragma once

// The geometry and gestures of the before/after split view, as plain
// functions its QML view calls. Sizes and points are in view points, origin
// top-left, y down.

#include "CoreFolder/Preview/PreviewFitting.h"
#include "CoreFolder/RenderController/SplitMaskConfiguration.h"
#include "TuCommon/ViewGeometry.h"

namespace velisto {

// A drag moves the split only once it has travelled this far.
inline constexpr double kSplitDragMinimumDistance = 10;

bool isSplitDrag(ViewPoint start, ViewPoint current);

// The split position under a touch: the touch's fraction of the width
// (vertical) or height (horizontal), clamped to 0..1; a quotient that is
// not a number (a zero size at coordinate 0) gives 1.
double splitPosition(ViewPoint touch, ViewSize viewSize, SplitScreenFilter::Orientation orientation);

// The configuration after a drag change: only the position is replaced.
SplitMaskConfiguration draggedSplit(SplitMaskConfiguration config, ViewPoint touch, ViewSize viewSize);
// A double tap on the divider centres the split.
SplitMaskConfiguration centredSplit(SplitMaskConfiguration config);

// Where the first content shows: from the leading (top) edge to the line.
ViewRect firstContentRect(const SplitMaskConfiguration& config, ViewSize viewSize);
// The divider, centred on the split line (half outside at position 0 or 1);
// nothing when the divider is hidden.
std::optional<ViewRect> dividerRect(const SplitMaskConfiguration& config, ViewSize viewSize);

} // namespace velisto
