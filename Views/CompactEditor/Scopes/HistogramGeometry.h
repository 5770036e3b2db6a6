#pragma once

// The drawing geometry of the histogram views, as pure functions of the
// data and the view size (points), so it can be tested without painting.
//
// Hue bars: B = max(24, min(bins, int(W))) bars of width max(W / B, 1),
// each the largest of its k = bins / B bins (k below 1 lets one bin feed
// neighbouring bars), coloured by its centre hue, at least 1.4 points high.
// With a hue range selected, bars whose centre lies outside it are dimmed.
//
// RGB curves: one point per bin from (0, H) to (W, H), values 0..255 = full
// height; the luminance curve (Rec. 709 weights of the three channels) only
// when the channels have the same, non-zero number of bins.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace velisto {

// Seven sections of the hue circle, in chip order.
enum class HueRange { red, yellow, green, cyan, blue, purple, magenta };

struct HueRangeInfo {
    HueRange range;
    std::string_view rawValue;
    // Whole degrees, start included, end excluded; red wraps (340..360 and 0..20).
    int startDegrees;
    int endDegrees;
    // The chip colour as hue, saturation, brightness (0..1).
    std::array<double, 3> chipHsv;
};

// The seven ranges in order; built once.
const std::vector<HueRangeInfo>& hueRanges();
std::optional<HueRange> hueRangeFromRawValue(std::string_view raw);
bool hueRangeContains(HueRange range, int degrees);

struct HueBar {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    int hueDegrees = 0; // the centre hue; colour hue / 360, saturation 0.95, brightness 1
    double opacity = 1;
    bool operator==(const HueBar&) const = default;
};

// Nothing for no bins or no positive bin.
std::vector<HueBar> hueBars(const std::vector<float>& bins, double width, double height,
                            std::optional<HueRange> selected);

struct CurvePoint {
    double x = 0;
    double y = 0;
    bool operator==(const CurvePoint&) const = default;
};

// (0, H), one point per bin, (W, H); empty for an empty channel.
std::vector<CurvePoint> channelCurve(const std::vector<float>& values, double width, double height);
// Empty unless the three channels have the same, non-zero length.
std::vector<CurvePoint> luminanceCurve(const std::vector<float>& red, const std::vector<float>& green,
                                       const std::vector<float>& blue, double width, double height);
// The dashed guide lines, as fractions of the width.
inline constexpr std::array<double, 3> kHistogramGuides{0.2, 0.5, 0.8};

} // namespace velisto
