/*
 * Holds the plain calculations behind the curves editor: default states, conversions between graph
 * units and readouts, and the repair of points from a stored value. A stored value enters through
 * curvesFromStored, which runs each kind's points through sanitizedPoints and attaches a
 * histogram. storedValue goes the other way and keeps the points, the active kind and the Bezier
 * switch. The default histograms are built once, on first use, and shared by reference after that.
 */
#include "Views/CurvesEditor/CurvesModel.h"

#include <algorithm>
#include <cmath>

namespace velisto::curves {
namespace {

// One bell shape that reaches its amplitude at the centre bin. The divisor is the squared distance
// at which it has dropped to about 37%, so a divisor of 200 gives that some 14 bins away.
struct Bump {
    double centre;
    double divisor;
    double amplitude;
};

// Bumps add up on top of the base, so bins may exceed 1: the hue histogram peaks at about 0.01 +
// 1.2 = 1.21 in bin 28. The painter scales by the largest bin.
std::vector<double> gaussianBumps(int bins, double base, std::initializer_list<Bump> bumps) {
    std::vector<double> values(static_cast<std::size_t>(bins), base);
    for (int k = 0; k < bins; ++k)
        for (const Bump& bump : bumps)
            values[static_cast<std::size_t>(k)] +=
                bump.amplitude * std::exp(-(k - bump.centre) * (k - bump.centre) / bump.divisor);
    return values;
}

double wrappedDegrees(double degrees) {
    // std::fmod keeps the sign of its first argument, so a negative remainder is lifted by one
    // turn: -30 becomes 330, and 370 becomes 10.
    const double remainder = std::fmod(degrees, 360.0);
    return remainder < 0 ? remainder + 360.0 : remainder;
}

Handle clampedHandle(Handle handle, HandleSide side) {
    // Tested before the clamps because std::clamp lets NaN through. One bad offset zeroes the
    // whole handle.
    if (!std::isfinite(handle.x) || !std::isfinite(handle.y))
        return Handle{};
    if (side == HandleSide::trailing)
        handle.x = std::clamp(handle.x, 0.0, storedHandleMaximumDx);
    else
        handle.x = std::clamp(handle.x, -storedHandleMaximumDx, 0.0);
    handle.y = std::clamp(handle.y, -handleMaximumDy, handleMaximumDy);
    return handle;
}

} // namespace

double minimumGap(double graphWidth) {
    // A width of 400 gives 28 / 400 = 0.07. The cap of 1 takes effect below a width of 28.
    if (graphWidth > 0)
        return std::min((pointMaximumVisualDiameter + pointMinimumVisualGap) / graphWidth, 1.0);
    return pointMinimumGapFallback;
}

// The result refers into `histograms`, so that object has to outlive it; do not pass a temporary
// and keep the reference.
const std::vector<double>& histogramFor(CurveKind kind, const Histograms& histograms) {
    if (isHueKind(kind))
        return histograms.hue;
    if (kind == CurveKind::luminanceVsSaturation)
        return histograms.luminance;
    return histograms.saturation;
}

const std::vector<double>& defaultLuminanceHistogram() {
    static const std::vector<double> values = gaussianBumps(
        256, 0.004, {{36, 200, 0.14}, {88, 128, 0.04}, {125, 392, 0.26}, {155, 128, 0.1}, {210, 242, 0.05}});
    return values;
}

const std::vector<double>& defaultHueHistogram() {
    static const std::vector<double> values = [] {
        std::vector<double> made = gaussianBumps(360, 0.01,
                                                 {{28, 50, 1.2},
                                                  {55, 98, 0.08},
                                                  {117, 32, 0.02},
                                                  {228, 50, 0.15},
                                                  {257, 24.5, 0.82},
                                                  {310, 162, 0.1},
                                                  {330, 24.5, 0.55}});
        // Lifts every twelfth bin from 32 to 260 a little; the last index must stay below the 360
        // bins made above.
        for (std::size_t k = 32; k <= 260; k += 12)
            made[k] += 0.01;
        return made;
    }();
    return values;
}

const std::vector<double>& defaultSaturationHistogram() {
    static const std::vector<double> values =
        gaussianBumps(256, 0.003, {{18, 98, 0.22}, {32, 72, 0.58}, {46, 50, 0.18}, {92, 50, 0.06}});
    return values;
}

CurveState defaultState(CurveKind kind) {
    CurveState state;
    state.points = payload::ResolveCurves::defaultPoints(kind);
    if (isHueKind(kind))
        state.histogram = defaultHueHistogram();
    else if (kind == CurveKind::luminanceVsSaturation)
        state.histogram = defaultLuminanceHistogram();
    else
        state.histogram = defaultSaturationHistogram();
    return state;
}

Curves defaultCurves() {
    Curves curves;
    for (CurveKind kind : allKinds)
        curves.emplace(kind, defaultState(kind));
    return curves;
}

std::string_view shortTitle(CurveKind kind) {
    switch (kind) {
    case CurveKind::hueVsHue:
        return "Hue Vs Hue";
    case CurveKind::hueVsSaturation:
        return "Hue Vs Sat";
    case CurveKind::hueVsLuminance:
        return "Hue Vs Lum";
    case CurveKind::luminanceVsSaturation:
        return "Lum Vs Sat";
    case CurveKind::saturationVsSaturation:
        return "Sat Vs Sat";
    case CurveKind::saturationVsLuminance:
        return "Sat Vs Lum";
    }
    // Reached just by a value outside the enumerators. With no default label, compilers can warn
    // when a new kind has no title.
    return {};
}

double roundedToHundredths(double value) {
    return std::round(value * 100) / 100; // std::round: half away from zero
}

double inputDisplayValue(CurveKind kind, double x) {
    // At x = 0.5 this is 180 + 256 = 436, which wraps to 76 degrees.
    if (isHueKind(kind))
        return roundedToHundredths(wrappedDegrees(x * 360 + 256));
    if (kind == CurveKind::luminanceVsSaturation)
        return roundedToHundredths(x * 0.99 + 0.01);
    return roundedToHundredths(x * 0.48 + 0.01);
}

double normalizedInput(CurveKind kind, double value) {
    if (!std::isfinite(value))
        return 0;
    // The reverse of the readout: 76 - 256 = -180 wraps to 180, which gives 0.5. A value of 256
    // gives 0, so x = 1 comes back as x = 0, the same hue.
    if (isHueKind(kind))
        return std::clamp(wrappedDegrees(value - 256) / 360, 0.0, 1.0);
    // Readouts start at 0.01, so this and anything lower is the left edge. Above it, 0.25 on a
    // saturation kind gives 0.24 / 0.48 = 0.5.
    if (value <= 0.01)
        return 0;
    if (kind == CurveKind::luminanceVsSaturation)
        return std::clamp((std::min(value, 1.0) - 0.01) / 0.99, 0.0, 1.0);
    return std::clamp((std::min(value, 0.49) - 0.01) / 0.48, 0.0, 1.0);
}

// y = 0.75 reads as 90 degrees on Hue vs Hue and as a gain of 1.5 on the other kinds.
double outputDisplayValue(CurveKind kind, double y) {
    if (kind == CurveKind::hueVsHue)
        return roundedToHundredths((y - 0.5) * 360);
    return roundedToHundredths(y * 2);
}

double normalizedOutput(CurveKind kind, double value) {
    // Falls back to the neutral line, so a bad number leaves the colours alone; normalizedInput
    // falls back to the left edge instead.
    if (!std::isfinite(value))
        return 0.5;
    if (kind == CurveKind::hueVsHue)
        return std::clamp(value / 360 + 0.5, 0.0, 1.0);
    return std::clamp(value * 0.5, 0.0, 1.0);
}

double neutralOutputDisplayValue(CurveKind kind) {
    return kind == CurveKind::hueVsHue ? 0.0 : 1.0;
}

std::vector<Point> sanitizedPoints(std::vector<Point> points) {
    // Has to come before the clamp and the sort: NaN passes through std::clamp, and comparisons
    // with it break the ordering that std::stable_sort requires.
    std::erase_if(points,
                  [](const Point& point) { return !std::isfinite(point.x) || !std::isfinite(point.y); });
    for (Point& point : points) {
        point.x = std::clamp(point.x, 0.0, 1.0);
        point.y = std::clamp(point.y, 0.0, 1.0);
        point.leadingHandle = clampedHandle(point.leadingHandle, HandleSide::leading);
        point.trailingHandle = clampedHandle(point.trailingHandle, HandleSide::trailing);
    }
    // Clamping can give points the same x, such as 1.2 and 1.5 both becoming 1; these keep their
    // stored order.
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    return points;
}

Curves curvesFromStored(const payload::ResolveCurves& stored, const Histograms& histograms) {
    Curves curves;
    for (CurveKind kind : allKinds) {
        CurveState state;
        state.points = sanitizedPoints(stored.points(kind));
        state.histogram = histogramFor(kind, histograms);
        curves.emplace(kind, std::move(state));
    }
    return curves;
}

payload::ResolveCurves storedValue(CurveKind activeCurve, bool bezierEnabled, const Curves& curves) {
    payload::ResolveCurves::Curves stored;
    for (CurveKind kind : allKinds) {
        const auto found = curves.find(kind);
        // Points are passed on as they are, without sanitizedPoints, so whatever edits the curves
        // has to keep them sorted and in range.
        stored[kind].points = found != curves.end() ? found->second.points : defaultState(kind).points;
    }
    return payload::ResolveCurves(activeCurve, bezierEnabled, std::move(stored));
}

} // namespace velisto::curves
