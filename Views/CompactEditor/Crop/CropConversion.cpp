/*
 * Copies crop values between the payload types and the crop editor's types without rounding or
 * rescaling. The transformation converts in both directions, while the crop information goes one
 * way, from the editor to the payload.
 */
#include "Views/CompactEditor/Crop/CropConversion.h"

namespace velisto {

namespace {

PointF toPointF(const ViewPoint& p) {
    return {p.x, p.y};
}

} // namespace

ViewRect toViewRect(const RectF& rect) {
    return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}

RectF toRectF(const ViewRect& rect) {
    return {{rect.x, rect.y}, {rect.width, rect.height}};
}

// The braces fill the fields by position, so the order here must match the declaration of
// CropTransformation; two swapped numbers or flips would still compile.
CropTransformation toCropTransformation(const payload::Crop::TransformPayload& payload) {
    return {{payload.offset.x, payload.offset.y},
            payload.rotation,
            payload.scale,
            toViewRect(payload.maskFrame),
            payload.horizontallyFlipped,
            payload.verticallyFlipped};
}

payload::Crop::TransformPayload toTransformPayload(const CropTransformation& transformation) {
    return {toPointF(transformation.offset),
            transformation.rotation,
            transformation.scale,
            toRectF(transformation.maskFrame),
            transformation.horizontallyFlipped,
            transformation.verticallyFlipped};
}

payload::Crop::InfoPayload toInfoPayload(const CropInfo& info) {
    // The region starts as nullopt and is filled below if the info has one, so an absent region
    // stays absent.
    payload::Crop::InfoPayload out{toPointF(info.translation),
                                   info.rotation,
                                   info.scaleX,
                                   info.scaleY,
                                   {info.cropSize.width, info.cropSize.height},
                                   {info.imageViewSize.width, info.imageViewSize.height},
                                   std::nullopt};
    if (const auto& r = info.cropRegion)
        out.cropRegion = payload::Crop::RegionPayload{toPointF(r->topLeft), toPointF(r->topRight),
                                                      toPointF(r->bottomLeft), toPointF(r->bottomRight)};
    return out;
}

} // namespace velisto
