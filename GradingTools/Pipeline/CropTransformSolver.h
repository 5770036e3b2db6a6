#pragma once

// The crop step of a render: the solver that turns the corners of a crop
// region into the affine transform and viewport that cut the region out and
// lay it upright, and applyCrop(), which crops an image by that transform
// or by the crop's normalised rectangle.
//
// Crop values speak top-left, y-down normalised coordinates (as the crop
// editor does); they enter engine coordinates (origin bottom-left, y up)
// only through rectFromTopLeft()/pointFromTopLeft() of the engine.

#include "GradingTools/Pipeline/ImageSize.h"
#include "GradingTools/Values/CropValue.h"
#include "Platform/ImageCore/Geometry.h"
#include "Platform/ImageCore/Image.h"

#include <optional>

namespace velisto {

// The transform maps centred, y-up pixel coordinates of the image (origin at
// the image's centre) onto the output, whose rectangle is `viewport`
// (centred on the origin too).
struct CropTransformResult {
    AffineTransform transform;
    Rect viewport;
    bool operator==(const CropTransformResult&) const = default;
};

struct CropTransformSolver {
    // No result for an image of no size, or a region whose top-left,
    // top-right and bottom-left corners lie (nearly) on one line. The
    // bottom-right corner is not used; corners are clamped to 0..1 first.
    static std::optional<CropTransformResult> solve(const payload::Crop::RegionPayload& region,
                                                    ImageSize imageSize);
};

// The image cropped by the crop region when it has one that solves, else by
// the normalised rectangle; none when the crop has neither (callers then
// keep the uncropped image). By the region, the output's extent is the
// Wo x Ho viewport moved to start at (0, 0); by the rectangle, the image
// keeps its coordinates.
ImagePtr applyCrop(const ImagePtr& image, const payload::Crop& crop);

// The part of the image inside the normalised top-left rectangle, clipped
// to the image; no rounding.
ImagePtr cropToNormalizedRect(const ImagePtr& image, const RectF& rect);

} // namespace velisto
