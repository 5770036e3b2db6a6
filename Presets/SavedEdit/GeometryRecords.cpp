/*
 * Converts the crop between the live store's nested payload and the flat numbers of a saved edit.
 * Going out, from() copies the values as they stand; coming back, liveCrop() checks them and drops
 * or cuts what does not hold. The two are therefore not exact inverses: a rectangle reaching
 * outside the image returns smaller. The rectangle decides whether there is a crop at all, while
 * the transformation and the crop information are kept or dropped separately.
 */
#include "Presets/SavedEdit/GeometryRecords.h"

#include "TuCommon/Logger.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace velisto {

// A live crop without a rectangle gives nothing, even if it has a transformation or crop
// information, because the saved record has no way to leave its rectangle out.
std::optional<FilterValues::Crop> FilterValues::Crop::from(const payload::Crop& live) {
    if (!live.normalizedRect) {
        return std::nullopt;
    }
    const RectF& rect = *live.normalizedRect;
    // The values are matched to the record by position, so they must follow the order of its
    // members. They are nearly all doubles, and a swapped pair would still compile.
    Crop saved{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, std::nullopt, std::nullopt};
    if (const auto& t = live.transformation) {
        saved.transform = CropTransform{t->offset.x,
                                        t->offset.y,
                                        t->rotation,
                                        t->scale,
                                        t->maskFrame.origin.x,
                                        t->maskFrame.origin.y,
                                        t->maskFrame.size.width,
                                        t->maskFrame.size.height,
                                        t->horizontallyFlipped,
                                        t->verticallyFlipped};
    }
    if (const auto& info = live.cropInfo) {
        CropInfo savedInfo{info->translation.x,
                           info->translation.y,
                           info->rotation,
                           info->scaleX,
                           info->scaleY,
                           info->cropSize.width,
                           info->cropSize.height,
                           info->imageViewSize.width,
                           info->imageViewSize.height,
                           std::nullopt};
        // The region must be set before savedInfo is copied into the record below; a later change
        // would not reach the copy.
        if (const auto& r = info->cropRegion) {
            savedInfo.cropRegion =
                CropRegion{r->topLeft.x,    r->topLeft.y,    r->topRight.x,    r->topRight.y,
                           r->bottomLeft.x, r->bottomLeft.y, r->bottomRight.x, r->bottomRight.y};
        }
        saved.cropInfo = savedInfo;
    }
    return saved;
}

namespace {

// False as soon as one value is NaN or an infinity of either sign.
bool allFinite(std::initializer_list<double> values) {
    return std::ranges::all_of(values, [](double v) { return std::isfinite(v); });
}

} // namespace

// Saved edits are outside input: the numbers are checked before they reach
// the crop editor and the pipeline, and each repair is logged.
payload::Crop FilterValues::Crop::liveCrop() const {
    // Both early returns below hand back this payload untouched, so a dropped rectangle takes the
    // transformation and crop information with it.
    payload::Crop live;
    // This has to come before the cutting, where an infinite width would pass for a rectangle that
    // merely reaches the right edge.
    if (!allFinite({x, y, width, height})) {
        VELISTO_LOG_WARNING("A saved crop rectangle is not finite; the crop is dropped");
        return live;
    }
    // Works with edges rather than sizes, so that cutting one side leaves the other in place: x
    // -0.1 with width 0.5 gives left 0 and right 0.4, a width of 0.4.
    const double left = std::max(x, 0.0);
    const double top = std::max(y, 0.0);
    const double right = std::min(x + width, 1.0);
    const double bottom = std::min(y + height, 1.0);
    // Also catches zero and negative sizes. With x 1.2 and width 0.3, left is 1.2 and right is
    // 1.0, so nothing remains.
    if (!(right > left) || !(bottom > top)) {
        VELISTO_LOG_WARNING("A saved crop rectangle lies outside the image; the crop is dropped");
        return live;
    }
    // The saved numbers are used as they are unless an edge moved, because right minus left can
    // differ from the stored width by a rounding error.
    live.normalizedRect = RectF{{x, y}, {width, height}};
    if (left != x || top != y || right != x + width || bottom != y + height) {
        VELISTO_LOG_WARNING("A saved crop rectangle reaches outside the image; it is cut to the image");
        live.normalizedRect = RectF{{left, top}, {right - left, bottom - top}};
    }
    // One number that is not finite drops the whole transformation, but the rectangle set above
    // stays.
    if (transform) {
        const CropTransform& t = *transform;
        if (allFinite(
                {t.offsetX, t.offsetY, t.rotation, t.scale, t.maskX, t.maskY, t.maskWidth, t.maskHeight}))
            live.transformation =
                payload::Crop::TransformPayload{{t.offsetX, t.offsetY},
                                                t.rotation,
                                                t.scale,
                                                RectF{{t.maskX, t.maskY}, {t.maskWidth, t.maskHeight}},
                                                t.horizontallyFlipped,
                                                t.verticallyFlipped};
        else
            VELISTO_LOG_WARNING("A saved crop transformation is not finite; it is dropped");
    }
    if (cropInfo) {
        const CropInfo& i = *cropInfo;
        // Returning here is right only while the crop information is the last part handled; a step
        // added after this block would be skipped.
        if (!allFinite({i.translationX, i.translationY, i.rotation, i.scaleX, i.scaleY, i.cropWidth,
                        i.cropHeight, i.imageViewWidth, i.imageViewHeight})) {
            VELISTO_LOG_WARNING("The saved crop information is not finite; it is dropped");
            return live;
        }
        payload::Crop::InfoPayload info{{i.translationX, i.translationY},
                                        i.rotation,
                                        i.scaleX,
                                        i.scaleY,
                                        {i.cropWidth, i.cropHeight},
                                        {i.imageViewWidth, i.imageViewHeight},
                                        std::nullopt};
        // A bad region costs only the region: the rest of the crop information is still passed on,
        // with its region absent.
        if (const auto& r = i.cropRegion) {
            if (allFinite({r->topLeftX, r->topLeftY, r->topRightX, r->topRightY, r->bottomLeftX,
                           r->bottomLeftY, r->bottomRightX, r->bottomRightY}))
                info.cropRegion = payload::Crop::RegionPayload{{r->topLeftX, r->topLeftY},
                                                               {r->topRightX, r->topRightY},
                                                               {r->bottomLeftX, r->bottomLeftY},
                                                               {r->bottomRightX, r->bottomRightY}};
            else
                VELISTO_LOG_WARNING("A saved crop region is not finite; it is dropped");
        }
        live.cropInfo = info;
    }
    return live;
}

} // namespace velisto
