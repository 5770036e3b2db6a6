#pragma once

// The editing model of the hue, saturation and luminance curves editor:
// the six curves with a selection and a histogram each, their defaults, the
// placeholder histograms, the conversions between graph units and the
// numbers of the readouts, and the way to and from the stored value
// payload::ResolveCurves. Plain values, no Qt; any thread.
//
// Graph space: x and y run 0...1, y = 0.5 is neutral. The three hue kinds
// wrap around in x (x = 0 and x = 1 are the same hue).

#include "GradingTools/Values/ResolveCurves.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velisto::curves {

using CurveKind = payload::ResolveCurves::CurveKind;
using Handle = payload::ResolveCurves::Handle;
// id (canonical upper-case UUID text), x, y, both handles (offsets from the
// point; the leading one towards smaller x) and the horizontal lock.
using Point = payload::ResolveCurves::Point;

enum class HandleSide { leading, trailing };
enum class MonochromePatch { black, white };
enum class HuePatch { red, yellow, green, cyan, blue, magenta };

inline constexpr std::array<CurveKind, 6> allKinds{
    CurveKind::hueVsHue,
    CurveKind::hueVsSaturation,
    CurveKind::hueVsLuminance,
    CurveKind::luminanceVsSaturation,
    CurveKind::saturationVsSaturation,
    CurveKind::saturationVsLuminance,
};

constexpr bool isHueKind(CurveKind kind) {
    return payload::ResolveCurves::isHueCurve(kind);
}

// ---- Editing constants -----------------------------------------------------
// The minimum gap between neighbouring points is the width of one marker
// and its spacing, (20 + 8) points, in graph units of the measured width,
// or the fallback while the width is not known yet.
inline constexpr double pointMaximumVisualDiameter = 20;
inline constexpr double pointMinimumVisualGap = 8;
inline constexpr double pointMinimumGapFallback = 0.018;
// How close a tap must come to a point to hit it, in graph units.
inline constexpr double graphTapPointHitTolerance = 0.055;
// The distance of a hue patch's two side points from its centre.
inline constexpr double hueTripletWidth = 1.0 / 6.0;
// Bezier handle limits: a handle keeps to its own side of the point.
inline constexpr double handleMinimumDx = 0.01;
inline constexpr double handleMaximumDx = 0.24;
inline constexpr double handleMaximumDy = 0.4;
// Automatic handles: the height of one handle and the smallest run the slope divides by.
inline constexpr double automaticHandleClamp = 0.3;
inline constexpr double automaticHandleSlopeFloor = 0.0001;
// Points from outside keep handles the editor itself may write: on their
// own side, at most a third of a turn wide (the automatic handles reach
// that) and at most the drag limit high.
inline constexpr double storedHandleMaximumDx = 1.0 / 3.0;

double minimumGap(double graphWidth);

// ---- State -----------------------------------------------------------------
struct CurveState {
    // Sorted by x by every editing operation.
    std::vector<Point> points;
    std::optional<std::string> selectedPointID;
    // Drawn behind the curve; only its shape matters.
    std::vector<double> histogram;

    bool operator==(const CurveState&) const = default;
};

using Curves = std::map<CurveKind, CurveState>;

// The measured histograms the editor draws behind its curves.
struct Histograms {
    std::vector<double> hue;
    std::vector<double> saturation;
    std::vector<double> luminance;

    bool operator==(const Histograms&) const = default;
};

// The histogram a kind shows: hue for the hue kinds, luminance for Lum vs
// Sat, saturation for the two saturation kinds.
const std::vector<double>& histogramFor(CurveKind kind, const Histograms& histograms);

const std::vector<double>& defaultHueHistogram();        // 360 bins
const std::vector<double>& defaultLuminanceHistogram();  // 256 bins
const std::vector<double>& defaultSaturationHistogram(); // 256 bins

// Hue kinds: no points; the others two locked points at (0, 0.5) and
// (1, 0.5) with fresh ids; no selection; the kind's placeholder histogram.
CurveState defaultState(CurveKind kind);
Curves defaultCurves();

// ---- Titles and readouts ---------------------------------------------------
// "Hue Vs Hue", "Hue Vs Sat", ...: shown as written.
std::string_view shortTitle(CurveKind kind);

// Half away from zero, to two decimals.
double roundedToHundredths(double value);
// The input readout of x: hue in degrees ((x * 360 + 256) mod 360; 0 degrees
// lies at x = 104/360), luminance 0.01...1, saturation 0.01...0.49.
double inputDisplayValue(CurveKind kind, double x);
// The x of a typed input readout, clamped to 0...1.
double normalizedInput(CurveKind kind, double value);
// The output readout of y: a hue rotation in degrees on Hue vs Hue, a gain
// (y * 2) on the others; rounded.
double outputDisplayValue(CurveKind kind, double y);
// The y of a typed output readout, clamped to 0...1.
double normalizedOutput(CurveKind kind, double value);
// What the output readout shows with nothing selected: 0 on Hue vs Hue, 1 elsewhere.
double neutralOutputDisplayValue(CurveKind kind);

// ---- Patches ---------------------------------------------------------------
// The hue patches in their order: raw name, fill, hue and accessibility label.
struct HuePatchInfo {
    HuePatch patch;
    const char* name;
    std::array<double, 3> color; // sRGB
    double degrees;
    const char* label;
};
inline constexpr std::array<HuePatchInfo, 6> huePatches{{
    {HuePatch::red, "red", {0.90, 0.07, 0.09}, 0, "Red"},
    {HuePatch::yellow, "yellow", {0.90, 0.84, 0.10}, 60, "Yellow"},
    {HuePatch::green, "green", {0.19, 0.75, 0.16}, 120, "Green"},
    {HuePatch::cyan, "cyan", {0.28, 0.74, 0.95}, 180, "Cyan"},
    {HuePatch::blue, "blue", {0.11, 0.30, 0.97}, 240, "Blue"},
    {HuePatch::magenta, "magenta", {0.81, 0.14, 0.84}, 300, "Magenta"},
}};

// ---- Stored value ----------------------------------------------------------
// Points from outside (saved edits, presets, undo) as the editor can use
// them: non-finite points dropped, x and y clamped to 0...1, handles on
// their own side within storedHandleMaximumDx and handleMaximumDy (a
// non-finite handle becomes zero), sorted by x (stable).
std::vector<Point> sanitizedPoints(std::vector<Point> points);

// The six states of a stored value: each kind's points (its default points
// when missing) made sound, no selection, the kind's histogram.
Curves curvesFromStored(const payload::ResolveCurves& stored, const Histograms& histograms);
// The stored value of the model: every kind (its default state when
// absent) with all six fields of every point; selection and histograms
// are not stored.
payload::ResolveCurves storedValue(CurveKind activeCurve, bool bezierEnabled, const Curves& curves);

} // namespace velisto::curves
