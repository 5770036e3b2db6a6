#pragma once

// The filters the classic renderer chains for a classic filter set. Each
// builder returns a filter whose "inputImage" the caller sets. A filter
// that cannot be made by name comes back as a pass-through filter, so the
// caller always gets an object and the picture is never lost.

#include "Platform/ImageCore/Filter.h"
#include "Presets/SavedEdit/ClassicFilters.h"

#include <vector>

namespace velisto {

FilterPtr makeTemperatureTintFilter(const Filters& filters);
FilterPtr makeTintFilter(const Filters& filters);
FilterPtr makeHighlightShadowFilter(const Filters& filters);
FilterPtr makeVibranceFilter(const Filters& filters);
// The eight HSL bands; a band missing from the value is neutral (0, 1, 1),
// a band of other than three components takes the neutral's for the missing ones.
FilterPtr makeMultiBandHSVFilter(const Filters& filters);
// The four wheels, each a colour-grade filter inside a masking-alpha filter
// weighted by the wheel's opacity, in the order global, highlights,
// shadows, midtones.
std::vector<FilterPtr> makeColorGradeFilters(const Filters& filters);

// One saved HSL band as the (hue, saturation, value) shift the filter takes.
Vec3 hsvShift(const CIVectorCodableWrapper& band);

} // namespace velisto
