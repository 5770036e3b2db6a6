/*
 * Turns mask geometry and two colours into a Core Image gradient cropped to the requested size.
 * makeGradient branches on the kind of context, scales normalised geometry to pixels when asked,
 * settles inversion by exchanging the colours and hands over to linearGradient or
 * circularGradient. Those two take pixel geometry with y down and flip it through engineVec just
 * before they call the filter registry. Failure comes back as a null image, so callers must test
 * the result.
 */
#include "CoreFolder/Masks/GradientGenerator.h"

#include "Platform/ImageCore/FilterRegistry.h"
#include "TuCommon/Logger.h"

#include <algorithm>
#include <utility>

namespace velisto {

namespace {

bool hasArea(SizeF size) {
    return size.width > 0 && size.height > 0;
}

// With a height of 300, a point at y 100 goes to y 200. Only positions belong here; radii are
// lengths and must not be flipped.
Vec2 engineVec(PointF p, double height) {
    return {static_cast<float>(p.x), static_cast<float>(height - p.y)};
}

Rect canvas(SizeF size) {
    return {0, 0, size.width, size.height};
}

} // namespace

const GradientGenerator& GradientGenerator::shared() {
    static const GradientGenerator instance;
    return instance;
}

NormalizedRadialGradientData GradientGenerator::radialInPixels(const NormalizedRadialGradientData& data,
                                                               SizeF size) {
    // The unscaled data still has normalised radii, but circularGradient refuses the same size, so
    // makeGradient ends in null and not in a tiny gradient.
    if (!hasArea(size)) {
        VELISTO_LOG_DEBUG("Size is zero, returning original data");
        return data;
    }
    NormalizedRadialGradientData out = data;
    out.id = makeUUIDString();
    out.center = {data.center.x * size.width, data.center.y * size.height};
    // Both radii use the width so that equal normalised radii stay a circle on a canvas that is
    // not square. At 400 x 300, radii of 0.25 and 0.5 become 100 and 200, and a feathering of 0.5
    // then gives an inner radius of 100.
    out.radiusX = static_cast<float>(data.radiusX * size.width);
    out.radiusY = static_cast<float>(data.radiusY * size.width);
    out.innerRadius = static_cast<float>(data.feathering * std::max(out.radiusX, out.radiusY));
    return out;
}

ImagePtr GradientGenerator::makeGradient(const GradientParameters& p) const {
    if (const auto* linear = p.context.linear()) {
        NormalizedGradientPoints points = *linear;
        if (p.normalizeBefore && hasArea(p.size)) {
            points.center = {points.center.x * p.size.width, points.center.y * p.size.height};
            points.end = {points.end.x * p.size.width, points.end.y * p.size.height};
        }
        // Inversion on the mask and inversion in the parameters cancel out: the colours change
        // places when exactly one of the two flags is set.
        const bool swap = points.isInverted != p.isInverted;
        return linearGradient(points, swap ? p.color1 : p.color0, swap ? p.color0 : p.color1, p.size);
    }
    if (const auto* radial = p.context.radial()) {
        const NormalizedRadialGradientData data =
            p.normalizeBefore ? radialInPixels(*radial, p.size) : *radial;
        const bool swap = data.isInverted != p.isInverted;
        return circularGradient(data, swap ? p.color1 : p.color0, swap ? p.color0 : p.color1, p.size);
    }
    return nullptr;
}

ImagePtr GradientGenerator::linearGradient(const NormalizedGradientPoints& points, const Color& color0,
                                           const Color& color1, SizeF size) {
    if (!hasArea(size)) {
        VELISTO_LOG_WARNING("GradientGenerator Error: Invalid size (", size.width, " x ", size.height, ").");
        return nullptr;
    }
    auto gradient = FilterRegistry::shared().apply("CISmoothLinearGradient",
                                                   {{"inputPoint0", engineVec(points.center, size.height)},
                                                    {"inputPoint1", engineVec(points.end, size.height)},
                                                    {"inputColor0", color0},
                                                    {"inputColor1", color1}});
    if (!gradient || !*gradient) {
        VELISTO_LOG_WARNING("GradientGenerator Error: Failed to create linear gradient.");
        return nullptr;
    }
    return (*gradient)->cropped(canvas(size));
}

ImagePtr GradientGenerator::circularGradient(const NormalizedRadialGradientData& data, const Color& color0,
                                             const Color& color1, SizeF size) {
    // The !(x > 0) form also turns away a NaN radius, and it guarantees that the divisions by r
    // below never meet zero.
    if (!hasArea(size) || !(data.radiusX > 0) || !(data.radiusY > 0) || data.innerRadius < 0)
        return nullptr;
    // The filter draws circles only, so the larger radius is drawn and then squeezed. Radii of 200
    // and 100 give r = 200 and scales of 1 and 0.5.
    const double r = std::max(data.radiusX, data.radiusY);
    const Vec2 centre = engineVec(data.center, size.height);
    auto gradient =
        FilterRegistry::shared().apply("CIRadialGradient", {{"inputCenter", centre},
                                                            {"inputRadius0", double(data.innerRadius)},
                                                            {"inputRadius1", r},
                                                            {"inputColor0", color0},
                                                            {"inputColor1", color1}});
    if (!gradient || !*gradient) {
        VELISTO_LOG_WARNING("GradientGenerator Error: Failed to create base circular gradient.");
        return nullptr;
    }
    // The circle of radius R becomes the mask's ellipse around its centre.
    const AffineTransform ellipse =
        AffineTransform::translation(-centre.x, -centre.y)
            .concatenating(AffineTransform::scale(data.radiusX / r, data.radiusY / r))
            .concatenating(AffineTransform::translation(centre.x, centre.y));
    // Cropping comes last so that it cuts the finished ellipse, not the circle. The inner radius
    // is squeezed by the same factors as the outer one.
    return (*gradient)->transformed(ellipse)->cropped(canvas(size));
}

} // namespace velisto
