#pragma once

#include "GradingTools/Values/RawValueTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velisto::payload {

// The hue, saturation and luminance curves: six curves of points with Bezier
// handles. Built through the constructor, every kind is present and its points
// stand in point order (x ascending, equal x by id text).
struct ResolveCurves {
    enum class CurveKind : std::uint8_t {
        hueVsHue,
        hueVsSaturation,
        hueVsLuminance,
        luminanceVsSaturation,
        saturationVsSaturation,
        saturationVsLuminance,
    };

    struct Handle {
        double x = 0;
        double y = 0;

        bool operator==(const Handle&) const = default;
    };

    struct Point {
        std::string id; // canonical upper-case UUID text
        double x = 0;
        double y = 0;
        Handle leadingHandle;
        Handle trailingHandle;
        bool locksHorizontalPosition = false;

        bool operator==(const Point&) const = default;
    };

    struct CurveState {
        std::vector<Point> points;

        bool operator==(const CurveState&) const = default;
    };

    using Curves = std::map<CurveKind, CurveState>;

    // Hue curves (the first three kinds) are periodic: x = 1 is the hue of
    // x = 0. The other three are open curves on 0...1.
    static constexpr bool isHueCurve(CurveKind kind) { return kind <= CurveKind::hueVsLuminance; }
    static constexpr bool isOpenCurve(CurveKind kind) { return !isHueCurve(kind); }

    CurveKind activeCurve = CurveKind::hueVsHue;
    bool bezierEnabled = false;
    Curves curves = defaultCurves();

    ResolveCurves() = default;
    ResolveCurves(CurveKind activeCurve, bool bezierEnabled, Curves curves);

    bool operator==(const ResolveCurves&) const = default;

    // Hue curves have no points; open curves two, at (0, 0.5) and (1, 0.5),
    // zero handles, horizontally locked, each with a new id.
    static std::vector<Point> defaultPoints(CurveKind kind);
    static Curves defaultCurves();
    // Every kind present (missing ones at their defaults), points in point order.
    static Curves normalizedCurves(Curves curves);
    // Whether any kind's points differ from its defaults, ids ignored.
    static bool curvesDifferFromDefault(const Curves& curves);

    std::vector<Point> points(CurveKind kind) const;
    void setPoints(std::vector<Point> points, CurveKind kind);
    bool differsFromDefault() const { return curvesDifferFromDefault(curves); }

    bool isModified() const { return differsFromDefault(); }
    bool needsRender() const { return differsFromDefault(); }
};

} // namespace velisto::payload

namespace velisto {

template <>
struct EnumTraits<payload::ResolveCurves::CurveKind> {
    using Raw = std::string_view;
    static std::span<const EnumEntry<payload::ResolveCurves::CurveKind, Raw>> entries();
};

} // namespace velisto
