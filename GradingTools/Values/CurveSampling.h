#pragma once

#include "GradingTools/Values/CurveLookup.h"
#include "GradingTools/Values/ResolveCurves.h"

#include <cstdint>
#include <span>
#include <vector>

namespace velisto {

// One sample of a drawn curve, in double precision.
struct CurveSample {
    double x = 0;
    double y = 0;

    bool operator==(const CurveSample&) const = default;
};

// An ordered polyline of samples. An open curve gives at most one run; a hue
// curve starts a new run wherever its samples jump back to a smaller x (at
// the wrap from x = 1 to 0, or where Bezier handles fold the curve back).
using CurveRun = std::vector<CurveSample>;

// Turns the curves of a ResolveCurves value into evenly spaced tables, and
// gives the curves editor the polylines it draws. Without Bezier a curve is
// a monotone cubic Hermite spline (Fritsch-Carlson tangents; periodic
// tangents on hue curves); with Bezier each segment is the cubic Bezier of
// its points and their handles. Hue curves wrap: the last point joins the
// first one moved one unit right. Stateless; any thread.
struct ResolveCurvesSampler {
    using ResolveCurves = payload::ResolveCurves;
    using CurveKind = ResolveCurves::CurveKind;
    using Point = ResolveCurves::Point;

    // Widths h(k) = x(k+1) - x(k) (at least 0.000001) and secants d(k).
    struct Secants {
        std::vector<double> widths;
        std::vector<double> secants;
    };

    ResolveCurvesSampler() = delete;

    // The six tables, in CurveKind order, of `sampleCount` (0 or more) samples.
    static ResolveCurvesLookup sample(const ResolveCurves& curves, std::int64_t sampleCount);
    // One table; a kind without an entry samples its default points.
    static std::vector<float> table(CurveKind kind, const ResolveCurves& curves, std::int64_t sampleCount);

    // The polylines of a curve whose points may come in any order. No points
    // give the flat line at 0.5, one point the flat line at its height.
    static std::vector<CurveRun> runs(std::vector<Point> points, CurveKind kind, bool bezierEnabled);

    // The helpers take points sorted by x: secants() one or more, the others two or more.
    static Secants secants(std::span<const Point> sorted);
    // One tangent per point of an open curve; they keep the curve monotone
    // wherever the points are.
    static std::vector<double> monotoneSlopes(std::span<const Point> sorted);
    // One tangent per point of a hue curve, with the neighbours taken across the wrap.
    static std::vector<double> periodicSlopes(std::span<const Point> sorted);
    static std::vector<CurveRun> hermiteRuns(std::span<const Point> sorted, CurveKind kind);
    static std::vector<CurveRun> bezierRuns(std::span<const Point> sorted, CurveKind kind);

    // The height at x: the first run whose first and last samples enclose x,
    // else the y of the nearest sample of all runs, else `fallback`.
    static double value(std::span<const CurveRun> runs, double x, double fallback);
    // Linear interpolation inside one run; its last y beyond it, 0.5 when empty.
    static double interpolate(const CurveRun& run, double x);
};

} // namespace velisto
