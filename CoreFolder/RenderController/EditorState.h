#pragma once

// Small value records the render controller holds for the editor's screens.

#include "CoreFolder/Editor/ScopeRender.h"
#include "GradingTools/Store/FilterSnapshot.h"
#include "GradingTools/Values/AdjustmentType.h"
#include "Presets/SavedEdit/DisabledFilterState.h"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace velisto {

enum class HistogramViewMode { hue, rgb, luma, rgbWaveform, parade, vectorscope };
std::string_view rawValue(HistogramViewMode mode);
std::optional<HistogramViewMode> histogramViewModeFromRawValue(std::string_view raw);

// The histogram data the colour tools show.
struct HistogramState {
    HistogramViewMode mode = HistogramViewMode::rgb;
    std::vector<float> hueBins;
    std::vector<float> colorShiftSourceBins;
    std::vector<float> satBins;
    std::vector<float> lumBins;
    std::optional<std::vector<std::vector<float>>> rgbChannels;
    // The waveform, parade or vectorscope picture of the four scope modes.
    std::optional<ScopeRender> scopeRender;
    bool operator==(const HistogramState&) const = default;
};

} // namespace velisto
