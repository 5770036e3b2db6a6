/*
 * Turns curve control points into polylines and reads those polylines at evenly spaced positions
 * to fill the lookup tables. For each curve the points are cleaned and sorted, joined into
 * segments, and walked as Hermite or Bezier cubics whose samples pass through a builder that
 * clamps, drops and wraps them. Reading a height then searches the finished polylines,
 * interpolating inside one and falling back to the nearest sample outside them. The segment and
 * slope helpers rely on the sorting done first. No state is kept between calls.
 */
#include "GradingTools/Values/CurveSampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velisto {
namespace {

using CurveKind = ResolveCurvesSampler::CurveKind;
using Point = ResolveCurvesSampler::Point;

// Smallest width used as a divisor, so points or samples sharing one x don't cause a division by
// zero.
constexpr double minimumWidth = 0.000001;
constexpr double flatHeight = 0.5;

bool isHue(CurveKind kind) {
    return payload::ResolveCurves::isHueCurve(kind);
}

std::vector<CurveRun> flatRun(double y) {
    return {CurveRun{{0, y}, {1, y}}};
}

// The sort is stable, so points with equal x keep their given order, which decides which of them
// joins the neighbour on either side.
void sortByX(std::vector<Point>& points) {
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
}

// Compares sign bits, so a zero counts as positive or negative by its own sign. The interior slope
// formulas test for zero before calling this.
bool signsDiffer(double a, double b) {
    return std::signbit(a) != std::signbit(b);
}

// Collects the samples of one curve into runs: heights clamped to 0...1,
// samples outside the curve's x range dropped, hue samples beyond x = 1
// wrapped back into 0...1, where they start a new run.
class RunBuilder {
public:
    explicit RunBuilder(CurveKind kind) : m_hue(isHue(kind)), m_runs(1) {}

    void accept(double x, double y) {
        // Points that are not numbers give samples that are dropped too.
        if (!(x >= 0 && x <= (m_hue ? 2.0 : 1.0)) || std::isnan(y)) {
            return;
        }
        y = std::clamp(y, 0.0, 1.0);
        // On a hue curve samples at 0.99, 1 and 1.01 are stored as 0.99, 0 and 0.01. The drop from
        // 0.99 to 0 opens the second run, which keeps a line from being drawn back across the
        // whole width.
        const double storedX = m_hue && x >= 1 ? x - 1 : x;
        if (m_hue && !m_runs.back().empty() && storedX < m_runs.back().back().x) {
            m_runs.emplace_back();
        }
        m_runs.back().push_back({storedX, y});
    }

    // Consumes the builder, hence the rvalue qualifier. Runs of one sample are removed because
    // they draw no line, such as the lone 0 left when a hue curve ends exactly at x = 1.
    std::vector<CurveRun> finish() && {
        std::erase_if(m_runs, [](const CurveRun& run) { return run.size() < 2; });
        return std::move(m_runs);
    }

private:
    bool m_hue;
    std::vector<CurveRun> m_runs;
};

// One segment between two points; the hue curve's closing segment ends at
// the first point moved one unit right.
struct Segment {
    // Points into the caller's sorted points, which must outlive the segment. The end is a copy
    // because its x may be shifted.
    const Point* from;
    Point to;
    double startTangent = 0;
    double endTangent = 0;
};

std::vector<Segment> segmentsOf(std::span<const Point> sorted, CurveKind kind,
                                std::span<const double> tangents) {
    const std::size_t n = sorted.size();
    const std::size_t count = isHue(kind) ? n : n - 1;
    std::vector<Segment> segments;
    segments.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        Point to = sorted[(k + 1) % n];
        if (k + 1 == n) {
            to.x += 1;
        }
        const double start = tangents.empty() ? 0 : tangents[k];
        const double end = tangents.empty() ? 0 : tangents[(k + 1) % n];
        segments.push_back({&sorted[k], to, start, end});
    }
    return segments;
}

// The first segment starts at its first sample; later ones skip it, since
// it repeats the previous segment's last.
int firstSampleIndex(std::size_t segment) {
    return segment == 0 ? 0 : 1;
}

// A width of 0.5 at 240 steps per unit gives 120 steps, while 0.05 gives 12 and is raised to the
// minimum of 24. Negative widths get the minimum too.
int stepCount(double width, double perUnit, int minimum) {
    const double steps = std::trunc(width * perUnit);
    return steps <= minimum ? minimum : static_cast<int>(steps);
}

// The end-point tangent of the monotone spline: the three-point estimate,
// kept from pointing against the first secant and from overshooting when the
// curve turns at the next point.
double endSlope(double h0, double h1, double d0, double d1) {
    // With both widths 0.5 and secants 1 and -5 the estimate is 4, which is limited to 3. A flat
    // first secant leads to a zero tangent through one branch or the other.
    double m = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
    if (m != 0 && signsDiffer(m, d0)) {
        m = 0;
    } else if (signsDiffer(d0, d1) && d1 != 0 && std::abs(m) > std::abs(3 * d0)) {
        m = 3 * d0;
    }
    return m;
}

} // namespace

