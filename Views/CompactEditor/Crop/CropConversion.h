#pragma once

// The editor's crop value and the crop editor's records, field by field.
// The crop editor opens on a payload's transformation (offset, rotation,
// scale, flips and the mask frame) and reports its result the same way;
// its records carry no initial frame, manual-zoom flag or work area, and
// the editor needs none.

#include "GradingTools/Values/CropValue.h"
#include "TuCommon/Views/CropReport.h"

namespace velisto {

CropTransformation toCropTransformation(const payload::Crop::TransformPayload& payload);
payload::Crop::TransformPayload toTransformPayload(const CropTransformation& transformation);
// The crop information with its region corners (the crop editor always
// reports them).
payload::Crop::InfoPayload toInfoPayload(const CropInfo& info);
ViewRect toViewRect(const RectF& rect);
RectF toRectF(const ViewRect& rect);

} // namespace velisto
