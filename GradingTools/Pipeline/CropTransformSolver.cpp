/*
 * Fits an affine map to three corners of a crop region and crops the image through it. Corners go
 * from normalised top-left form to centred, y-up pixels, solve() finds the map that lays them on
 * an upright whole-pixel rectangle, and applyCrop() adds the shifts between the image's own extent
 * and an output starting at (0, 0). A region that does not solve falls back to the normalised
 * rectangle.
 */
#include "GradingTools/Pipeline/CropTransformSolver.h"

#include <algorithm>
#include <cmath>

namespace velisto {

namespace {

// A normalised top-left corner in centred, y-up pixel coordinates.
Point centred(PointF corner, ImageSize size) {
    const double x = std::clamp(corner.x, 0.0, 1.0);
    const double y = std::clamp(corner.y, 0.0, 1.0);
    // In a 400 x 200 image the corner (0.25, 0.25) lies at (100, 50) from the top left, (100, 150)
    // once y points up, and (-100, 50) from the centre.
    const Point p = pointFromTopLeft({size.width * x, size.height * y}, size.height);
    return {p.x - size.width / 2, p.y - size.height / 2};
}

// At least 1, so that a very short edge still gives a viewport with area. An edge of 100.4 pixels
// becomes 100, and the fitted transform takes up the difference as scale.
double outputLength(Point from, Point to) {
    return std::max(1.0, std::round(std::hypot(to.x - from.x, to.y - from.y)));
}

} // namespace

std::optional<CropTransformResult> CropTransformSolver::solve(const payload::Crop::RegionPayload& region,
                                                              ImageSize imageSize) {
    if (!(imageSize.width > 0 && imageSize.height > 0))
        return std::nullopt;
    const Point p1 = centred(region.topLeft, imageSize);
    const Point p2 = centred(region.topRight, imageSize);
    const Point p3 = centred(region.bottomLeft, imageSize);
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    // Twice the signed area of the corner triangle, and the divisor of each coefficient below. The
    // negated test that follows also refuses NaN, which clamp lets through.
    const double d = x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2);
    if (!(std::abs(d) > 0.0001))
        return std::nullopt;
    const double wo = outputLength(p1, p2);
    const double ho = outputLength(p1, p3);
    // Targets: top-left, top-right and bottom-left corners of the upright output.
    const double u1 = -wo / 2, u2 = wo / 2, u3 = -wo / 2;
    const double v1 = ho / 2, v2 = ho / 2, v3 = -ho / 2;
    // Cramer's rule for t = a x + b y + c through the three corners: this gives a, the next two
    // lambdas b and c.
    auto xCoefficient = [&](double t1, double t2, double t3) {
        return (t1 * (y2 - y3) + t2 * (y3 - y1) + t3 * (y1 - y2)) / d;
    };
    auto yCoefficient = [&](double t1, double t2, double t3) {
        return (t1 * (x3 - x2) + t2 * (x1 - x3) + t3 * (x2 - x1)) / d;
    };
    auto translation = [&](double t1, double t2, double t3) {
        return (t1 * (x2 * y3 - x3 * y2) + t2 * (x3 * y1 - x1 * y3) + t3 * (x1 * y2 - x2 * y1)) / d;
    };
    CropTransformResult result;
    result.transform = {xCoefficient(u1, u2, u3), xCoefficient(v1, v2, v3), yCoefficient(u1, u2, u3),
                        yCoefficient(v1, v2, v3), translation(u1, u2, u3),  translation(v1, v2, v3)};
    result.viewport = {-wo / 2, -ho / 2, wo, ho};
    return result;
}

ImagePtr applyCrop(const ImagePtr& image, const payload::Crop& crop) {
    if (!image)
        return nullptr;
    if (crop.cropInfo && crop.cropInfo->cropRegion) {
        const Rect extent = image->extent();
        if (const auto solved = CropTransformSolver::solve(*crop.cropInfo->cropRegion, imageSize(image))) {
            // Engine coordinates -> centred -> solved output -> output from (0, 0).
            const AffineTransform toOutput =
                AffineTransform::translation(-extent.midX(), -extent.midY())
                    .concatenating(solved->transform)
                    .concatenating(AffineTransform::translation(solved->viewport.width / 2,
                                                                solved->viewport.height / 2));
            return image->transformed(toOutput)->cropped(
                {0, 0, solved->viewport.width, solved->viewport.height});
        }
    }
    if (!crop.normalizedRect)
        return nullptr;
    return cropToNormalizedRect(image, *crop.normalizedRect);
}

ImagePtr cropToNormalizedRect(const ImagePtr& image, const RectF& rect) {
    if (!image)
        return nullptr;
    const ImageSize size = imageSize(image);
    const Rect extent = image->extent();
    // Measured from the extent's own corner, hence the offset; a rectangle reaching past the image
    // is trimmed by the intersection.
    const Rect pixels = rectFromTopLeft({rect.origin.x * size.width, rect.origin.y * size.height,
                                         rect.size.width * size.width, rect.size.height * size.height},
                                        size.height)
                            .offsetBy(extent.x, extent.y);
    return image->cropped(pixels.intersection(extent));
}

} // namespace velisto