ResolveCurvesLookup ResolveCurvesSampler::sample(const ResolveCurves& curves, std::int64_t sampleCount) {
    ResolveCurvesLookup lookup;
    lookup.sampleCount = sampleCount;
    for (const CurveKind kind : allCases<CurveKind>()) {
        lookup.table(kind) = table(kind, curves, sampleCount);
    }
    return lookup;
}

std::vector<float> ResolveCurvesSampler::table(CurveKind kind, const ResolveCurves& curves,
                                               std::int64_t sampleCount) {
    const std::vector<CurveRun> curveRuns = runs(curves.points(kind), kind, curves.bezierEnabled);
    std::vector<float> samples;
    if (sampleCount <= 0) {
        return samples;
    }
    samples.reserve(static_cast<std::size_t>(sampleCount));
    for (std::int64_t i = 0; i < sampleCount; ++i) {
        // A count of 5 reads x at 0, 0.25, 0.5, 0.75 and 1. A single sample is handled apart
        // because the divisor would be 0.
        const double x =
            sampleCount == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(sampleCount - 1);
        samples.push_back(static_cast<float>(value(curveRuns, x, flatHeight)));
    }
    return samples;
}

std::vector<CurveRun> ResolveCurvesSampler::runs(std::vector<Point> points, CurveKind kind,
                                                 bool bezierEnabled) {
    // A point without a position cannot be ordered; it is left out.
    std::erase_if(points, [](const Point& point) { return std::isnan(point.x); });
    sortByX(points);
    if (points.empty()) {
        return flatRun(flatHeight);
    }
    if (points.size() == 1) {
        return flatRun(points.front().y);
    }
    std::vector<CurveRun> result = bezierEnabled ? bezierRuns(points, kind) : hermiteRuns(points, kind);
    // Happens when no usable samples remain, for instance when both points of an open spline share
    // one x.
    if (result.empty()) {
        return flatRun(flatHeight);
    }
    return result;
}

ResolveCurvesSampler::Secants ResolveCurvesSampler::secants(std::span<const Point> sorted) {
    Secants result;
    for (std::size_t k = 0; k + 1 < sorted.size(); ++k) {
        // Two points at the same x with heights 0.2 and 0.7 give a finite secant of about 500000.
        double width = sorted[k + 1].x - sorted[k].x;
        if (width <= minimumWidth) {
            width = minimumWidth;
        }
        result.widths.push_back(width);
        result.secants.push_back((sorted[k + 1].y - sorted[k].y) / width);
    }
    return result;
}

std::vector<double> ResolveCurvesSampler::monotoneSlopes(std::span<const Point> sorted) {
    const std::size_t n = sorted.size();
    const auto [h, d] = secants(sorted);
    // With two points there is one secant, so the curve is a straight line. The end slopes below
    // need two secants.
    if (n == 2) {
        return {d[0], d[0]};
    }
    std::vector<double> m(n, 0.0);
    for (std::size_t k = 0; k + 2 < n; ++k) {
        // The tangent stays 0 at a peak, a valley or beside a flat stretch, so that the curve
        // doesn't overshoot the point.
        if (d[k] == 0 || d[k + 1] == 0 || signsDiffer(d[k], d[k + 1])) {
            continue;
        }
        // A weighted harmonic mean of the two secants, which leans towards the gentler one: equal
        // widths with secants 1 and 3 give 1.5.
        m[k + 1] = 3 * (h[k] + h[k + 1]) / ((h[k] + 2 * h[k + 1]) / d[k] + (2 * h[k] + h[k + 1]) / d[k + 1]);
    }
    m[0] = endSlope(h[0], h[1], d[0], d[1]);
    // The right end uses the same estimate mirrored, with widths and secants passed from the end
    // inwards.
    m[n - 1] = endSlope(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
    return m;
}

std::vector<double> ResolveCurvesSampler::periodicSlopes(std::span<const Point> sorted) {
    const std::size_t n = sorted.size();
    std::vector<double> m(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        // For hue points at 0.2 and 0.7, the first point's left neighbour is the last one moved to
        // -0.3, so both gaps are 0.5 wide.
        const double beforeX = i == 0 ? sorted[n - 1].x - 1 : sorted[i - 1].x;
        const double beforeY = i == 0 ? sorted[n - 1].y : sorted[i - 1].y;
        const double afterX = i + 1 == n ? sorted[0].x + 1 : sorted[i + 1].x;
        const double afterY = i + 1 == n ? sorted[0].y : sorted[i + 1].y;
        const double a = sorted[i].x - beforeX;
        const double b = afterX - sorted[i].x;
        // A gap of zero would divide by zero. It occurs when points sit at both 0 and 1, which
        // coincide across the wrap; their tangents stay 0.
        if (!(a > 0 && b > 0)) {
            continue;
        }
        const double p = (sorted[i].y - beforeY) / a;
        const double q = (afterY - sorted[i].y) / b;
        if (p == 0 || q == 0 || signsDiffer(p, q)) {
            continue;
        }
        m[i] = 3 * (a + b) / ((a + 2 * b) / p + (b + 2 * a) / q);
    }
    return m;
}

std::vector<CurveRun> ResolveCurvesSampler::hermiteRuns(std::span<const Point> sorted, CurveKind kind) {
    const std::vector<double> tangents = isHue(kind) ? periodicSlopes(sorted) : monotoneSlopes(sorted);
    const std::vector<Segment> segments = segmentsOf(sorted, kind, tangents);
    RunBuilder builder(kind);
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Segment& segment = segments[k];
        const double x0 = segment.from->x;
        const double y0 = segment.from->y;
        const double dx = segment.to.x - x0;
        if (dx <= 0) {
            continue;
        }
        const int steps = stepCount(dx, 240, 24);
        for (int i = firstSampleIndex(k); i <= steps; ++i) {
            const double s = static_cast<double>(i) / steps;
            const double s2 = s * s;
            const double s3 = s2 * s;
            const double h00 = 2 * s3 - 3 * s2 + 1;
            const double h10 = s3 - 2 * s2 + s;
            const double h01 = 3 * s2 - 2 * s3;
            const double h11 = s3 - s2;
            // The basis functions work on s from 0 to 1, so tangents given per unit of x are
            // multiplied by the segment's width.
            builder.accept(x0 + dx * s, h00 * y0 + h10 * dx * segment.startTangent + h01 * segment.to.y +
                                            h11 * dx * segment.endTangent);
        }
    }
    return std::move(builder).finish();
}

