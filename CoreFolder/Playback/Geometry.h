#pragma once

// Size and rectangle arithmetic of the video views: fitting and filling a
// size into bounds and limiting a size's longer side. Fit scales by the
// smaller of W / w and H / h, fill by the larger; equal factors give the
// bounds themselves. Sizes are (width, height), view points, origin top-left.

#include "TuCommon/ViewGeometry.h"

namespace velisto::Geometry {

// Unchanged when both sides are below `maxDimension`; otherwise the longer
// side becomes it (height when they are equal); both sides rounded.
ViewSize limitSize(ViewSize size, double maxDimension);
// Rounded up.
ViewSize aspectFitSize(ViewSize size, ViewSize bounds);
ViewSize aspectFillSize(ViewSize size, ViewSize bounds);
// The fitted size centred in `rect`.
ViewRect aspectFitRect(ViewSize size, ViewRect rect);
// The filled size centred in a rectangle of `rect`'s size at the origin:
// unlike aspectFitRect, `rect`'s own origin is not added.
ViewRect aspectFillRect(ViewSize size, ViewRect rect);
// The length of a's diagonal over b's.
double diagonalRatio(ViewSize a, ViewSize b);

} // namespace velisto::Geometry
