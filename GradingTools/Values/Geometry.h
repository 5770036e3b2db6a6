#pragma once

namespace velisto {

// Plain double-precision geometry of the crop value, in the crop view's units.
struct PointF {
    double x = 0;
    double y = 0;

    bool operator==(const PointF&) const = default;
};

struct SizeF {
    double width = 0;
    double height = 0;

    bool operator==(const SizeF&) const = default;
};

struct RectF {
    PointF origin;
    SizeF size;

    bool operator==(const RectF&) const = default;
};

} // namespace velisto