std::vector<CurveRun> ResolveCurvesSampler::bezierRuns(std::span<const Point> sorted, CurveKind kind) {
    const std::vector<Segment> segments = segmentsOf(sorted, kind, {});
    RunBuilder builder(kind);
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Point& p = *segments[k].from;
        const Point& q = segments[k].to;
        // Handles are offsets from their own point. Only the control heights are clamped; the x
        // positions may pass a neighbour, which is how a curve folds back.
        const CurveSample c1{p.x + p.trailingHandle.x, std::clamp(p.y + p.trailingHandle.y, 0.0, 1.0)};
        const CurveSample c2{q.x + q.leadingHandle.x, std::clamp(q.y + q.leadingHandle.y, 0.0, 1.0)};
        // A segment that runs backwards is still walked: its handles may
        // carry it forward again.
        const int steps = stepCount(q.x - p.x, 280, 32);
        // Steps are even in t, not in x, so the samples are unevenly spaced and the tables are
        // filled by interpolating between them.
        for (int i = firstSampleIndex(k); i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double u = 1 - t;
            const double b0 = u * u * u;
            const double b1 = 3 * t * u * u;
            const double b2 = 3 * t * t * u;
            const double b3 = t * t * t;
            builder.accept(b0 * p.x + b1 * c1.x + b2 * c2.x + b3 * q.x,
                           b0 * p.y + b1 * c1.y + b2 * c2.y + b3 * q.y);
        }
    }
    return std::move(builder).finish();
}

double ResolveCurvesSampler::value(std::span<const CurveRun> runs, double x, double fallback) {
    // Where runs overlap, the earliest one that encloses x supplies the height.
    for (const CurveRun& run : runs) {
        if (!run.empty() && run.front().x <= x && x <= run.back().x) {
            return interpolate(run, x);
        }
    }
    // Reached when x lies before, after or between the runs. Samples are merged and sorted because
    // a later run may start at a smaller x. When two are equally near, the strict comparison below
    // keeps the one with the smaller x.
    std::vector<CurveSample> all;
    for (const CurveRun& run : runs) {
        all.insert(all.end(), run.begin(), run.end());
    }
    if (all.empty()) {
        return fallback;
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const CurveSample& a, const CurveSample& b) { return a.x < b.x; });
    if (x <= all.front().x) {
        return all.front().y;
    }
    if (x >= all.back().x) {
        return all.back().y;
    }
    const CurveSample* nearest = &all.front();
    for (const CurveSample& sample : all) {
        if (std::abs(sample.x - x) < std::abs(nearest->x - x)) {
            nearest = &sample;
        }
    }
    return nearest->y;
}

double ResolveCurvesSampler::interpolate(const CurveRun& run, double x) {
    if (run.empty()) {
        return flatHeight;
    }
    if (run.size() == 1) {
        return run.front().y;
    }
    for (std::size_t k = 0; k + 1 < run.size(); ++k) {
        // In an open Bezier run that folds back, the first rising pair around x is used; pairs
        // that run towards smaller x don't match.
        if (run[k].x <= x && x <= run[k + 1].x) {
            double width = run[k + 1].x - run[k].x;
            if (width <= minimumWidth) {
                width = minimumWidth;
            }
            return run[k].y + (x - run[k].x) / width * (run[k + 1].y - run[k].y);
        }
    }
    return run.back().y;
}

} // namespace velisto
