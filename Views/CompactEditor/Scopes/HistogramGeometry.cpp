#include "Views/CompactEditor/Scopes/HistogramGeometry.h"
#include "Platform/ImageCore/ColorSpace.h"

#include <algorithm>

namespace velisto {

const std::vector<HueRangeInfo>& hueRanges() {
    // The system colours' hues for the first five chips.
    static const std::vector<HueRangeInfo> ranges{
        {HueRange::red, "red", 340, 20, {0.0, 0.85, 1.0}},
        {HueRange::yellow, "yellow", 20, 70, {0.14, 0.9, 1.0}},
        {HueRange::green, "green", 70, 160, {0.36, 0.75, 0.8}},
        {HueRange::cyan, "cyan", 160, 200, {0.52, 0.75, 0.9}},
        {HueRange::blue, "blue", 200, 260, {0.6, 0.85, 1.0}},
        {HueRange::purple, "purple", 260, 300, {0.78, 0.85, 0.85}},
        {HueRange::magenta, "magenta", 300, 340, {0.88, 0.85, 0.95}},
    };
    return ranges;
}

std::optional<HueRange> hueRangeFromRawValue(std::string_view raw) {
    for (const HueRangeInfo& info : hueRanges())
        if (info.rawValue == raw)
            return info.range;
    return std::nullopt;
}

bool hueRangeContains(HueRange range, int degrees) {
    const HueRangeInfo& info = hueRanges()[static_cast<std::size_t>(range)];
    if (info.startDegrees > info.endDegrees) // wraps through 0
        return degrees >= info.startDegrees || degrees < info.endDegrees;
    return degrees >= info.startDegrees && degrees < info.endDegrees;
}

std::vector<HueBar> hueBars(const std::vector<float>& bins, double width, double height,
                            std::optional<HueRange> selected) {
    const int count = static_cast<int>(bins.size());
    if (count == 0)
        return {};
    const float top = *std::ranges::max_element(bins);
    if (!(top > 0))
        return {};
    const int barCount = std::max(24, std::min(count, static_cast<int>(width)));
    const double barWidth = std::max(width / barCount, 1.0);
    const float binsPerBar = static_cast<float>(count) / static_cast<float>(barCount);
    std::vector<HueBar> bars;
    bars.reserve(static_cast<std::size_t>(barCount));
    for (int l = 0; l < barCount; ++l) {
        const int s = static_cast<int>(binsPerBar * static_cast<float>(l));
        const int e =
            std::min(std::max(static_cast<int>(binsPerBar * static_cast<float>(l + 1)), s + 1), count);
        if (s >= e)
            continue;
        const float m = *std::max_element(bins.begin() + s, bins.begin() + e);
        const int hue = ((s + e) / 2) % 360;
        const bool inRange = !selected || hueRangeContains(*selected, hue);
        const double fraction = m / top;
        const double barHeight = std::max(height * fraction, 1.4);
        const double opacity = fraction <= 0 ? (inRange ? 0.3 : 0.12) : (inRange ? 1.0 : 0.2);
        bars.push_back({barWidth * l, height - barHeight, barWidth, barHeight, hue, opacity});
    }
    return bars;
}

namespace {

template <class Value>
std::vector<CurvePoint> curve(std::size_t count, double width, double height, Value value) {
    if (count == 0)
        return {};
    std::vector<CurvePoint> points;
    points.reserve(count + 2);
    points.push_back({0, height});
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(
            {static_cast<double>(i) * width / static_cast<double>(count), height - height * value(i)});
    points.push_back({width, height});
    return points;
}

} // namespace

std::vector<CurvePoint> channelCurve(const std::vector<float>& values, double width, double height) {
    return curve(values.size(), width, height, [&](std::size_t i) { return values[i] / 255.0; });
}

std::vector<CurvePoint> luminanceCurve(const std::vector<float>& red, const std::vector<float>& green,
                                       const std::vector<float>& blue, double width, double height) {
    if (red.empty() || red.size() != green.size() || red.size() != blue.size())
        return {};
    return curve(red.size(), width, height, [&](std::size_t i) {
        return (kRec709Luma[0] * red[i] + kRec709Luma[1] * green[i] + kRec709Luma[2] * blue[i]) / 255.0;
    });
}

} // namespace velisto
