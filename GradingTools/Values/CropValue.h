#pragma once

#include "GradingTools/Values/Geometry.h"

#include <optional>

namespace velisto::payload {

// What the crop editor reports about the current crop. All three parts are
// optional; a crop with none of them is the neutral crop.
struct Crop {
    // The crop view's transformation.
    struct TransformPayload {
        PointF offset;
        double rotation = 0;
        double scale = 0;
        RectF maskFrame;
        bool horizontallyFlipped = false;
        bool verticallyFlipped = false;

        bool operator==(const TransformPayload&) const = default;
    };

    // The four corners of the crop region, normalised to the image.
    struct RegionPayload {
        PointF topLeft;
        PointF topRight;
        PointF bottomLeft;
        PointF bottomRight;

        bool operator==(const RegionPayload&) const = default;
    };

    // The crop view's crop information.
    struct InfoPayload {
        PointF translation;
        double rotation = 0;
        double scaleX = 0;
        double scaleY = 0;
        SizeF cropSize;
        SizeF imageViewSize;
        std::optional<RegionPayload> cropRegion;

        bool operator==(const InfoPayload&) const = default;
    };

    std::optional<RectF> normalizedRect;
    std::optional<TransformPayload> transformation;
    std::optional<InfoPayload> cropInfo;

    bool operator==(const Crop&) const = default;

    // Any of the three parts present, whatever it holds.
    bool isModified() const { return normalizedRect || transformation || cropInfo; }
    // A rectangle or crop information, or a transformation that flips; an
    // unflipped transformation alone changes nothing in the render.
    bool needsRender() const {
        return normalizedRect || cropInfo ||
               (transformation && (transformation->horizontallyFlipped || transformation->verticallyFlipped));
    }
};

} // namespace velisto::payload
