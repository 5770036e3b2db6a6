/*
 * Maps histogram view modes to text and back through one shared table, so the two directions
 * cannot disagree on a spelling.
 */
#include "CoreFolder/RenderController/EditorState.h"

#include <array>
#include <utility>

namespace velisto {

namespace {
constexpr std::array<std::pair<HistogramViewMode, std::string_view>, 6> kModes{{
    {HistogramViewMode::hue, "hue"},
    {HistogramViewMode::rgb, "rgb"},
    {HistogramViewMode::luma, "luma"},
    {HistogramViewMode::rgbWaveform, "rgbWaveform"},
    {HistogramViewMode::parade, "parade"},
    {HistogramViewMode::vectorscope, "vectorscope"},
}};
} // namespace

std::string_view rawValue(HistogramViewMode mode) {
    for (const auto& [value, raw] : kModes)
        if (value == mode)
            return raw;
    return "rgb";
}

std::optional<HistogramViewMode> histogramViewModeFromRawValue(std::string_view raw) {
    for (const auto& [value, text] : kModes)
        if (text == raw)
            return value;
    // The match is exact: "RGB" or an empty text finds nothing, and the caller chooses the
    // fallback.
    return std::nullopt;
}

} // namespace velisto
